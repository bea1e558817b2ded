#pragma once

#include "album/printstep/printpieces.h"
#include "designlib/designer/sheets/setmargin.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <map>

class ClickPanel;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TVLDesigner;
class TVLImage;
class TVLPPreview;
class TVLPvLabel;
struct AlbumEditRun;

// What the print step needs from the window around it.
class PrintStepHost
{
public:
    // The designers whose labels the previews show and print.
    virtual TVLDesigner &PageDesigner() const = 0;
    virtual TVLDesigner &CoverDesigner() const = 0;
    // True while the design step's cover designer is the one shown.
    virtual bool CoverDesignShown() const = 0;
    // True while the print step is the wizard's page.
    virtual bool PrintStepShown() const = 0;
    // A picture the working INI's [IMAGE] names; an empty one when missing.
    virtual QImage InterfacePicture(const QString &key) const = 0;
    // The page designer's label navigator.
    virtual TVLPvLabel &PageNavigator() = 0;
    // The working INI whose [Frame] names each label's frame, and the
    // template folder that holds the frames.
    virtual QString WorkingIniFile() const = 0;
    virtual QString TemplateFolder() const = 0;
    // The photo editor's settings for a half turn run without its window;
    // its temporary folder is the album's.
    virtual AlbumEditRun TurnEditRun() = 0;

protected:
    ~PrintStepHost() = default;
};

// Step 4 of the album window: the page and cover previews, the printer
// pop-up and set-up, the margin window, the print options and printing.
// The step builds its page, owns its controls and their state; the window
// tells it when the step is entered and left.
class TAlbumPrintStep : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the step's message boxes and dialogs.
    // showPrintSetupInfo and printers are the window's settings the print
    // notice and the margin window change.
    TAlbumPrintStep(PrintStepHost &host, QWidget &window, bool &showPrintSetupInfo,
                    PrinterProfiles &printers);

    // The step's page of the wizard (tbStep4), made once.
    QWidget *BuildPage();

    // Entering the step: previews of an earlier visit cleared, the shown
    // one built; cover: the cover preview is the one in view.
    void Enter(bool cover);
    // True when the cover preview is the one in view.
    bool CoverShown() const;
    // A closed album: printers forgotten, the page preview in view, the
    // options untouched.
    void Reset();

    void PreparePrintPreview();
    // The preview pnDrawBtn3 shows, built when it has no pages yet.
    void BuildShownPreview();
    // What stops the step from being entered before anything is written:
    // pages (or the cover) whose design is nowhere any more (their files
    // went and the album file does not hold them as they are), which the
    // print would leave blank; the text names them and their folders, ""
    // when every page can be read.
    QString LostPagesText();
    // The turns of labels 2, 5, 8 and 11 on entering the step: each label
    // is kept whole as stored first (its bytes held in memory, wherever
    // they lay), and going back puts it back, so a trip to the print step
    // changes no page, and needs neither room on the disk nor the working
    // folder to go back.
    // TurnMiddleColumn turns all four or none: when a label cannot be
    // stored or a photo of it turned (a full disk), every label is put
    // back as it was, the page shown before is shown again, and the answer
    // says which pages could not be turned, the folder and why, for the
    // caller to say once the design step stands; "" when all four were
    // turned, label 1 then shown.  RestoreMiddleColumn answers the pages
    // left turned and why; "" when every label was put back.
    QString TurnMiddleColumn();
    QString RestoreMiddleColumn();
    // The kept labels dropped with the design they belonged to.
    void ForgetUprightLabels();

    // Stores the option controls and rebuilds the shown preview; false (said
    // in an error box, the options still touched) when they were not stored.
    bool SavePrintOptions();
    // Emptied when step 4 is left backwards and when the album closes.
    void ClearPrinterMenu();

    void PMenuClick(QAction *item);
    void btnPrLstClick();
    void btnPrinterSetClick();
    void btnTestPrintClick();
    void btnZoomPlusClick();
    void btnZoomMinusClick();
    void btnZoomToFitClick();
    void chkClippingClick();
    // A click on a side or a mode counts even when it puts the control
    // back as stored: the print button then still asks.
    void markOptionsTouched();
    void btnDefaultClick();
    void btnApplyClick();
    void btnPrintClick();
    void pnDrawBtn3Click();

    // The stored options the previews are built with.
    const AlbumPrintOptions &Options() const { return m_options; }
    void SetOptions(const AlbumPrintOptions &options) { m_options = options; }
    // True when an option control was clicked since the last apply.
    bool OptionsTouched() const { return m_optionsTouched; }
    // One entry per printer of the last preparation, Tag = its index.
    const QList<QAction *> &PrinterMenuItems() const { return m_printerMenuItems; }
    // The file the printer set-up's "Print to File" chose, printed to
    // instead of a queue until a printer is chosen again.
    const QString &PrintFileName() const { return m_printFileName; }

    // Components the code addresses (objectNames as the fields).
    TVLPPreview *vlPgPreview = nullptr, *vlCvPreview = nullptr;
    QWidget *pnCvPreview = nullptr, *pnPgPreview = nullptr;
    ClickPanel *pnDrawBtn3 = nullptr;
    QLabel *lblDraw2 = nullptr, *imgArrow5 = nullptr, *imgArrow6 = nullptr;
    QWidget *pnPrinterSet = nullptr;
    QPushButton *btnPrLst = nullptr, *btnPrinterSet = nullptr, *btnTestPrint = nullptr;
    QLabel *imgVArrow = nullptr;
    QMenu *ppPrinters = nullptr;
    QPushButton *btnPrint = nullptr, *btnDefault = nullptr, *btnApply = nullptr;
    QPushButton *btnZoomPlus = nullptr, *btnZoomMinus = nullptr, *btnZoomToFit = nullptr;
    QRadioButton *radDirect = nullptr, *radMulti = nullptr;
    QCheckBox *chkClipping = nullptr, *chkInner = nullptr, *chkOuter = nullptr;

protected:
    // Keeps the page preview over the cover preview as the panel resizes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Step 4's printer and option column beside the previews.
    QWidget *buildPrintPanel(QWidget *parent);
    void buildPrinterButtons(QVBoxLayout &lay);
    void buildOptionGroups(QVBoxLayout &lay);
    void fillPrinterMenu(TVLPPreview &preview);
    // The option controls show the stored options.
    void showStoredPrintOptions();
    // The sides are offered only with clipping on.
    void enableClippingSides();
    // The apply question when the options were touched; false when the
    // user's Yes could not store them.
    bool askApplyPrintOptions();
    // The preview the slide handle shows; null before the step was entered.
    TVLPPreview *shownPreview() const;
    // The handle's caption, the print button's and the handle's Tag for
    // the preview in view.
    void showPreviewChoice(bool cover);
    // The page preview over the cover preview, whole or slid aside as
    // pnDrawBtn3's Tag says.
    void placePagePreview();
    void fitBothPreviews();
    void pnCvPreviewResize();
    // The label's frame exchanged for the other file of its pair: kind 1
    // the turned frame, 2 the upright one.
    void placeFrameForLabel(int kind, int label);
    // The page designer shows label, read from its file, without storing
    // the label it showed: that one is stored already, or its file holds it
    // as shown.
    void showLabel(int label);
    // One label turned and stored, kept whole as it was first; false (the
    // label as it was, on the surface too) when it could not be, with why
    // in reason.
    bool turnLabel(int label, QString &reason);
    // The labels turned so far put back; the messages of those that stayed
    // turned.
    QStringList putBackAll();
    // Every photo of the label turned and every picture's place mirrored;
    // false, with why in reason, at the first photo that could not be
    // turned (the label then half turned: the caller reads it again).
    bool turnRowImages(QString &reason);
    void turnRowWordArt();
    // A picture object turned by half a turn through the photo editor, which
    // says nothing itself; false (the picture as it was), with why in
    // reason, when the editor wrote no turned picture.
    bool turnPicture(TVLImage &image, QString &reason);

    PrintStepHost &m_host;
    QWidget &m_window;
    bool &m_showPrintSetupInfo;
    PrinterProfiles &m_printers;
    AlbumPrintOptions m_options;
    bool m_optionsTouched = false;
    QList<QAction *> m_printerMenuItems;
    QString m_printFileName;
    // The middle column's labels as stored before the turns: whether the
    // label had content, and so is kept aside by the designer.
    struct UprightLabel
    {
        bool content = false;
    };
    // Label's upright design back in place of the turned one, its content
    // flag and picture as before; false (the label stays turned) with why in
    // reason.
    bool putBack(int label, const UprightLabel &kept, QString &reason);
    std::map<int, UprightLabel> m_uprightLabels;
};
