#include "photosheet/paperpanel/papersettings.h"

#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/paperpanel/paperhost.h"
#include "platform/ui/named.h"

#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TPaperSettingsPanel::TPaperSettingsPanel(PaperPanelHost &host, QWidget &window)
    : QObject(&window), m_host(host), m_window(window)
{
}

QWidget *TPaperSettingsPanel::BuildPage()
{
    npgCntrlSheet = named(new QWidget, "npgCntrlSheet");
    auto *lay = new QVBoxLayout(npgCntrlSheet);
    vlPrvLabel = named(new TVLPvLabel(npgCntrlSheet), "vlPrvLabel");
    vlPrvLabel->setMinimumHeight(240);
    vlPrvLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    lay->addWidget(vlPrvLabel, 1);
    btnPasteAll =
        named(new QPushButton(QStringLiteral("동일한 사진으로 전체 인쇄"), npgCntrlSheet), "btnPasteAll");
    btnPasteAll->setEnabled(false);
    connect(btnPasteAll, &QPushButton::clicked, this,
            [this] { RunGuarded(&m_window, [this] { btnPasteAllClick(); }); });
    lay->addWidget(btnPasteAll);
    buildLabelPopup();
    vlPrvLabel->installEventFilter(this);
    return npgCntrlSheet;
}

void TPaperSettingsPanel::buildLabelPopup()
{
    pmEdit = named(new QMenu(&m_window), "pmEdit");
    const struct
    {
        const char *name, *text;
        void (TPaperSettingsPanel::*command)();
    } items[] = {
        {"mnCut", "잘라내기", &TPaperSettingsPanel::mnCutClick},
        {"mnCopy", "복사", &TPaperSettingsPanel::mnCopyClick},
        {"mnPaste", "붙여넣기", &TPaperSettingsPanel::mnPasteClick},
        {"mnPasteAll", "현재 페이지에만 전체 붙여넣기", &TPaperSettingsPanel::btnPasteAllClick},
        {"mnDelete", "지우기", &TPaperSettingsPanel::mnDeleteClick},
    };
    for (const auto &item : items) {
        QAction *a = named(pmEdit->addAction(QString::fromUtf8(item.text)), item.name);
        connect(a, &QAction::triggered, this, [this, command = item.command] {
            RunGuarded(&m_window, [this, command] { (this->*command)(); });
        });
    }
    vlPrvLabel->SetPopupMenu(pmEdit);
}

void TPaperSettingsPanel::Attach(const QString &imageDir)
{
    vlPrvLabel->SetDesigner(&m_host.Designer());
    vlPrvLabel->SetPaperPictureFolder(imageDir);
}

bool TPaperSettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The label images are drawn for the navigator's box, whatever size
    // the page it lies on gives it.
    if (watched == vlPrvLabel && event->type() == QEvent::Resize)
        SyncNavigatorImageBox();
    return QObject::eventFilter(watched, event);
}

void TPaperSettingsPanel::SyncNavigatorImageBox()
{
    // The label images only line up with the navigator's labels when they
    // are drawn for the box it lays the paper out in, less the shadow.
    const QSize box = vlPrvLabel->LayoutSize();
    if (box.width() <= SheetFit::kShadow || box.height() <= SheetFit::kShadow)
        return;
    m_host.Designer().Model().SetImageBoxSize(box.width() - SheetFit::kShadow,
                                              box.height() - SheetFit::kShadow);
    vlPrvLabel->update();
}

void TPaperSettingsPanel::ShowPaperOrientation()
{
    // A landscape design lies on a landscape page: the navigator shows the
    // paper turned as it prints, its label images upright, and the status
    // bar the turned sizes.
    TVLDesignerModel &m = m_host.Designer().Model();
    const bool landscape = m.Sheet().Visible() && m.Orientation == 1;
    vlPrvLabel->SetTurned(landscape);
    SyncNavigatorImageBox();
    if (m.Sheet().Visible()) {
        m_host.ShowStatus(SheetStatusText(landscape ? TurnedSheetInfo(m.SheetInfo()) : m.SheetInfo()));
        return;
    }
    // Without a design there is no paper to show: the empty one the
    // navigator keeps takes its own background, shadow and all, until the
    // next design brings its paper.
    vlPrvLabel->SetSheetColor(vlPrvLabel->Color());
    vlPrvLabel->SetShadowColor(vlPrvLabel->Color());
}

void TPaperSettingsPanel::mnCutClick()
{
    vlPrvLabel->CutLabel();
}

void TPaperSettingsPanel::mnCopyClick()
{
    vlPrvLabel->CopyLabel();
    btnPasteAll->setEnabled(true);
}

void TPaperSettingsPanel::mnPasteClick()
{
    vlPrvLabel->PasteLabel();
}

void TPaperSettingsPanel::mnDeleteClick()
{
    vlPrvLabel->DeleteLabel();
}

void TPaperSettingsPanel::btnPasteAllClick()
{
    if (!m_host.Designer().Model().Sheet().Visible())
        return;
    if (vlPrvLabel->SheetInfo().MixedLabelCnt <= 0)
        vlPrvLabel->FillAllLabels(true);
    else
        ShowInfoBox(&m_window, QStringLiteral("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
}
