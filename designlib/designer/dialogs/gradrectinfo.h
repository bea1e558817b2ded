#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TColorButton;
class TVLGradRect;

// "그라데이션 등록정보": colours, direction and bands of a gradient
// rectangle and its optional frame.  The frame width travels in the
// object's ruler unit.
class TfrmGradRectInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGradRectInfo(QWidget *parent = nullptr);

    void fillFrom(const TVLGradRect &object);
    void writeBack(TVLGradRect &object) const;

    void cbShowFrameClick();

    TColorButton *cmbStartColor = nullptr;
    TColorButton *cmbEndColor = nullptr;
    QComboBox *cbDirection = nullptr;
    QSpinBox *sePrecision = nullptr;
    QCheckBox *cbShowFrame = nullptr;
    TColorButton *cmbFrameColor = nullptr;
    QDoubleSpinBox *seFrameWidth = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

private:
    double m_shownFrameWidth = 0;
};
