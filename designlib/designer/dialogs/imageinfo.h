#pragma once

#include "platform/graphics/picture.h"

#include <QDialog>
#include <QSize>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QTabWidget;
struct PictureDialogValues;

// The size the "keep proportions" fit gives the preview of a picture of
// pictureSize in a panel of panelSize: as wide or as high as the inside of
// the panel (less its bevels, 12 pixels) allows, in the picture's
// proportions, never less than a pixel a side.  Invalid when the picture
// has no width or height.
QSize ImageInfoFitSize(QSize pictureSize, QSize panelSize);

// The preview of the picture dialog: the picture stretched over the widget
// or at its own size from the top-left corner.
class TPicturePreview : public QWidget
{
    Q_OBJECT

public:
    explicit TPicturePreview(QWidget *parent = nullptr) : QWidget(parent) {}

    Picture picture;
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "이미지 등록정보": replaces the picture, chooses how it fills the
// object and, for a JPEG, how it is decoded.
class TfrmImageInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImageInfo(QWidget *parent = nullptr);

    void fillFrom(const PictureDialogValues &values);
    void writeBack(PictureDialogValues &values) const;

    void FormActivate() { rgAlignClick(); }
    void rgAlignClick();
    void btChangeImageClick();
    void SetJPEGOptions();

    QFrame *ImagePanel = nullptr;
    TPicturePreview *Image = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsNormal = nullptr;
    QWidget *tsJPEG = nullptr;
    QGroupBox *rgAlignBox = nullptr;
    QButtonGroup *rgAlign = nullptr;
    QPushButton *btChangeImage = nullptr;
    QComboBox *cbScale = nullptr;
    QComboBox *cbPixelFormat = nullptr;
    QComboBox *cbColorSpace = nullptr;
    QComboBox *cbPerformance = nullptr;
    QCheckBox *cbProgressive = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    Picture::JpegOptions chosenOptions() const;
    void showJpegControls();

    QString m_startFolder;
    QString m_chosenFile; // the file "사진 변경" loaded, if any
};
