// The designer's events, the drawing tools and the zoom buttons.
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/textlabel.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/papersettings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// The drawing tools by their Tag.
const std::pair<int, TObjectType> kTools[] = {
    {80, TObjectType::otNone},    {82, TObjectType::otLabel},    {86, TObjectType::otLine},
    {87, TObjectType::otArrow},   {88, TObjectType::otRect},     {89, TObjectType::otRoundRect},
    {90, TObjectType::otEllipse}, {92, TObjectType::otGradRect}, {93, TObjectType::otWordArt},
    {94, TObjectType::otClipArt}, {137, TObjectType::otImage},
};

// Gives the action whose check mark stands for each drawing tool; types with no action here
// (arrow, rounded rectangle and any other) give null, and the caller then leaves the checked
// action as it is.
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

// The designer's next zoom step: out 30 down to 70, then 40; in 30 up to
// 370, then 400.
int zoomOutFrom(int zoom)
{
    // From 100 the steps are 70, then 40, and 40 stays at 40; a zoom of 55 also lands on 40.
    return zoom > 70 ? zoom - 30 : 40;
}

int zoomInFrom(int zoom)
{
    // From 100 the steps are 130, 160, … 370, then 400; a zoom of 380 also gives 400, and 400
    // stays.
    return zoom < 370 ? zoom + 30 : 400;
}

// Ignores the current zoom, so the actual-size button always sets the designer to 100.
int actualSize(int)
{
    return 100;
}

// Why the clip-art tool found no folder in the place the settings name.
QString missingClipArtText(int gubun)
{
    // Only settings 1 and 3 have an explanation; any other value gives an empty string, which
    // DrawToolSelected takes to mean that no box is shown.
    if (gubun == 1)
        return QStringLiteral("클립아트경로가 CD-ROM으로 설정되어 있습니다.\r\n유효한 CD-ROM 경로가 아니거나 "
                              "해당드라이브에 벨모라 CD가 들어있지 않습니다.\r\n클립아트경로를 변경하시려면 "
                              "'파일'->'클립아트경로 설정'을 사용하여 변경 하십시요.");
    if (gubun == 3)
        return QStringLiteral(
            "클립아트경로가 임의위치지정으로 설정되어 있습니다.\r\n임의지정된 클립아트경로가 "
            "삭제되거나 변경되어 찾을 수 없습니다.\r\n클립아트경로를 변경하시려면 "
            "'파일'->'클립아트경로 설정'을 사용하여 변경 하십시요.");
    return {};
}

} // namespace

// The resize is queued, so VLDesignerResize runs only once control is back in the event loop;
// every event is still passed on to the base filter and never consumed here.
bool TfrmPhotoEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The designer lays its client area out in its own resize first.
    if (watched == VLDesigner && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &TfrmPhotoEdit::VLDesignerResize, Qt::QueuedConnection);
    if (watched == this && event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPhotoEdit::reapplySheet()
{
    // The start-position preview may show a paper the user only clicked;
    // the design keeps its own and is only centred again.
    TVLDesignerModel &m = VLDesigner->Model();
    // Papers are compared by LabelName only: equal names re-apply the panel's sheet, any
    // difference just re-centres the design's own sheet.
    if (PaperChoice().shtPre->SheetInfo().LabelName == m.SheetInfo().LabelName)
        PaperChoice().ApplySheetToDesigner();
    else
        m.CentreSheet();
}

void TfrmPhotoEdit::VLDesignerResize()
{
    // Scroll positions go back to 0 before the sheet is laid out again, so the layout does not
    // start from an old offset.
    for (QScrollBar *bar : {VLDesigner->horizontalScrollBar(), VLDesigner->verticalScrollBar()})
        if (bar->isVisible())
            bar->setValue(0);
    TVLDesignerModel &m = VLDesigner->Model();
    // A hidden sheet ends the handler here, before Zooming is cleared.
    if (!m.Sheet().Visible())
        return;
    // Read before the sheet is re-applied: objects move with the sheet only when the orientation
    // is not being turned.
    const bool turning = PaperChoice().OrientationChanging();
    // While a file is opening, only a resize caused by a zoom re-applies the sheet; Zooming is
    // cleared on both paths.
    if (FileCommands().OpeningFile()) {
        if (Zooming) {
            PaperChoice().chkSheet->setChecked(m.Orientation == 1);
            reapplySheet();
            if (!turning)
                m.ShiftObjectsWithSheet();
        }
        Zooming = false;
        return;
    }
    if (Zooming)
        PaperChoice().chkSheet->setChecked(m.Orientation == 1);
    reapplySheet();
    if (!turning)
        m.ShiftObjectsWithSheet();
    reapplySheet();
    Zooming = false;
}

// Without a design on paper the drop is refused with a notice; unsupported files are ignored
// silently, and the picture is placed at the drop point in viewport coordinates.
void TfrmPhotoEdit::VLDesignerDropFiles(const QString &fileName)
{
    if (!FileCommands().HasDesignOnPaper()) {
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

void TfrmPhotoEdit::VLDesignerChangeClipboard()
{
    Action(QStringLiteral("EditPasteCmd"))->setEnabled(FileCommands().HasDesignOnPaper());
}

// The load itself should not count as an edit, so the modified flag is cleared; a design that
// names a data file gets a notice instead and keeps its flag.
void TfrmPhotoEdit::VLDesignerAfterLoadFromFile()
{
    TVLDesignerModel &m = VLDesigner->Model();
    if (!m.DataSourceInfo.DataFileName.isEmpty())
        ShowInfoBox(this, QStringLiteral("자료파일을 사용할 수 없습니다."));
    else
        m.SetModified(false);
}

void TfrmPhotoEdit::VLDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count)
{
    EditPanel().ShowSelection(objects, count);
    // False when the count is zero, the list is empty or the first item holds no object; then the
    // paper's label preview is repainted.
    const bool someObject = count >= 1 && !objects.isEmpty() && objects.first().Object();
    if (!someObject)
        PaperSettings().vlPrvLabel->update();
}

void TfrmPhotoEdit::VLDesignerAfterUndoInfoChange(int count)
{
    Action(QStringLiteral("EditCancelCmd"))->setEnabled(count > 0);
}

void TfrmPhotoEdit::VLDesignerAfterDrawObjectTypeChange(TObjectType objectType)
{
    // With the flag off, DrawToolSelected does not set the model's type again from the action's
    // Tag; the rest of it still runs, and a type with no action skips the call.
    m_toolSyncEnabled = false;
    if (const char *name = toolActionOf(objectType))
        DrawToolSelected(Action(QLatin1String(name)));
    m_toolSyncEnabled = true;
}

void TfrmPhotoEdit::DrawToolSelected(QObject *sender)
{
    TVLDesignerModel &m = VLDesigner->Model();
    if (!m.ReadOnly && VLDesigner->isVisible())
        VLDesigner->setFocus();
    QAction *selectTool = Action(QStringLiteral("VLNoSelectCmd"));
    // A null sender reads as Tag 0, which matches no entry in kTools, so the model's type stays as
    // it is.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    // Tag 94 is the clip-art tool: it is taken only when a folder setting exists and its path is
    // found; otherwise the selection tool is checked again.
    if (m_toolSyncEnabled && tag == 94) {
        if (m_clipArt.Gubun == 0) {
            ShowInfo(
                QStringLiteral("클립아트경로가 지정되지 않았습니다.\r\n클립아트를 사용하기 위해서는 먼저 "
                               "클립아트 경로를 설정하여야 합니다."));
            // After the settings dialog a folder setting is checked again, and the clip-art tool
            // is taken only when one was chosen.
            ShowSettingsDialog(2);
            if (m_clipArt.Gubun != 0)
                m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
            else
                selectTool->setChecked(true);
        } else if (!m_clipArt.Path.isEmpty() && QDir(m_clipArt.Path).exists()) {
            m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
        } else {
            if (const QString why = missingClipArtText(m_clipArt.Gubun); !why.isEmpty())
                ShowInfoBox(this, why);
            selectTool->setChecked(true);
        }
    } else if (m_toolSyncEnabled) {
        // There is no break, but each tag appears once in kTools, so at most one type is set.
        for (const auto &[toolTag, kind] : kTools)
            if (toolTag == tag)
                m.SetDrawObjectTypeQuietly(kind);
    }
    // Any type other than none puts an object in at once, at the place the model gives for that
    // tool.
    const TObjectType kind = m.DrawObjectType();
    if (kind == TObjectType::otNone)
        return;
    // 5 pixels below the shape's top edge as the view shows it.
    const QRect place = m.ToolInsertRect(kind, m.Sheet().PaintBoxBounds().top() - m.ScrollPosition().y() + 5);
    InsertDrawObject(place.left(), place.top(), place.right(), place.bottom());
}

void TfrmPhotoEdit::InsertDrawObject(int left, int top, int right, int bottom)
{
    TVLDesignerModel &m = VLDesigner->Model();
    const TObjectType kind = m.DrawObjectType();
    TVLGraphic *object = m.AddNewObject(kind, DeviceRect{left, top, right, bottom});
    // A new label gets a fixed size with word wrap, fresh handles, and opens for editing in place;
    // a null object skips all of this.
    if (kind == TObjectType::otLabel && object) {
        if (auto *label = dynamic_cast<TVLCustomLabel *>(object)) {
            label->SetAutoSize(false);
            label->SetWordWrap(true);
        }
        m.UpdateHandlesOf(object);
        object->Edit(EditAction::InPlace);
    }
    // In single-draw mode the tool returns to selection after one object, and the cursor and the
    // checked action follow.
    if (m.SingleDrawMode && kind != TObjectType::otNone) {
        m.SetDrawObjectTypeQuietly(TObjectType::otNone);
        VLDesigner->unsetCursor();
        Action(QStringLiteral("VLNoSelectCmd"))->setChecked(true);
    }
}

void TfrmPhotoEdit::zoomDesigner(int (*next)(int))
{
    // Tells VLDesignerResize that the coming resize comes from a zoom; that handler clears it
    // again.
    Zooming = true;
    for (QScrollBar *bar : {VLDesigner->horizontalScrollBar(), VLDesigner->verticalScrollBar()})
        if (bar->value() > 0)
            bar->setValue(0);
    TVLDesignerModel &m = VLDesigner->Model();
    // The step function gets the current zoom and returns the new one, e.g. zoomInFrom turns 100
    // into 130.
    m.SetZoom(next(m.Zoom()));
    reapplySheet();
}

void TfrmPhotoEdit::btnZoomOutClick()
{
    // On the tbDsp2 page the buttons zoom the print preview; on any other page they zoom the
    // designer.
    if (pgDsp->currentWidget() == tbDsp2)
        PrintPanel().VLPreview->ZoomOut();
    else
        zoomDesigner(zoomOutFrom);
}

void TfrmPhotoEdit::btnZoomInClick()
{
    if (pgDsp->currentWidget() == tbDsp2)
        PrintPanel().VLPreview->ZoomIn();
    else
        zoomDesigner(zoomInFrom);
}

void TfrmPhotoEdit::btnZoomRealClick()
{
    if (pgDsp->currentWidget() == tbDsp2)
        PrintPanel().VLPreview->ZoomToFit();
    else
        zoomDesigner(actualSize);
}

void TfrmPhotoEdit::FormActivate()
{
    PrintPanel().WindowActivated();
}
