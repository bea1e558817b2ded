// Step 3: the designers' pop-up menus (one on an object, one on the empty
// surface, shared by the page and the cover designer), and the window's
// resize and activation.
#include "album/mainwindow/mainwindow.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QMenu>
#include <QStackedWidget>

namespace {

const QString kPropertyCaption = QStringLiteral("등록정보(&G)...");

QAction *menuItem(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QLatin1String(name));
}

// A picture carries its clip-art kind in a flag.
TObjectType kindOf(const TVLGraphic *object)
{
    const auto *image = dynamic_cast<const TVLImage *>(object);
    return image && image->ClipArt() ? TObjectType::otClipArt : object->ObjectType();
}

// The eight alignments of the object menu: the Tags stand for 11..14 and
// 21..24; a separator (N152) between the two rows.
struct AlignItem
{
    const char *name;
    const char *caption;
    int tag;
};
const AlignItem kAlignItems[] = {
    {"N148", "왼쪽 맞춤", 95},      {"N149", "가운데 맞춤", 96},     {"N150", "오른쪽 맞춤", 97},
    {"N151", "가로 간격 같게", 98}, {"N153", "위쪽 맞춤", 99},       {"N154", "중간 맞춤", 100},
    {"N155", "아래쪽 맞춤", 101},   {"N156", "세로 간격 같게", 102},
};

} // namespace

void TfrmMain::buildPopups()
{
    // Builds one named menu entry that runs a handler in the window's context. The handler may be
    // a member function pointer or a lambda. The action is returned so the caller can adjust it
    // further.
    const auto command = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // An item that stands for an action: its caption, state and command.
    const auto follow = [this](QMenu *menu, const char *name, const char *action) {
        QAction *source = Action(QLatin1String(action));
        QAction *a = menu->addAction(source->text());
        a->setObjectName(QLatin1String(name));
        a->setEnabled(source->isEnabled());
        connect(source, &QAction::enabledChanged, a, &QAction::setEnabled);
        connect(a, &QAction::triggered, source, &QAction::trigger);
        return a;
    };

    PMObject = new QMenu(this);
    PMObject->setObjectName(QStringLiteral("PMObject"));
    command(PMObject, "T1", QStringLiteral("잘라내기"), [this] { DesignStep().EditCutCmdExecute(); });
    command(PMObject, "C1", QStringLiteral("복사"), [this] { DesignStep().EditCopyCmdExecute(); });
    command(PMObject, "P2", QStringLiteral("붙여넣기"), [this] { DesignStep().EditPasteCmdExecute(); });
    command(PMObject, "D3", QStringLiteral("삭제"), [this] { DesignStep().EditDeleteCmdExecute(); });
    PMObject->addSeparator();
    command(PMObject, "U1", QStringLiteral("문자열 편집"), &TfrmMain::U1Click);
    command(PMObject, "mnImageEdit", QStringLiteral("이미지 편집"), &TfrmMain::ImageEditCmdExecute);
    follow(PMObject, "MenuItem14", "ImageSaveFileCmd");
    PMObject->addSeparator();
    command(PMObject, "N28", QStringLiteral("맨 앞으로"), &TfrmMain::BringToFrontCmdExecute);
    command(PMObject, "N29", QStringLiteral("맨 뒤로"), &TfrmMain::SendToBackCmdExecute);
    command(PMObject, "MenuItem21", QStringLiteral("그룹"), &TfrmMain::ObjBindCmdExecute);
    command(PMObject, "MenuItem22", QStringLiteral("그룹 해제"), &TfrmMain::ObjReleaseCmdExecute);
    // The lock's item shows its action's check mark.
    QAction *lock = follow(PMObject, "MenuItem26", "ObjLockCmd");
    lock->setCheckable(true);
    connect(Action(QStringLiteral("ObjLockCmd")), &QAction::toggled, lock, &QAction::setChecked);
    PMObject->addSeparator();
    command(PMObject, "MenuItem16", QStringLiteral("앨범 페이지 크기에 맞춤"),
            &TfrmMain::ObjSameLabelExecute);
    command(PMObject, "MenuItem17", QStringLiteral("앨범 페이지 중심에 맞춤"),
            &TfrmMain::objAdjustCenterExecute);
    QMenu *align = PMObject->addMenu(QStringLiteral("개체 정렬"));
    align->setObjectName(QStringLiteral("N147"));
    // A separator is placed before the row whose tag is 99, so the first four entries and the last
    // four form two groups.
    for (const AlignItem &row : kAlignItems) {
        if (row.tag == 99)
            align->addSeparator()->setObjectName(QStringLiteral("N152"));
        QAction *a = align->addAction(QString::fromUtf8(row.caption));
        a->setObjectName(QLatin1String(row.name));
        a->setProperty("Tag", row.tag);
        // Each of the eight entries calls the same handler with its own Tag. The Tag is read when
        // the entry is clicked, so changing the property changes what the click passes.
        connect(a, &QAction::triggered, this,
                [this, a] { AlignObjHorzLeftExecute(a->property("Tag").toInt()); });
    }
    PMObject->addSeparator();
    // The property entry runs its own handler but takes its enabled state from EditPropertyCmd, at
    // once and on every later change.
    QAction *property = command(PMObject, "pmProperty", kPropertyCaption, &TfrmMain::EditPropertyCmdExecute);
    QAction *propertyCmd = Action(QStringLiteral("EditPropertyCmd"));
    property->setEnabled(propertyCmd->isEnabled());
    connect(propertyCmd, &QAction::enabledChanged, property, &QAction::setEnabled);
    // aboutToShow lets PMObjectPopup set captions and visibility from the current selection just
    // before each showing.
    connect(PMObject, &QMenu::aboutToShow, this, &TfrmMain::PMObjectPopup);

    PMDesigner = new QMenu(this);
    PMDesigner->setObjectName(QStringLiteral("PMDesigner"));
    follow(PMDesigner, "MenuItem6", "EditCancelCmd");
    command(PMDesigner, "N32", QStringLiteral("붙여넣기"), [this] { DesignStep().EditPasteCmdExecute(); });
    PMDesigner->addSeparator();
    command(PMDesigner, "MenuItem24", QStringLiteral("클립파일 열기..."), &TfrmMain::FileFileToClipExecute);
    command(PMDesigner, "MenuItem11", QStringLiteral("클립파일 저장..."), &TfrmMain::FileClipToFileExecute);
    PMDesigner->addSeparator();
    // The ruler entry starts checked. The action itself is passed to the handler so the handler
    // can read the new check state.
    QAction *ruler = PMDesigner->addAction(QStringLiteral("눈금자"));
    ruler->setObjectName(QStringLiteral("R1"));
    ruler->setCheckable(true);
    ruler->setChecked(true);
    connect(ruler, &QAction::triggered, this, [this, ruler] { ViewRulerCmdExecute(ruler); });
    connect(PMDesigner, &QMenu::aboutToShow, this, &TfrmMain::PMDesignerPopup);

    // Both designers share these two menu objects. For that reason the popup handlers ask for the
    // active designer instead of keeping their own.
    for (TVLDesigner *designer : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner}) {
        designer->SetPopupObject(PMObject);
        designer->SetPopupDesigner(PMDesigner);
    }
}

void TfrmMain::PMDesignerPopup()
{
    const QList<DesignItem> &selection = DesignStep().vlPgDesigner->Model().Selection();
    // Saving to a clip file is enabled only when exactly one item is selected and that item is an
    // object. The selection is taken from the page designer.
    menuItem(PMDesigner, "MenuItem11")->setEnabled(selection.size() == 1 && selection.first().IsObject());
    // One check mark serves both designers: it shows the rulers of the
    // designer it is about to switch.
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        menuItem(PMDesigner, "R1")->setChecked(designer->Model().ShowRuler());
}

void TfrmMain::PMObjectPopup()
{
    TVLDesigner *designer = DesignStep().ActiveDesigner();
    // With no active designer the menu keeps whatever state its last showing left.
    if (!designer)
        return;
    const QList<DesignItem> &selection = designer->Model().Selection();
    QAction *property = menuItem(PMObject, "pmProperty");
    QAction *editText = menuItem(PMObject, "U1");
    // The caption is reset on every showing. Otherwise the kind name added for an earlier single
    // selection would remain when several objects, or none, are selected.
    property->setText(kPropertyCaption);
    if (selection.size() == 1 && selection.first().IsObject()) {
        const TVLGraphic *object = selection.first().Object();
        const TObjectType kind = kindOf(object);
        property->setText(GetSelectedKindName() + QStringLiteral(" ") + kPropertyCaption);
        // Text editing is offered only for a label. A picture flagged as clip art reports
        // otClipArt here, never otLabel.
        editText->setVisible(kind == TObjectType::otLabel);
    } else {
        editText->setVisible(false);
    }
    ShowImageEditItem(menuItem(PMObject, "mnImageEdit"));
    // Grouping needs at least two selected items: with one item selected, the entry is disabled.
    menuItem(PMObject, "MenuItem21")->setEnabled(selection.size() >= 2);
}

void TfrmMain::FormResize()
{
    // Not before the window is made, and not on the print step, whose
    // pages are turned to landscape: applying the sheets would stand them
    // upright.
    if (!m_shown || pgMain->currentWidget() == tbStep4)
        return;
    // The objects are shifted with their sheets before the sheets are set up and applied again.
    // The thumbnails are refreshed last, from the resulting sheets.
    DesignStep().vlPgDesigner->Model().ShiftObjectsWithSheet();
    DesignStep().vlCvDesigner->Model().ShiftObjectsWithSheet();
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    RefreshPageThumbnails();
}

void TfrmMain::FormActivate()
{
    DesignStep().CBFontName->update();
    DesignStep().CBFontSize->update();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The base class handles the event first. FormResize does its own guarding, so resize events
    // that arrive before the window is shown do nothing.
    FormResize();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange arrives both when the window gains activation and when it loses it.
    // isActiveWindow limits the refresh to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
