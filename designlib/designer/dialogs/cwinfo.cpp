/*
 * Implements the custom-word dialog. fillFrom copies an object's caption, kind, font, two angles,
 * arc direction and guide flag into the widgets and fields, then FormShow enables the controls for
 * the chosen kind and checks the matching angle button. Two angles are kept apart: AngleValue for
 * straight text and RotateValue for circular text, and the angle buttons read and write whichever
 * one the kind radio selects. Each change redraws a fixed-size preview of a sample text, and
 * writeBack copies the widget state back to the object.
 */
#include "designlib/designer/dialogs/cwinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/wordartfigure.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/formkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Size of the preview image in pixels; buildForm fixes the label that shows it four pixels larger
// each way.
constexpr int kPreviewWidth = 143;
constexpr int kPreviewHeight = 149;
// The preview always draws this sample, whatever edText holds.
const QString kSample = QStringLiteral("가나다AaBbCc");

// Maps an angle button's id to degrees: 1 gives 0, 2 gives 90, 3 gives 180, 4 gives 270.
// radLineClick does the inverse, angle / 90 + 1, so 180 gives button 3.
int angleOfTag(int tag)
{
    return (tag - 1) * 90;
}

} // namespace

TfrmCW::TfrmCW(QWidget *parent)
    : QDialog(parent), m_preview(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("frmCW"));
    setWindowTitle(QStringLiteral("frmCW"));
    // Default font of a dialog that has not been filled yet; fillFrom replaces it with the
    // object's font.
    m_font.name = QStringLiteral("굴림체");
    m_font.size = 9;
    m_font.style = FontBold;
    buildForm();

    // Either kind button runs radLineClick, which reads radLine itself. The angle group reports
    // the id each button got in buildForm, which is 1 to 4.
    connect(m_kinds, &QButtonGroup::buttonClicked, this, &TfrmCW::radLineClick);
    connect(m_angles, &QButtonGroup::idClicked, this, &TfrmCW::radDg1Click);
    // Both direction buttons only redraw; their state is read at draw time and in writeBack.
    connect(radCW, &QRadioButton::clicked, this, &TfrmCW::radCWClick);
    connect(radCCW, &QRadioButton::clicked, this, &TfrmCW::radCWClick);
    connect(cbGuide, &QCheckBox::clicked, this, &TfrmCW::cbGuideClick);
    // The font button changes the font the object takes on OK.
    connect(btnFont, &QPushButton::clicked, this, &TfrmCW::btnFontClick);
}

void TfrmCW::buildForm()
{
    using enum FormKit::Kind;
    using FormKit::in;
    // Widgets are declared by name and parent in two build passes. The OK/Cancel row is adopted
    // under a name between them so the second pass can place it in the column. The widget pointers
    // are then looked up by those names.
    FormKit::Form form(this);
    form.build({
        {HBox, "layout"},
        {VBox, "column", {}, in("layout")},
        {HBox, "textRow", {}, in("column")},
        {Label, "Label1", GetLanguageText(43), in("textRow")},
        {LineEdit, "edText", {}, in("textRow")},
        {PushButton, "btnFont", GetLanguageText(72), in("textRow")},
        {ButtonGroup, "kinds"},
        {HBox, "kindRow", {}, in("column")},
        {RadioButton, "radLine", GetLanguageText(73), in("kindRow"), {}, 0, "kinds"},
        {RadioButton, "radCD", GetLanguageText(74), in("kindRow"), {}, 0, "kinds"},
        // Left to right: 270, 180, 90, 0 degrees.
        {ButtonGroup, "angles"},
        {HBox, "angleRow", {}, in("column")},
        {Label, "Label2", GetLanguageText(75), in("angleRow")},
        {RadioButton, "radDg4", QStringLiteral("270°"), in("angleRow"), {}, 4, "angles"},
        {RadioButton, "radDg3", QStringLiteral("180°"), in("angleRow"), {}, 3, "angles"},
        {RadioButton, "radDg2", QStringLiteral("90°"), in("angleRow"), {}, 2, "angles"},
        {RadioButton, "radDg1", QStringLiteral("0°"), in("angleRow"), {}, 1, "angles"},
        {Panel, "Panel1", {}, in("column")},
        {HBox, "directionRow", {}, in("Panel1")},
        {Label, "Label3", GetLanguageText(76), in("directionRow")},
        {RadioButton, "radCW", GetLanguageText(77), in("directionRow")},
        {RadioButton, "radCCW", GetLanguageText(78), in("directionRow")},
        {CheckBox, "cbGuide", GetLanguageText(79), in("column")},
        {Stretch, nullptr, {}, in("column")},
    });
    form.adopt(named(okCancelRow(this, Button1, Button2), "okCancelRow"));
    form.build({
        {Placed, "okCancelRow", {}, in("column")},
        {Label, "imgPr", {}, in("layout").aligned(Qt::AlignTop).fixed(kPreviewWidth + 4, kPreviewHeight + 4)},
    });
    // Button1 and Button2 are dereferenced right after okCancelRow, so that call must have set
    // both.
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    edText = form.get<QLineEdit>("edText");
    btnFont = form.get<QPushButton>("btnFont");
    radLine = form.get<QRadioButton>("radLine");
    radCD = form.get<QRadioButton>("radCD");
    radDg1 = form.get<QRadioButton>("radDg1");
    radDg2 = form.get<QRadioButton>("radDg2");
    radDg3 = form.get<QRadioButton>("radDg3");
    radDg4 = form.get<QRadioButton>("radDg4");
    directionPanel = form.get<QWidget>("Panel1");
    radCW = form.get<QRadioButton>("radCW");
    radCCW = form.get<QRadioButton>("radCCW");
    cbGuide = form.get<QCheckBox>("cbGuide");
    imgPr = form.get<QLabel>("imgPr");
    m_kinds = form.get<QButtonGroup>("kinds");
    m_angles = form.get<QButtonGroup>("angles");

    // The preview label is a sunken white panel with the image centred in it.
    imgPr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgPr->setAlignment(Qt::AlignCenter);
    imgPr->setStyleSheet(QStringLiteral("background: white;"));
}

// Returns null for a tag outside 1..4; radLineClick only calls it after checking that the angle is
// one of 0, 90, 180 or 270.
QRadioButton *TfrmCW::angleButton(int tag) const
{
    switch (tag) {
    case 1:
        return radDg1;
    case 2:
        return radDg2;
    case 3:
        return radDg3;
    case 4:
        return radDg4;
    default:
        return nullptr;
    }
}

void TfrmCW::fillFrom(const TVLCustomWord &object)
{
    // The title is the object's kind name followed by a language text.
    setWindowTitle(object.KindName() + GetLanguageText(15));
    edText->setText(object.Caption());
    // A type that is neither ctLine nor ctArc leaves the kind buttons as they were.
    if (object.CustomWordType() == TCustomWordType::ctLine)
        radLine->setChecked(true);
    else if (object.CustomWordType() == TCustomWordType::ctArc)
        radCD->setChecked(true);
    m_font = object.Font();
    // Both angles are copied unchecked; radLineClick checks a button only for 0, 90, 180 or 270.
    AngleValue = object.Angle();
    RotateValue = object.RotateAngle();
    (object.CWArcDirection() == TCWArcDirection::cadCCW ? radCCW : radCW)->setChecked(true);
    cbGuide->setChecked(object.ShowGuide());
    // Runs last because it reads radLine and the angles set above.
    FormShow();
}

void TfrmCW::FormShow()
{
    radLineClick();
}

void TfrmCW::radLineClick()
{
    // Straight text disables the guide box, the direction buttons and their panel; circular text
    // enables them.
    const bool line = radLine->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cbGuide, radCW, radCCW, directionPanel})
        w->setEnabled(!line);
    // The active kind picks the angle shown: RotateValue 90 on circular text checks radDg2. An
    // angle such as 45 leaves the previously checked button as it was.
    const int angle = line ? AngleValue : RotateValue;
    if (angle % 90 == 0 && angle >= 0 && angle <= 270)
        angleButton(angle / 90 + 1)->setChecked(true);
    RefreshPreview();
}

void TfrmCW::radDg1Click(int tag)
{
    // Ids outside 1..4 change nothing.
    if (tag < 1 || tag > 4)
        return;
    (radLine->isChecked() ? AngleValue : RotateValue) = angleOfTag(tag);
    RefreshPreview();
}

void TfrmCW::btnFontClick()
{
    // pickFont is given m_font itself; the preview is redrawn only when it returns true.
    if (DialogKit::pickFont(m_font, this))
        RefreshPreview();
}

void TfrmCW::RefreshPreview()
{
    m_preview.fill(Qt::white);
    {
        QPainter painter(&m_preview);
        const ScreenPainting screen(painter);
        Canvas canvas(&painter);
        const DeviceRect clip{0, 0, kPreviewWidth, kPreviewHeight};
        canvas.setBrushStyle(BrushStyle::Clear);
        CanvasFont font = m_font;
        if (radLine->isChecked()) {
            // Straight text is previewed in black; circular text keeps the font's own colour.
            font.color = clBlack;
            canvas.setFont(font);
            WordArtFigure figure;
            figure.Angle = AngleValue;
            DrawWordArtLine(canvas, clip, kSample, figure);
        } else if (radCD->isChecked()) {
            canvas.setFont(font);
            // The guide is drawn under the arc text, using the height of "J" in the current font
            // as its measure.
            if (cbGuide->isChecked())
                DrawTurnedTextGuide(canvas, clip, RotateValue, canvas.textHeight(QStringLiteral("J")));
            canvas.setFont(font);
            WordArtFigure figure;
            figure.RotateAngle = RotateValue;
            // The arc runs counterclockwise whenever radCW is unchecked.
            figure.CounterClockwise = !radCW->isChecked();
            DrawWordArtArc(canvas, clip, kSample, figure);
        }
        // The marks are drawn for both kinds, and alone when neither kind button is checked.
        DrawCustomWordMarks(canvas, kPreviewWidth, kPreviewHeight);
    }
    imgPr->setPixmap(QPixmap::fromImage(m_preview));
}

void TfrmCW::writeBack(TVLCustomWord &object) const
{
    object.SetCaption(edText->text());
    // If neither kind button is checked, the object's type stays as it was.
    if (radLine->isChecked())
        object.SetCustomWordType(TCustomWordType::ctLine);
    else if (radCD->isChecked())
        object.SetCustomWordType(TCustomWordType::ctArc);
    object.SetFont(m_font);
    // Both angles are written through the "as entered" setters, including the angle of the kind
    // that is not active.
    object.SetAngleAsEntered(AngleValue);
    object.SetRotateAngleAsEntered(RotateValue);
    // The direction becomes cadCCW whenever radCW is unchecked.
    object.SetCWArcDirection(radCW->isChecked() ? TCWArcDirection::cadCW : TCWArcDirection::cadCCW);
    object.SetShowGuide(cbGuide->isChecked());
}
