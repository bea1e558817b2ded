#pragma once

#include <QObject>
#include <QStringList>

class PaperCatalogue;
class PaperPanelHost;
class QCheckBox;
class QListWidget;
class TPaperSettingsPanel;
class TVLPvSheet;
struct PaperZoneItem;
struct TVLSheetInfo;

// The paper choice section of the tool pane (npgSelectSheet, "사진용지
// 선택"): the two zone bars of the catalogue's papers, the print
// start-position preview of the paper last clicked, "용지변경" and
// "가로용지".  A click shows a paper; a double click lays it on the design
// surface, after the open design is closed unless "용지변경" keeps it.
class TPaperChoicePanel : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the section's message boxes; settings: the
    // navigator's section, which shows every paper laid out.
    TPaperChoicePanel(PaperPanelHost &host, QWidget &window, TPaperSettingsPanel &settings);

    // The section's page with its controls, made once; the caller places it.
    QWidget *BuildPage();

    // Both bars filled from the catalogue; a paper or zone that does not
    // read is named in *problems.
    void LoadPaperZones(QStringList *problems);
    const QStringList &PhotoZoneCodes() const { return m_photoZoneCodes; }
    // The paper last clicked; empty before the first.
    const QString &CurrentSheetCode() const { return m_currentSheetCode; }

    // A paper into the start-position preview and the status bar; false
    // (said so, nothing changed) for a paper that does not read or cannot be
    // laid out.
    bool LoadSheetDefinition(const QString &code);
    void ShowPaper(const TVLSheetInfo &info);
    // The preview's paper onto the design surface; false (said so) when the
    // designer cannot lay it out.
    bool ApplySheetToDesigner();
    // The design surface prepared for the paper last clicked: label 1
    // current, every label's image its own design's, the navigator showing
    // them.
    void PrepareSheetPreview();
    void ZoneItemClicked(const QString &code);
    void ZoneItemDoubleClicked(const QString &code);

    // A paper is on the design surface (chosen, or opened with a design);
    // "용지변경" is offered from then on.
    bool SheetPrepared() const { return m_prepared; }
    void SetSheetPrepared(bool prepared);
    // "용지변경": the paper page, the next paper keeping the open design.
    void KeepDesignForNextPaper();

    // The design's orientation, as "가로용지" or the menu item sets it;
    // nothing without a prepared paper.
    void SetLandscape(bool landscape);
    void chkSheetClick();
    // True while an orientation command turns the paper.
    bool OrientationChanging() const { return m_orientationChanging; }

    // An opened design's paper shown: the catalogue's when it knows it,
    // else as the design stores it, and its orientation.
    void ShowDesignPaper();
    // A closed design's paper forgotten: no free-layout lists, upright.
    void ForgetDesignPaper();

    QWidget *npgSelectSheet = nullptr;
    QListWidget *pnPPZ = nullptr;
    QListWidget *pnQRZ = nullptr;
    TVLPvSheet *shtPre = nullptr;
    QCheckBox *chkChangeSheet = nullptr;
    QCheckBox *chkSheet = nullptr;

private:
    QListWidget *buildZoneBar(const char *name);
    // Fills the bar with the zone's papers; their codes, in order.
    QStringList fillZone(QListWidget *bar, const QList<PaperZoneItem> &items);
    PaperCatalogue catalogue() const;
    // Reads and checks a paper, saying why one cannot be used.
    bool readPaper(const QString &code, TVLSheetInfo &info);
    // The designer on label 1 with every label's image drawn again.
    void refreshLabels();

    PaperPanelHost &m_host;
    QWidget &m_window;
    TPaperSettingsPanel &m_settings;
    QString m_currentSheetCode;
    QStringList m_photoZoneCodes;
    bool m_prepared = false;
    bool m_orientationChanging = false;
};
