#pragma once

#include "designlib/designer/sheets/printerprofiles.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class PrintDevice;
class QAbstractButton;
class QLabel;
class QPushButton;
class TVLDesigner;
class TVLPPreview;
struct PhotoSettings;

// What the print section needs of the window around it.
class PrintPanelHost
{
public:
    // The design surface whose labels are previewed and printed.
    virtual TVLDesigner &Designer() const = 0;
    // The status bar's page text.
    virtual void ShowStatus(const QString &text) = 0;
    // The design's file name, for the preview's title.
    virtual QString DesignFileName() const = 0;
    // The sheet navigator drawn again from the designer.
    virtual void RefreshNavigator() = 0;

protected:
    ~PrintPanelHost() = default;
};

// The print section of the tool pane (npgPrnSet, "인쇄관련 설정") with the
// print preview it builds: the outline, image print mode and number of
// sheets, the printer in use and its set-up, the printer-offset window and
// its test page; building the preview from the design and printing its
// pages to the printer or the file "Print to File" chose.  It keeps the
// print settings and the printer profiles the window took from the
// settings.
class TPrintPanel : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the section's dialogs and message boxes.
    TPrintPanel(PrintPanelHost &host, QWidget &window);
    ~TPrintPanel() override;

    // The section's page and the preview, each made once; the caller places
    // them (printpanelform.cpp).
    QWidget *BuildPage();
    TVLPPreview *BuildPreview(QWidget *parent);
    // The print values of the settings: clipping, the image print mode, the
    // outline and the printer profiles.
    void UseSettings(const PhotoSettings &settings);
    // The printer in use named on the page, unless one was chosen already.
    void ShowCurrentPrinter();

    // --- the preview (printpanelbuild.cpp)
    // The design laid into the preview as the preview page shows it.  A
    // click on a print button while it is built prints once it is ready.
    void BuildPrintPreview();
    // Another button that prints (the window's tool bar), besides btnPrint1:
    // its click during a build is kept too.
    void AddPrintButton(QAbstractButton *button);
    // Stores and applies the page's settings, then lays out every used
    // label; without a settings store they hold for this session only.
    void ApplyPrintSettings();
    // The preview's page events: the status bar's page text, once the
    // window was active.
    void VLPreviewNewPage();
    void VLPreviewPageChange(int pageNum);
    void WindowActivated() { m_windowActivated = true; }

    // --- printing (printpanelprint.cpp)
    // The preview's labels printed, after asking to apply changed
    // settings; true when the pages were printed (a failure was said, an
    // abort not).
    bool PrintPages();
    void LineColorPanelClick();
    void cbPrnLineClick();
    // Applies changed settings; a click on a print button meanwhile prints
    // once the preview is ready again.
    void btnApplyClick();
    void btnPrintSetClick();
    void btnSetMarginClick();
    // True when the page was printed.
    bool btnTestPrintClick();
    // Where the preview and the test page print (not owned); none means the
    // printer in use, or the file chosen.
    void SetPrintDevice(PrintDevice *device);

    // The colour LineColorPanel shows.
    TColor LineColor() const;
    void SetLineColor(TColor color);
    // The print clipping switches, as the settings have them.
    void SetClipping(bool enabled, bool inner, bool outer);
    // The system's version flags the clipping exceptions test; tests set
    // those of older systems.
    void SetWindowsVersionFlags(std::uint32_t flags) { m_versionFlags = flags; }

    bool PrintSettingsChanged() const { return m_settingsChanged; }
    bool BuildingPreview() const { return m_building; }
    int ImagePrintMode() const { return m_imagePrintMode; }
    Extended OutlineWidth() const { return m_outlineWidth; }
    TColor OutlineColor() const { return m_outlineColor; }
    bool PrintOutline() const { return m_printOutline; }
    // The paper text of the last preview.
    const QString &PrintPaperText() const { return m_paperText; }
    // The PDF file the printer set-up chose; empty: a printer queue.
    const QString &PrintFileName() const { return m_printFileName; }
    const PrinterProfiles &Printers() const { return m_printers; }

    QWidget *npgPrnSet = nullptr;
    TVLPPreview *VLPreview = nullptr;
    QLabel *lblCurrPrint = nullptr;
    QPushButton *btnPrint1 = nullptr;

private:
    // --- the page (printpanelform.cpp)
    void addButtons();
    void wireControls();
    void guarded(const std::function<void()> &command);
    // --- the preview (printpanelbuild.cpp)
    void buildPreview();
    // Runs build with the print buttons' clicks kept, and prints once build
    // is done when one was pressed meanwhile, unless the user broke it off.
    void keepingPrintClicks(const std::function<void()> &build);
    void setUpPaper();
    void showPrintSettings();
    void storePrintSettings();
    QString previewTitle() const;
    // --- printing (printpanelprint.cpp)
    // With a PDF file chosen (and no device set by a test): a PDF device of
    // the preview's paper, installed on the preview for this job.
    std::unique_ptr<PrintDevice> preparePrintTarget();
    // The error box of a failed print, naming where it was to go and why
    // (the device's reason).
    void sayPrintFailed(const QString &what, const QString &reason);

    PrintPanelHost &m_host;
    QWidget &m_window;
    PrintDevice *m_printDevice = nullptr;
    PrinterProfiles m_printers;
    QList<QAbstractButton *> m_printButtons;
    QString m_printFileName;
    QString m_paperText;
    std::uint32_t m_versionFlags;
    bool m_clippingEnabled = true, m_clippingInner = true, m_clippingOuter = true;
    bool m_printOutline = false;
    int m_imagePrintMode = 1;
    Extended m_outlineWidth = 0.1;
    TColor m_outlineColor = 12632256;
    bool m_settingsChanged = false;
    bool m_building = false;
    bool m_windowActivated = false;
};
