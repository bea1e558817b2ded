// The print section's page, the preview it builds into and the settings it
// keeps.
#include "appkit/common/messageboxes.h"
#include "appkit/common/winversion.h"
#include "designlib/printengine/preview.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/printing/printpreview.h"
#include "photosheet/settings/photosettings.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// Parented to the window, the panel is deleted with it; the version flags come from the running
// system and change only through SetWindowsVersionFlags.
TPrintPanel::TPrintPanel(PrintPanelHost &host, QWidget &window)
    : QObject(&window), m_host(host), m_window(window), m_versionFlags(GetWindowsVersionFlags())
{
}

TPrintPanel::~TPrintPanel() = default;

// The commands of the page's buttons, colour panel and outline check box all run through here,
// each handed to RunGuarded with the window as owner.
void TPrintPanel::guarded(const std::function<void()> &command)
{
    RunGuarded(&m_window, command);
}

// Each control gets an object name because the handlers and the build and print code find it with
// findChild by that name rather than through a member. addButtons and wireControls look controls
// up the same way, so they must run after every control is made.
QWidget *TPrintPanel::BuildPage()
{
    npgPrnSet = named(new QWidget, "npgPrnSet");
    auto *grid = new QGridLayout(npgPrnSet);
    lblCurrPrint = named(new QLabel(npgPrnSet), "lblCurrPrint");
    grid->addWidget(lblCurrPrint, 0, 0, 1, 2);
    grid->addWidget(named(new QCheckBox(QStringLiteral("외곽선 인쇄"), npgPrnSet), "cbPrnLine"), 1, 0, 1, 2);
    auto *width = named(new DecimalSpinBox(npgPrnSet), "seLineWidth");
    width->setRange(0, 10);
    width->setSingleStep(0.1);
    grid->addWidget(width, 2, 1);
    grid->addWidget(named(new QPushButton(npgPrnSet), "LineColorPanel"), 3, 1);
    grid->addWidget(named(new QRadioButton(QStringLiteral("직접출력모드"), npgPrnSet), "rbImageMode1"), 4, 0,
                    1, 2);
    grid->addWidget(named(new QRadioButton(QStringLiteral("호환성모드"), npgPrnSet), "rbImageMode2"), 5, 0, 1,
                    2);
    auto *sheets = named(new NumberSpinBox(npgPrnSet), "seSheets");
    sheets->setRange(1, 99999);
    grid->addWidget(sheets, 6, 1);
    grid->setRowStretch(7, 1);
    addButtons();
    wireControls();
    return npgPrnSet;
}

void TPrintPanel::addButtons()
{
    auto *grid = qobject_cast<QGridLayout *>(npgPrnSet->layout());
    const struct
    {
        const char *name, *text;
        void (TPrintPanel::*command)();
    } buttons[] = {
        {"btnPrint1", "인쇄", nullptr}, // the window's print command
        {"btnApply", "변경값 적용", &TPrintPanel::btnApplyClick},
        {"btnPrintSet", "프린터설정...", &TPrintPanel::btnPrintSetClick},
        {"btnSetMargin", "프린터 여백 조정     ▶", &TPrintPanel::btnSetMarginClick},
        {"btnTestPrint", "테스트 인쇄", nullptr},
    };
    // A row with no command is not connected here. The window wires btnPrint1 to its own print
    // command. btnTestPrintClick returns bool, so it cannot fit the void member pointer and is
    // connected on its own below.
    for (const auto &row : buttons) {
        auto *b = named(new QPushButton(QString::fromUtf8(row.text), npgPrnSet), row.name);
        grid->addWidget(b, grid->rowCount(), 0, 1, 2);
        if (row.command)
            connect(b, &QPushButton::clicked, this,
                    [this, command = row.command] { guarded([this, command] { (this->*command)(); }); });
    }
    // btnPrint1 joins the print buttons whose clicks keepingPrintClicks holds back while a preview
    // is being built.
    btnPrint1 = npgPrnSet->findChild<QPushButton *>(QStringLiteral("btnPrint1"));
    m_printButtons.append(btnPrint1);
    connect(npgPrnSet->findChild<QPushButton *>(QStringLiteral("btnTestPrint")), &QPushButton::clicked, this,
            [this] { guarded([this] { btnTestPrintClick(); }); });
}

void TPrintPanel::wireControls()
{
    // Only the sheet count, the line width and the image mode mark the settings as changed, which
    // PrintPages and btnApplyClick check. The outline check box acts on the preview at once, and
    // the colour panel marks the change itself only when a colour is chosen.
    const auto changed = [this] { m_settingsChanged = true; };
    connect(npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets")), &QSpinBox::valueChanged, this,
            changed);
    connect(npgPrnSet->findChild<QDoubleSpinBox *>(QStringLiteral("seLineWidth")),
            &QDoubleSpinBox::valueChanged, this, changed);
    for (const char *name : {"rbImageMode1", "rbImageMode2"})
        connect(npgPrnSet->findChild<QRadioButton *>(QLatin1String(name)), &QRadioButton::clicked, this,
                changed);
    connect(npgPrnSet->findChild<QPushButton *>(QStringLiteral("LineColorPanel")), &QPushButton::clicked,
            this, [this] { guarded([this] { LineColorPanelClick(); }); });
    connect(npgPrnSet->findChild<QCheckBox *>(QStringLiteral("cbPrnLine")), &QCheckBox::clicked, this,
            [this] { guarded([this] { cbPrnLineClick(); }); });
}

TVLPPreview *TPrintPanel::BuildPreview(QWidget *parent)
{
    VLPreview = named(new TVLPPreview(parent), "VLPreview");
    // The zoom is held between 20 and 400, and the preview's page events feed the status bar's
    // page text.
    VLPreview->SetMinZoom(20);
    VLPreview->SetMaxZoom(400);
    connect(VLPreview, &TVLPPreview::OnNewPage, this, &TPrintPanel::VLPreviewNewPage);
    connect(VLPreview, &TVLPPreview::OnPageChange, this, &TPrintPanel::VLPreviewPageChange);
    return VLPreview;
}

void TPrintPanel::UseSettings(const PhotoSettings &s)
{
    // Only the panel's fields are set here; the page shows the mode, width and colour when
    // showPrintSettings runs during a build or an apply.
    m_printers = s.Printers;
    SetClipping(s.ClippingEnabled, s.ClippingInner, s.ClippingOuter);
    m_imagePrintMode = s.ImagePrintMode;
    m_outlineWidth = s.OutlineWidth;
    m_outlineColor = s.OutlineColor;
}

void TPrintPanel::SetClipping(bool enabled, bool inner, bool outer)
{
    m_clippingEnabled = enabled;
    m_clippingInner = inner;
    m_clippingOuter = outer;
}

void TPrintPanel::ShowCurrentPrinter()
{
    // Asking the print system loads its plug-in and libraries; a printer
    // chosen meanwhile keeps its name.
    if (lblCurrPrint->text().isEmpty())
        lblCurrPrint->setText(ShortPrinterName(PrinterInUse(VLPreview->PrinterName())));
}

TColor TPrintPanel::LineColor() const
{
    // The colour is kept as the button's "tcolor" property. Until SetLineColor first stores one,
    // the property is invalid and the outline colour from the settings is returned.
    const QVariant value =
        npgPrnSet->findChild<QPushButton *>(QStringLiteral("LineColorPanel"))->property("tcolor");
    return value.isValid() ? static_cast<TColor>(value.toLongLong()) : m_outlineColor;
}

void TPrintPanel::SetLineColor(TColor color)
{
    auto *panel = npgPrnSet->findChild<QPushButton *>(QStringLiteral("LineColorPanel"));
    // It is stored as a qlonglong so LineColor reads back the same TColor, while the style sheet
    // paints the button in that colour.
    panel->setProperty("tcolor", static_cast<qlonglong>(color));
    panel->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(color).name()));
}
