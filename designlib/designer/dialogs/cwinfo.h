/*
 * Declares the custom-word dialog. A caller fills it from an object with fillFrom, runs it, and on
 * acceptance copies its state back with writeBack.
 */
#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TVLCustomWord;

// The custom-word dialog: text, straight or circular, one of four angles,
// the reading direction and guide of circular text, with a live preview of
// a sample text.
class TfrmCW : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCW(QWidget *parent = nullptr);

    void fillFrom(const TVLCustomWord &object);
    void writeBack(TVLCustomWord &object) const;

    void FormShow();
    void radLineClick();
    // tag 1..4: 0, 90, 180, 270 degrees.
    void radDg1Click(int tag);
    void radCWClick() { RefreshPreview(); }
    void cbGuideClick() { RefreshPreview(); }
    void btnFontClick();
    void RefreshPreview();

    // The image last drawn by RefreshPreview, sized kPreviewWidth by kPreviewHeight.
    const QImage &Preview() const { return m_preview; }
    const CanvasFont &DialogFont() const { return m_font; }

    // Degrees of straight text (AngleValue) and of circular text (RotateValue). They are kept
    // apart, so switching the kind does not lose the other angle, and writeBack stores both.
    int AngleValue = 0;
    int RotateValue = 0;

    QLineEdit *edText = nullptr;
    QPushButton *btnFont = nullptr;
    QRadioButton *radLine = nullptr;
    QRadioButton *radCD = nullptr;
    QRadioButton *radDg1 = nullptr;
    QRadioButton *radDg2 = nullptr;
    QRadioButton *radDg3 = nullptr;
    QRadioButton *radDg4 = nullptr;
    // Holds the direction buttons; enabled only while circular text is chosen.
    QWidget *directionPanel = nullptr;
    QRadioButton *radCW = nullptr;
    QRadioButton *radCCW = nullptr;
    QCheckBox *cbGuide = nullptr;
    QLabel *imgPr = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    void buildForm();
    QRadioButton *angleButton(int tag) const;

    // Button groups created by buildForm: one for the two kind radios, one for the four angle
    // radios with ids 1 to 4.
    QButtonGroup *m_kinds = nullptr;
    QButtonGroup *m_angles = nullptr;
    // The font the object takes in writeBack; the font button edits it.
    CanvasFont m_font;
    QImage m_preview;
};
