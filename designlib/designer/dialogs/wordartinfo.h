/*
 * Declares the word-art properties dialog, whose widgets are public pointers that callers reach
 * directly. fillFrom loads the controls from a TVLWordArt and writeBack copies them back into one.
 * The dialog keeps its chosen font in m_font, which DialogFont exposes. Per the class comment,
 * angles are passed back as typed, even when they fall outside 0 to 359.
 */
#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class TColorButton;
class TVLWordArt;

// "워드아트 등록정보": text, kind, font, angles and shadow of a word-art
// object.  Values go back as typed, angles outside 0..359 included.
class TfrmWordArtInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmWordArtInfo(QWidget *parent = nullptr);

    void fillFrom(const TVLWordArt &object);
    void writeBack(TVLWordArt &object) const;
    // Returns a reference into the dialog itself, so it must not be kept past the dialog's
    // lifetime.
    const CanvasFont &DialogFont() const { return m_font; }

    void FormShow();
    void btFontClick();
    void seAngleChange();
    void Slider1Change();
    void seRotateAngleChange();
    void Slider2Change();
    void cbWordartTypeChange();
    void cbShowShadowClick();
    void cbShadow3DClick();

    // Each widget pointer starts as nullptr and is only usable once something assigns it.
    QLineEdit *edText = nullptr;
    QComboBox *cbWordartType = nullptr;
    QPushButton *btFont = nullptr;
    QStackedWidget *PageControl1 = nullptr;
    QSpinBox *seAngle = nullptr;
    QSlider *Slider1 = nullptr;
    QButtonGroup *rgAlignment = nullptr;
    QSpinBox *seRotateAngle = nullptr;
    QSlider *Slider2 = nullptr;
    QRadioButton *rbCW = nullptr;
    QRadioButton *rbCCW = nullptr;
    QCheckBox *cbGuide = nullptr;
    QCheckBox *cbShowShadow = nullptr;
    TColorButton *btnColor1 = nullptr;
    QSpinBox *seShadowAngle = nullptr;
    QSpinBox *seShadowDistance = nullptr;
    QCheckBox *cbShadow3D = nullptr;
    TColorButton *btnColor2 = nullptr;
    QSpinBox *seTotal3DStep = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

private:
    // These private builders return layouts and pages for the constructor to place;
    // connectHandlers is declared here with them.
    QGridLayout *buildTextRows();
    QWidget *buildLinePage();
    QWidget *buildArcPage();
    QGridLayout *buildShadowRows();
    void connectHandlers();

    CanvasFont m_font;
    bool m_sliderLink = true;
};

// Greys a spin box as a disabled control of the dialogs shows it: silver
// background when off.
void setSpinEnabled(QSpinBox *spin, bool enabled);
