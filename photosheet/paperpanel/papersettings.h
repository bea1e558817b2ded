#pragma once

#include <QObject>

class PaperPanelHost;
class QMenu;
class QPushButton;
class QWidget;
class TVLPvLabel;

// The paper settings section of the tool pane (npgCntrlSheet, "사진용지
// 설정"): the sheet navigator over the design's labels with its pop-up of
// label commands, and "동일한 사진으로 전체 인쇄".
class TPaperSettingsPanel : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the section's message boxes.
    TPaperSettingsPanel(PaperPanelHost &host, QWidget &window);

    // The section's page with its controls, made once; the caller places it.
    QWidget *BuildPage();
    // The navigator shows the host's designer, its papers' pictures from
    // imageDir.
    void Attach(const QString &imageDir);

    // The designer draws its label images for the navigator's box.
    void SyncNavigatorImageBox();
    // The navigator and the status bar show the paper as the design lies.
    void ShowPaperOrientation();

    // The navigator's label commands.
    void mnCutClick();
    void mnCopyClick();
    void mnPasteClick();
    void mnDeleteClick();
    // Every label takes the copied one; a free-layout paper cannot.
    void btnPasteAllClick();

    QWidget *npgCntrlSheet = nullptr;
    TVLPvLabel *vlPrvLabel = nullptr;
    QPushButton *btnPasteAll = nullptr;
    QMenu *pmEdit = nullptr;

protected:
    // The label images follow the navigator's size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLabelPopup();

    PaperPanelHost &m_host;
    QWidget &m_window;
};
