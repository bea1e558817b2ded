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

bool isGif(const TVLGraphic *g)
{
    const auto *image = dynamic_cast<const TVLImage *>(g);
    return image && image->GetPicture().kind() == PictureKind::Gif;
}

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

void setChecked(QAction *a, bool on)
{
    if (a && a->isChecked() != on)
        a->setChecked(on);
}

void setPressed(QToolButton *b, bool on)
{
    if (b && b->isChecked() != on)
        b->setChecked(on);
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
    property->setEnabled(Action(QStringLiteral("EditPropertyCmd"))->isEnabled());
    connect(Action(QStringLiteral("EditPropertyCmd")), &QAction::enabledChanged, property,
            &QAction::setEnabled);
    connect(pmObject, &QMenu::aboutToShow, this, &TfrmPhotoEdit::PMObjectPopup);
    VLDesigner->SetPopupObject(pmObject);
}

void TfrmPhotoEdit::addObjectAlignMenu()
{
    QMenu *align = pmObject->addMenu(QStringLiteral("개체 정렬"));
    static const std::pair<const char *, int> alignItems[] = {
        {"수평 왼쪽", 11}, {"수평 가운데", 12}, {"수평 오른쪽", 13}, {"수평균등", 14},
        {"수직위쪽", 21},  {"수직 가운데", 22}, {"수직 아래쪽", 23}, {"수직 균등", 24}};
    for (const auto &[text, code] : alignItems) {
        QAction *a = align->addAction(QString::fromUtf8(text));
        a->setProperty("Tag", code);
        connect(a, &QAction::triggered, this, [this, a] { tbObjHorzLeftClick(a); });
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
    enableAction(Action(QStringLiteral("EditPasteCmd")), true);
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

void TfrmPhotoEdit::enableActions(std::initializer_list<const char *> names, bool on)
{
    for (const char *name : names)
        enableAction(Action(QLatin1String(name)), on);
}

void TfrmPhotoEdit::enableToolButtons(std::initializer_list<const char *> names, bool on)
{
    // Buttons that carry an action follow the action instead.
    for (const char *name : names)
        if (QToolButton *b = tool(name); b && !b->defaultAction() && b->isEnabled() != on)
            b->setEnabled(on);
}

void TfrmPhotoEdit::VLDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count)
{
    TVLGraphic *first = objects.isEmpty() ? nullptr : objects.first().Object();
    // Read before anything changes: the font tools are only switched when
    // their state is to change.
    const bool fontToolsOn = Action(QStringLiteral("FontCmd"))->isEnabled();
    if (count >= 1 && first)
        showObjectSelection(objects, count, first, fontToolsOn);
    else
        showEmptySelection(objects, count, fontToolsOn);
}

void TfrmPhotoEdit::showObjectSelection(const QList<DesignItem> &objects, int count, TVLGraphic *first,
                                        bool fontToolsOn)
{
    const TObjectType kind = first->ObjectType();
    enableObjectCommands(objects, count, first);
    enableColourTargets(kind);
    auto *label = dynamic_cast<TVLCustomLabel *>(first);
    if (label && (kind == TObjectType::otLabel || kind == TObjectType::otWordArt))
        showLabelFont(label, kind, fontToolsOn);
    enableActions({"ObjBindCmd"}, count >= 2);
    enableActions({"ObjReleaseCmd"}, false);
    const bool outline = kind == TObjectType::otLabel || kind == TObjectType::otData ||
                         kind == TObjectType::otFxLabel || kind == TObjectType::otDF;
    SetControlEnabled(tool("tbOutLine"), outline);
}

void TfrmPhotoEdit::enableObjectCommands(const QList<DesignItem> &objects, int count, TVLGraphic *first)
{
    const TObjectType kind = first->ObjectType();
    enableActions({"EditInsertSymbolCmd"}, false);
    enableActions({"EditCutCmd", "EditCopyCmd", "EditDeleteCmd", "BringToFrontCmd", "SendToBackCmd",
                   "EditPropertyCmd", "ObjLockCmd"},
                  true);
    enableToolButtons({"tbObjAdjustCenter", "tbObjSameLabel"}, true);
    setChecked(Action(QStringLiteral("ObjLockCmd")), first->Locked());
    bool someImage = false;
    for (const DesignItem &item : objects)
        someImage = someImage || dynamic_cast<TVLImage *>(item.Object());
    enableActions({"ImageSaveFileCmd", "ImageRotateCmd", "ImageShearCmd", "ImageSizeCmd", "ImageLightCmd",
                   "ImageInsertFrameCmd"},
                  someImage);
    EnableImageActions(kind == TObjectType::otClipArt || (kind == TObjectType::otImage && !isGif(first)));
    EnableAlignButtons(count);
}

void TfrmPhotoEdit::enableColourTargets(TObjectType kind)
{
    for (QWidget *w : std::initializer_list<QWidget *>{radFont, radFill, radLine, radTran})
        SetControlEnabled(w, false);
    if (kind == TObjectType::otLabel) {
        SetControlEnabled(radFill, true);
        SetControlEnabled(radTran, true);
    } else if (kind == TObjectType::otLine) {
        SetControlEnabled(radLine, true);
    } else if (kind == TObjectType::otRect || kind == TObjectType::otEllipse) {
        SetControlEnabled(radFill, true);
        SetControlEnabled(radTran, true);
        SetControlEnabled(radLine, true);
    }
}

void TfrmPhotoEdit::showLabelFont(TVLCustomLabel *label, TObjectType kind, bool fontToolsOn)
{
    m_showingFont = true;
    if (CBFontName->currentFont().family() != label->GetFontName())
        CBFontName->setCurrentFont(QFont(label->GetFontName()));
    if (CBFontSize->currentText() != QString::number(label->GetFontSize()))
        CBFontSize->setCurrentText(QString::number(label->GetFontSize()));
    m_showingFont = false;
    setPressed(tool("tbBold"), label->GetFontStyle() & FontBold);
    setPressed(tool("tbItalic"), label->GetFontStyle() & FontItalic);
    setPressed(tool("tbUnderLine"), label->GetFontStyle() & FontUnderline);
    if (!fontToolsOn) {
        EnableFontActions(true);
        enableActions({"FontCmd", "FontAttribCmd", "AutoSizeCmd"}, true);
        if (kind == TObjectType::otWordArt)
            enableActions({"AutoSizeCmd"}, false);
        SetControlEnabled(CBFontName, true);
        SetControlEnabled(CBFontSize, true);
    }
    if (kind == TObjectType::otLabel) {
        EnableFontActions(true);
        showLabelAlignment(*label);
    }
    SetControlEnabled(radFont, true);
    enableActions({"EditInsertSymbolCmd"}, true);
}

void TfrmPhotoEdit::showLabelAlignment(const TVLCustomLabel &label)
{
    const auto check = [this](const char *name, bool on) { setChecked(Action(QLatin1String(name)), on); };
    const TAlignment a = label.Alignment();
    const TTextLayout l = label.Layout();
    check("FontHArLeftCmd", a == TAlignment::taLeftJustify);
    check("FontHArRightCmd", a == TAlignment::taRightJustify);
    check("FontHArCenterCmd", a == TAlignment::taCenter);
    check("FontVArTopCmd", l == TTextLayout::tlTop);
    check("FontVArCenterCmd", l == TTextLayout::tlCenter);
    check("FontVArBottomCmd", l == TTextLayout::tlBottom);
    enableActions({"AlignmentLeftCmd", "AlignmentCenterCmd", "AlignmentRightCmd", "AlignTopCmd",
                   "AlignCenterCmd", "AlignBottomCmd", "FontLineGapIncreseCmd", "FontLineGapReduceCmd"},
                  true);
    check("AlignmentLeftCmd", a == TAlignment::taLeftJustify);
    check("AlignmentCenterCmd", a == TAlignment::taCenter);
    check("AlignmentRightCmd", a == TAlignment::taRightJustify);
    check("AlignTopCmd", l == TTextLayout::tlTop);
    check("AlignCenterCmd", l == TTextLayout::tlCenter);
    check("AlignBottomCmd", l == TTextLayout::tlBottom);
    check("AutoSizeCmd", label.AutoSize());
}

void TfrmPhotoEdit::showEmptySelection(const QList<DesignItem> &objects, int count, bool fontToolsOn)
{
    enableActions({"EditInsertSymbolCmd"}, false);
    if (fontToolsOn) {
        EnableFontActions(false);
        enableActions({"FontCmd", "FontAttribCmd", "AlignmentLeftCmd", "AlignmentCenterCmd",
                       "AlignmentRightCmd", "AlignTopCmd", "AlignCenterCmd", "AlignBottomCmd",
                       "FontLineGapIncreseCmd", "FontLineGapReduceCmd", "AutoSizeCmd"},
                      false);
        SetControlEnabled(CBFontName, false);
        SetControlEnabled(CBFontSize, false);
    }
    // The outline button has nothing to outline either.
    SetControlEnabled(tool("tbOutLine"), false);
    for (QWidget *w : std::initializer_list<QWidget *>{radFont, radFill, radLine, radTran})
        SetControlEnabled(w, false);
    enableActions({"BringToFrontCmd", "SendToBackCmd", "EditPropertyCmd", "ObjLockCmd"}, false);
    enableToolButtons({"tbObjAdjustCenter", "tbObjSameLabel"}, false);
    EnableAlignButtons(0);
    vlPrvLabel->update();
    enableActions({"ObjBindCmd"}, count >= 2);
    enableActions({"ObjReleaseCmd"}, count == 1 && !objects.isEmpty() && objects.first().IsGroup());
}

void TfrmPhotoEdit::PMObjectPopup()
{
    const QList<DesignItem> &selection = VLDesigner->Model().Selection();
    QAction *property = menuItem(pmObject, "pmProperty");
    QAction *editText = menuItem(pmObject, "U1");
    QAction *imageEdit = menuItem(pmObject, "mnImageEdit");
    QAction *sameLabel = menuItem(pmObject, "mnSameLabel");
    QAction *adjustCenter = menuItem(pmObject, "mnAdjustCenter");
    property->setText(QStringLiteral("등록정보(&G)..."));
    if (selection.size() == 1 && selection.first().IsObject()) {
        const TVLGraphic *object = selection.first().Object();
        const TObjectType kind = object->ObjectType();
        property->setText(SelectedObjectKindName() + QStringLiteral(" ") + QStringLiteral("등록정보(&G)..."));
        editText->setVisible(kind == TObjectType::otLabel);
        const bool picture = kind == TObjectType::otImage || kind == TObjectType::otClipArt;
        imageEdit->setVisible(picture);
        imageEdit->setEnabled(picture);
        imageEdit->setToolTip(QStringLiteral("이미지 편집"));
        sameLabel->setVisible(true);
        if (picture && kind == TObjectType::otImage && isGif(object)) {
            imageEdit->setEnabled(false);
            imageEdit->setToolTip(QStringLiteral("GIF이미지 편집은 라이센스 문제 때문에 지원하지 않습니다."));
        }
    } else {
        editText->setVisible(false);
        imageEdit->setVisible(false);
    }
    sameLabel->setVisible(!selection.isEmpty());
    adjustCenter->setVisible(!selection.isEmpty());
    menuItem(pmObject, "MenuItem21")->setEnabled(selection.size() >= 2);
}

void TfrmPhotoEdit::PMDesignerPopup()
{
    const QList<DesignItem> &selection = VLDesigner->Model().Selection();
    menuItem(pmDesigner, "mnSaveClip")->setEnabled(selection.size() == 1 && selection.first().IsObject());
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
