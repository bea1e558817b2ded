#include "designlib/designer/dialogs/cwinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/wordartfigure.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewWidth = 143;
constexpr int kPreviewHeight = 149;
const QString kSample = QStringLiteral("가나다AaBbCc");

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
    m_font.name = QStringLiteral("굴림체");
    m_font.size = 9;
    m_font.style = FontBold;

    auto *row = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    auto *textRow = new QHBoxLayout;
    auto *label1 = new QLabel(GetLanguageText(43), this);
    label1->setObjectName(QStringLiteral("Label1"));
    edText = new QLineEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    btnFont = new QPushButton(GetLanguageText(72), this);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    textRow->addWidget(label1);
    textRow->addWidget(edText);
    textRow->addWidget(btnFont);
    column->addLayout(textRow);

    auto *kindRow = new QHBoxLayout;
    auto *kinds = new QButtonGroup(this);
    radLine = new QRadioButton(GetLanguageText(73), this);
    radLine->setObjectName(QStringLiteral("radLine"));
    radCD = new QRadioButton(GetLanguageText(74), this);
    radCD->setObjectName(QStringLiteral("radCD"));
    kinds->addButton(radLine);
    kinds->addButton(radCD);
    kindRow->addWidget(radLine);
    kindRow->addWidget(radCD);
    column->addLayout(kindRow);

    auto *angleRow = new QHBoxLayout;
    auto *label2 = new QLabel(GetLanguageText(75), this);
    label2->setObjectName(QStringLiteral("Label2"));
    angleRow->addWidget(label2);
    auto *angles = new QButtonGroup(this);
    // Left to right: 270, 180, 90, 0 degrees.
    for (int tag = 4; tag >= 1; --tag) {
        auto *b = new QRadioButton(QString::number(angleOfTag(tag)) + QStringLiteral("°"), this);
        b->setObjectName(QStringLiteral("radDg%1").arg(tag));
        angles->addButton(b, tag);
        angleRow->addWidget(b);
        (tag == 1 ? radDg1 : tag == 2 ? radDg2 : tag == 3 ? radDg3 : radDg4) = b;
    }
    column->addLayout(angleRow);

    directionPanel = new QWidget(this);
    directionPanel->setObjectName(QStringLiteral("Panel1"));
    auto *dirRow = new QHBoxLayout(directionPanel);
    auto *label3 = new QLabel(GetLanguageText(76), directionPanel);
    label3->setObjectName(QStringLiteral("Label3"));
    radCW = new QRadioButton(GetLanguageText(77), directionPanel);
    radCW->setObjectName(QStringLiteral("radCW"));
    radCCW = new QRadioButton(GetLanguageText(78), directionPanel);
    radCCW->setObjectName(QStringLiteral("radCCW"));
    dirRow->addWidget(label3);
    dirRow->addWidget(radCW);
    dirRow->addWidget(radCCW);
    column->addWidget(directionPanel);
    cbGuide = new QCheckBox(GetLanguageText(79), this);
    cbGuide->setObjectName(QStringLiteral("cbGuide"));
    column->addWidget(cbGuide);
    column->addStretch();
    column->addLayout(okCancelRow(this, Button1, Button2));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    row->addLayout(column);

    imgPr = new QLabel(this);
    imgPr->setObjectName(QStringLiteral("imgPr"));
    imgPr->setFixedSize(kPreviewWidth + 4, kPreviewHeight + 4);
    imgPr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgPr->setAlignment(Qt::AlignCenter);
    imgPr->setStyleSheet(QStringLiteral("background: white;"));
    row->addWidget(imgPr, 0, Qt::AlignTop);

    connect(kinds, &QButtonGroup::buttonClicked, this, &TfrmCW::radLineClick);
    connect(angles, &QButtonGroup::idClicked, this, &TfrmCW::radDg1Click);
    connect(radCW, &QRadioButton::clicked, this, &TfrmCW::radCWClick);
    connect(radCCW, &QRadioButton::clicked, this, &TfrmCW::radCWClick);
    connect(cbGuide, &QCheckBox::clicked, this, &TfrmCW::cbGuideClick);
    // The font button changes the font the object takes on OK.
    connect(btnFont, &QPushButton::clicked, this, &TfrmCW::btnFontClick);
}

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
    setWindowTitle(object.KindName() + GetLanguageText(15));
    edText->setText(object.Caption());
    if (object.CustomWordType() == TCustomWordType::ctLine)
        radLine->setChecked(true);
    else if (object.CustomWordType() == TCustomWordType::ctArc)
        radCD->setChecked(true);
    m_font = object.Font();
    AngleValue = object.Angle();
    RotateValue = object.RotateAngle();
    (object.CWArcDirection() == TCWArcDirection::cadCCW ? radCCW : radCW)->setChecked(true);
    cbGuide->setChecked(object.ShowGuide());
    FormShow();
}

void TfrmCW::FormShow()
{
    radLineClick();
}

void TfrmCW::radLineClick()
{
    const bool line = radLine->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cbGuide, radCW, radCCW, directionPanel})
        w->setEnabled(!line);
    const int angle = line ? AngleValue : RotateValue;
    if (angle % 90 == 0 && angle >= 0 && angle <= 270)
        angleButton(angle / 90 + 1)->setChecked(true);
    RefreshPreview();
}

void TfrmCW::radDg1Click(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    (radLine->isChecked() ? AngleValue : RotateValue) = angleOfTag(tag);
    RefreshPreview();
}

void TfrmCW::btnFontClick()
{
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
            font.color = clBlack;
            canvas.setFont(font);
            WordArtFigure figure;
            figure.Angle = AngleValue;
            DrawWordArtLine(canvas, clip, kSample, figure);
        } else if (radCD->isChecked()) {
            canvas.setFont(font);
            if (cbGuide->isChecked())
                DrawTurnedTextGuide(canvas, clip, RotateValue, canvas.textHeight(QStringLiteral("J")));
            canvas.setFont(font);
            WordArtFigure figure;
            figure.RotateAngle = RotateValue;
            figure.CounterClockwise = !radCW->isChecked();
            DrawWordArtArc(canvas, clip, kSample, figure);
        }
        DrawCustomWordMarks(canvas, kPreviewWidth, kPreviewHeight);
    }
    imgPr->setPixmap(QPixmap::fromImage(m_preview));
}

void TfrmCW::writeBack(TVLCustomWord &object) const
{
    object.SetCaption(edText->text());
    if (radLine->isChecked())
        object.SetCustomWordType(TCustomWordType::ctLine);
    else if (radCD->isChecked())
        object.SetCustomWordType(TCustomWordType::ctArc);
    object.SetFont(m_font);
    object.SetAngleAsEntered(AngleValue);
    object.SetRotateAngleAsEntered(RotateValue);
    object.SetCWArcDirection(radCW->isChecked() ? TCWArcDirection::cadCW : TCWArcDirection::cadCCW);
    object.SetShowGuide(cbGuide->isChecked());
}
