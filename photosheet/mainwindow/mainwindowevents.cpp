#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/textlabel.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

const char *toolActionOf(TObjectType kind)
{
    switch (kind) {
    case TObjectType::otLabel:
        return "VLLabelCmd";
    case TObjectType::otLine:
        return "VLLineCmd";
    case TObjectType::otRect:
        return "VLRectCmd";
    case TObjectType::otEllipse:
        return "VLCircleCmd";
    case TObjectType::otImage:
        return "VLImageCmd";
    case TObjectType::otWordArt:
        return "VLWordartCmd";
    case TObjectType::otClipArt:
        return "VLClipartCmd";
    case TObjectType::otGradRect:
        return "VLGradRectCmd";
    case TObjectType::otNone:
        return "VLNoSelectCmd";
    default:
        return nullptr;
    }
}

void enableAction(QAction *a, bool on)
{
    if (a && a->isEnabled() != on)
        a->setEnabled(on);
}

QAction *menuItem(QMenu *menu, const char *name)
{
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

} // namespace

void TfrmPhotoEdit::SetDropPointSource(std::function<QPoint()> source)
{
    ::SetDropPointSource(std::move(source));
}

void TfrmPhotoEdit::bindDesignerEvents()
{
    bindDesignerSignals();
    buildObjectPopup();
    buildDesignerPopup();
    buildInsertPopup();
    bindInsertToolButtons();
    buildLabelPopup();
}

QAction *TfrmPhotoEdit::addMenuCommand(QMenu *menu, const char *name, const QString &text,
                                       CommandHandler handler)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    return a;
}

void TfrmPhotoEdit::bindDesignerSignals()
{
    TVLDesignerModel &m = VLDesigner->Model();
    connect(&m, &TVLDesignerModel::DropFiles, this, &TfrmPhotoEdit::VLDesignerDropFiles);
    connect(&m, &TVLDesignerModel::ChangeModified, this, &TfrmPhotoEdit::VLDesignerChangeModified);
    connect(&m, &TVLDesignerModel::ChangeClipboard, this, &TfrmPhotoEdit::VLDesignerChangeClipboard);
    connect(&m, &TVLDesignerModel::AfterLoadFromFile, this, &TfrmPhotoEdit::VLDesignerAfterLoadFromFile);
    connect(&m, &TVLDesignerModel::AfterSelectedChange, this, &TfrmPhotoEdit::VLDesignerAfterSelectedChange);
    connect(&m, &TVLDesignerModel::AfterUndoInfoChange, this, &TfrmPhotoEdit::VLDesignerAfterUndoInfoChange);
    connect(&m, &TVLDesignerModel::AfterDrawObjectTypeChange, this,
            &TfrmPhotoEdit::VLDesignerAfterDrawObjectTypeChange);
    connect(VLPreview, &TVLPPreview::OnNewPage, this, &TfrmPhotoEdit::VLPreviewNewPage);
    connect(VLPreview, &TVLPPreview::OnPageChange, this, &TfrmPhotoEdit::VLPreviewPageChange);
    VLDesigner->installEventFilter(this);
    vlPrvLabel->installEventFilter(this);
    installEventFilter(this);
}

void TfrmPhotoEdit::followAction(QAction *item, const char *command)
{
    QAction *action = Action(QLatin1String(command));
    item->setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
}

void TfrmPhotoEdit::buildObjectPopup()
{
    pmObject = new QMenu(this);
    pmObject->setObjectName(QStringLiteral("pmObject"));
    addMenuCommand(pmObject, "T1", QStringLiteral("잘라내기"), &TfrmPhotoEdit::EditCutCmdExecute);
    addMenuCommand(pmObject, "C1", QStringLiteral("복사"), &TfrmPhotoEdit::EditCopyCmdExecute);
    addMenuCommand(pmObject, "P2", QStringLiteral("붙여넣기"), &TfrmPhotoEdit::EditPasteCmdExecute);
    addMenuCommand(pmObject, "D3", QStringLiteral("지우기"), &TfrmPhotoEdit::EditDeleteCmdExecute);
    pmObject->addSeparator();
    addMenuCommand(pmObject, "U1", QStringLiteral("문자열 편집"), &TfrmPhotoEdit::U1Click);
    addMenuCommand(pmObject, "mnImageEdit", QStringLiteral("이미지 편집"),
                   &TfrmPhotoEdit::ImageEditCmdExecute);
    pmObject->addAction(Action(QStringLiteral("ImageSaveFileCmd")));
    pmObject->addSeparator();
    addMenuCommand(pmObject, "N28", QStringLiteral("맨 앞으로 가져오기"),
                   &TfrmPhotoEdit::tbBringToFrontClick);
    addMenuCommand(pmObject, "N29", QStringLiteral("맨 뒤로 보내기"), &TfrmPhotoEdit::tbSendToBackClick);
    addMenuCommand(pmObject, "MenuItem21", QStringLiteral("개체 묶기"), &TfrmPhotoEdit::tbObjBindClick);
    addMenuCommand(pmObject, "MenuItem22", QStringLiteral("개체 풀기"), &TfrmPhotoEdit::tbObjReleaseClick);
    pmObject->addAction(Action(QStringLiteral("ObjLockCmd")));
    addMenuCommand(pmObject, "mnAdjustCenter", QStringLiteral("사진용지 중심에 맞춤"),
                   &TfrmPhotoEdit::tbObjAdjustCenterClick);
    addMenuCommand(pmObject, "mnSameLabel", QStringLiteral("사진용지 크기에 맞춤"),
                   &TfrmPhotoEdit::tbObjSameLabelClick);
    addObjectAlignMenu();
    pmObject->addSeparator();
    QAction *property = addMenuCommand(pmObject, "pmProperty", QStringLiteral("등록정보(&G)..."),
                                       &TfrmPhotoEdit::EditPropertyCmdExecute);
    // The items that run a window command are on with it.
    const std::pair<const char *, const char *> followers[] = {
        {"T1", "EditCutCmd"},    {"C1", "EditCopyCmd"},           {"P2", "EditPasteCmd"},
        {"D3", "EditDeleteCmd"}, {"MenuItem22", "ObjReleaseCmd"}, {"pmProperty", "EditPropertyCmd"}};
    for (const auto &[item, command] : followers)
        followAction(item == std::string_view("pmProperty") ? property : menuItem(pmObject, item), command);
    connect(pmObject, &QMenu::aboutToShow, this, &TfrmPhotoEdit::PMObjectPopup);
    VLDesigner->SetPopupObject(pmObject);
}

void TfrmPhotoEdit::addObjectAlignMenu()
{
    QMenu *align = pmObject->addMenu(QStringLiteral("개체 정렬"));
    align->setObjectName(QStringLiteral("mnAlign"));
    // Each item is on with the alignment command of its code.
    static const struct
    {
        const char *text;
        int code;
        const char *command;
    } alignItems[] = {{"수평 왼쪽", 11, "AlignObjHorzLeft"},     {"수평 가운데", 12, "AlignObjHorzCenter"},
                      {"수평 오른쪽", 13, "AlignObjHorzRight"},  {"수평균등", 14, "AlignObjHorzEqual"},
                      {"수직위쪽", 21, "AlignObjVertTop"},       {"수직 가운데", 22, "AlignObjVertCenter"},
                      {"수직 아래쪽", 23, "AlignObjVertBottom"}, {"수직 균등", 24, "AlignObjVertEqual"}};
    for (const auto &row : alignItems) {
        QAction *a = align->addAction(QString::fromUtf8(row.text));
        a->setProperty("Tag", row.code);
        connect(a, &QAction::triggered, this, [this, a] { tbObjHorzLeftClick(a); });
        followAction(a, row.command);
    }
}

void TfrmPhotoEdit::buildDesignerPopup()
{
    pmDesigner = new QMenu(this);
    pmDesigner->setObjectName(QStringLiteral("pmDesigner"));
    pmDesigner->addAction(Action(QStringLiteral("EditCancelCmd")));
    pmDesigner->addAction(Action(QStringLiteral("EditPasteCmd")));
    QAction *clip = pmDesigner->addAction(QStringLiteral("클립파일 저장..."));
    clip->setObjectName(QStringLiteral("mnSaveClip"));
    clip->setVisible(false);
    QAction *ruler = pmDesigner->addAction(QStringLiteral("눈금자"));
    ruler->setObjectName(QStringLiteral("pmRuler"));
    ruler->setCheckable(true);
    ruler->setChecked(true);
    // The handler toggles the check itself.
    connect(ruler, &QAction::triggered, this, [this, ruler] {
        ruler->setChecked(!ruler->isChecked());
        pmRulerClick();
    });
    connect(pmDesigner, &QMenu::aboutToShow, this, &TfrmPhotoEdit::PMDesignerPopup);
    VLDesigner->SetPopupDesigner(pmDesigner);
}

void TfrmPhotoEdit::buildInsertPopup()
{
    // The line and shape tools open it, each with the items of its own row.
    // The items are the tool actions themselves, put into the menu when it
    // opens: hiding an action would disable it, and with it its button.
    pmInsert = new QMenu(this);
    pmInsert->setObjectName(QStringLiteral("pmInsert"));
    Action(QStringLiteral("VLRoundRectCmd"))->setText(QStringLiteral("둥근 사각형"));
    for (const auto &[name, text] : {std::pair{"tbLineArrow", "선, 화살표"}, std::pair{"tbShape", "도형"}}) {
        QToolButton *b = tool(name);
        if (!b)
            continue;
        if (QAction *old = b->defaultAction())
            b->removeAction(old);
        b->setCheckable(false);
        b->setText(QString::fromUtf8(text));
        b->setMenu(pmInsert);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    connect(pmInsert, &QMenu::aboutToShow, this, [this] { pmInsertPopup(insertPopupPoint()); });
    tbLineArrowClick();
}

QPoint TfrmPhotoEdit::insertPopupPoint() const
{
    // A tool button opens its menu under its bottom-left corner. The button
    // doing so is down (mouse) or has the focus (keyboard); a menu opened
    // otherwise opens where the pointer is.
    for (const bool focus : {false, true})
        for (const char *name : {"tbLineArrow", "tbShape"}) {
            const QToolButton *b = tool(name);
            if (b && b->isVisible() && (focus ? b->hasFocus() : b->isDown()))
                return b->mapToGlobal(QPoint(0, b->height()));
        }
    return QCursor::pos();
}

void TfrmPhotoEdit::bindInsertToolButtons()
{
    // Each button is on while one of the tools of its row is.
    const auto follow = [this](const char *button, std::initializer_list<const char *> tools) {
        QToolButton *b = tool(button);
        if (!b)
            return;
        QList<QAction *> actions;
        for (const char *name : tools)
            actions.append(Action(QLatin1String(name)));
        const auto update = [b, actions] {
            bool on = false;
            for (QAction *a : actions)
                on = on || a->isEnabled();
            b->setEnabled(on);
        };
        for (QAction *a : actions)
            connect(a, &QAction::enabledChanged, b, update);
        update();
    };
    follow("tbLineArrow", {"VLLineCmd", "VLArrowCmd"});
    follow("tbShape", {"VLRectCmd", "VLRoundRectCmd", "VLCircleCmd"});
}

void TfrmPhotoEdit::buildLabelPopup()
{
    // The navigator's pop-up of a label.
    pmEdit = new QMenu(this);
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    addMenuCommand(pmEdit, "mnCut", QStringLiteral("잘라내기"), &TfrmPhotoEdit::mnCutClick);
    addMenuCommand(pmEdit, "mnCopy", QStringLiteral("복사"), &TfrmPhotoEdit::mnCopyClick);
    addMenuCommand(pmEdit, "mnPaste", QStringLiteral("붙여넣기"), &TfrmPhotoEdit::mnPasteClick);
    addMenuCommand(pmEdit, "mnPasteAll", QStringLiteral("현재 페이지에만 전체 붙여넣기"),
                   &TfrmPhotoEdit::btnPasteAllClick);
    addMenuCommand(pmEdit, "mnDelete", QStringLiteral("지우기"), &TfrmPhotoEdit::mnDeleteClick);
    vlPrvLabel->SetPopupMenu(pmEdit);
}

void TfrmPhotoEdit::reapplySheet()
{
    // The start-position preview may show a paper the user only clicked;
    // the design keeps its own and is only centred again.
    TVLDesignerModel &m = VLDesigner->Model();
    if (shtPre->SheetInfo().LabelName == m.SheetInfo().LabelName)
        ApplySheetToDesigner();
    else
        m.CentreSheet();
}

void TfrmPhotoEdit::VLDesignerResize()
{
    for (QScrollBar *bar : {VLDesigner->horizontalScrollBar(), VLDesigner->verticalScrollBar()})
        if (bar->isVisible())
            bar->setValue(0);
    TVLDesignerModel &m = VLDesigner->Model();
    if (!m.Sheet().Visible())
        return;
    if (OpeningFile) {
        if (Zooming) {
            chkSheet->setChecked(m.Orientation == 1);
            reapplySheet();
            if (!OrientationChanging)
                m.ShiftObjectsWithSheet();
        }
        Zooming = false;
        return;
    }
    if (Zooming)
        chkSheet->setChecked(m.Orientation == 1);
    reapplySheet();
    if (!OrientationChanging)
        m.ShiftObjectsWithSheet();
    reapplySheet();
    Zooming = false;
}

void TfrmPhotoEdit::VLDesignerDropFiles(const QString &fileName)
{
    if (!HasDesignOnPaper()) {
        ShowInfoBox(this, QStringLiteral("작업중인 디자인이 없습니다.  먼저 용지를 선택하세요."));
        return;
    }
    if (!IsDroppablePictureFile(fileName))
        return;
    const QPoint at = DropPointIn(VLDesigner->viewport());
    try {
        VLDesigner->Model().AddImage(fileName, 1, at.x(), at.y(), -1, -1);
    } catch (const PictureLoadError &e) {
        ShowErrorBox(this, e.message());
    }
}

void TfrmPhotoEdit::VLDesignerChangeModified()
{
    const bool modified = VLDesigner->Model().Modified();
    QAction *save = Action(QStringLiteral("FileSaveCmd"));
    if (modified != ShownModified) {
        ShownModified = modified;
        enableAction(save, modified && HasDesignOnPaper());
    }
    // The tool button follows its action: a button that looks ready to
    // save while the menu item is grey would save nothing.
    // Commands that only mark the design modified (colours, transparency)
    // change the current label all the same: its image follows.
    if (modified && !OpeningFile)
        VLDesigner->Model().RenderCurrentLabelImage();
    vlPrvLabel->update();
}

void TfrmPhotoEdit::VLDesignerChangeClipboard()
{
    enableAction(Action(QStringLiteral("EditPasteCmd")), HasDesignOnPaper());
}

void TfrmPhotoEdit::VLDesignerAfterLoadFromFile()
{
    TVLDesignerModel &m = VLDesigner->Model();
    if (!m.DataSourceInfo.DataFileName.isEmpty())
        ShowInfoBox(this, QStringLiteral("자료파일을 사용할 수 없습니다."));
    else
        m.SetModified(false);
}

void TfrmPhotoEdit::VLDesignerAfterUndoInfoChange(int count)
{
    enableAction(Action(QStringLiteral("EditCancelCmd")), count > 0);
}

void TfrmPhotoEdit::VLDesignerAfterDrawObjectTypeChange(TObjectType objectType)
{
    ToolSyncEnabled = false;
    if (const char *name = toolActionOf(objectType))
        DrawToolSelected(Action(QLatin1String(name)));
    ToolSyncEnabled = true;
}

void TfrmPhotoEdit::showInsertItems(std::initializer_list<const char *> names)
{
    pmInsert->clear();
    for (const char *name : names)
        pmInsert->addAction(Action(QLatin1String(name)));
}

void TfrmPhotoEdit::tbLineArrowClick()
{
    showInsertItems({"VLLineCmd", "VLArrowCmd"});
}

void TfrmPhotoEdit::tbShapeClick()
{
    showInsertItems({"VLRectCmd", "VLRoundRectCmd", "VLCircleCmd"});
}

void TfrmPhotoEdit::pmInsertPopup(const QPoint &screenPos)
{
    // The items of the button under which the menu opens. Both buttons sit
    // in one row of the tool bar, so the column decides as much as the row;
    // a point under neither leaves the items as they are.
    for (const auto &[name, lineRow] : {std::pair{"tbLineArrow", true}, std::pair{"tbShape", false}}) {
        const QToolButton *b = tool(name);
        if (!b || !b->isVisible())
            continue;
        const QRect under(b->mapToGlobal(QPoint(0, 0)), QSize(b->width(), b->height() + 5));
        if (under.contains(screenPos)) {
            lineRow ? tbLineArrowClick() : tbShapeClick();
            return;
        }
    }
}

namespace {

// The designer's next zoom step: out 30 down to 70, then 40; in 30 up to
// 370, then 400.
int zoomOutFrom(int zoom)
{
    return zoom > 70 ? zoom - 30 : 40;
}

int zoomInFrom(int zoom)
{
    return zoom < 370 ? zoom + 30 : 400;
}

} // namespace

void TfrmPhotoEdit::zoomDesigner(const std::function<int(int)> &next)
{
    Zooming = true;
    for (QScrollBar *bar : {VLDesigner->horizontalScrollBar(), VLDesigner->verticalScrollBar()})
        if (bar->value() > 0)
            bar->setValue(0);
    TVLDesignerModel &m = VLDesigner->Model();
    m.SetZoom(next(m.Zoom()));
    reapplySheet();
}

void TfrmPhotoEdit::btnZoomOutClick()
{
    if (pgDsp->currentWidget() == tbDsp2)
        VLPreview->ZoomOut();
    else
        zoomDesigner(zoomOutFrom);
}

void TfrmPhotoEdit::btnZoomInClick()
{
    if (pgDsp->currentWidget() == tbDsp2)
        VLPreview->ZoomIn();
    else
        zoomDesigner(zoomInFrom);
}

void TfrmPhotoEdit::btnZoomRealClick()
{
    if (pgDsp->currentWidget() == tbDsp2)
        VLPreview->ZoomToFit();
    else
        zoomDesigner([](int) { return 100; });
}

void TfrmPhotoEdit::pmRulerClick()
{
    QAction *ruler = menuItem(pmDesigner, "pmRuler");
    ruler->setChecked(!ruler->isChecked());
    VLDesigner->Model().SetShowRuler(ruler->isChecked());
}

void TfrmPhotoEdit::FormActivate()
{
    WindowActivated = true;
}

void TfrmPhotoEdit::VLPreviewNewPage()
{
    VLPreviewPageChange(VLPreview->CurrentPageNumber());
}

void TfrmPhotoEdit::VLPreviewPageChange(int pageNum)
{
    if (!WindowActivated)
        return;
    QString text = QStringLiteral("페이지: %1 of %2").arg(pageNum).arg(VLPreview->GetPageCount());
    if (!PrintPaperText.isEmpty())
        text += QStringLiteral(" [") + PrintPaperText + u']';
    sbInform1->setText(text);
}
