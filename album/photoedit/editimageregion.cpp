// The album photo editor's area tools and outline styles, and the floating
// copy: dragged with the mouse, put down where it is dropped, or committed
// by a click outside the region.
#include "album/photoedit/editimage.h"

#include "appkit/common/messageboxes.h"
#include "platform/core/numbers.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/region.h"

#include <QMouseEvent>
#include <QScrollBar>

using imaging::Image;
using imaging::RegionMarkMode;

// Codes 5015 to 5019 index the mode table, so 5017 picks modes[2], Ellipse; SavedRegionTool keeps
// the choice for restoring after a drag, which sets the mode to None.
void TfrmEditImage::SetRegionTool(int code)
{
    static const RegionMarkMode modes[] = {RegionMarkMode::None, RegionMarkMode::Rectangle,
                                           RegionMarkMode::Ellipse, RegionMarkMode::RoundRect,
                                           RegionMarkMode::FreeHand};
    if (code >= 5015 && code <= 5019) {
        imgBase->setRegionMarkMode(modes[code - 5015]);
        SavedRegionTool = int(modes[code - 5015]);
        imgBase->viewport()->setCursor(Qt::CrossCursor);
        // Choosing no tool also drops the current region.
        if (code == 5015)
            ReleaseRegion();
    } else if (code == 5020) {
        // 5020 releases the region but keeps the current tool.
        ReleaseRegion();
        imgBase->forceRepaint();
        UpdateStatus();
    }
}

// 5022 gives frame type 2, 5023 gives 1 and 5024 gives 0; other codes change nothing.
void TfrmEditImage::SetRegionFrame(int code)
{
    if (code < 5022 || code > 5024)
        return;
    imgBase->setRegionFrameType(code == 5022 ? 2 : code == 5023 ? 1 : 0);
    // Saved so that a drop or commit can restore it after a drag has set the frame to 0.
    SavedRegionFrame = imgBase->regionFrameType();
}

// Pastes a floating copy into the picture at the region's bounds, drops the copy and frees the
// region; the saved frame and tool come back and the background copy is cleared whether or not a
// copy was floating.
void TfrmEditImage::CommitFloatingCopy()
{
    if (imgBase->hasFloater()) {
        const Image &picture = imgBase->picture();
        // Painting is held off until the region has been freed, so the intermediate picture is
        // never drawn.
        imgBase->setAutoRepaint(false);
        Image committed = picture;
        if (picture.hasRegion())
            committed = imaging::combine(picture, imaging::regionBounds(picture), imgBase->floater(), {0, 0});
        imgBase->dropFloater();
        setRegionPicture(imaging::freeRegion(committed));
        imgBase->setAutoRepaint(true);
    }
    imgBase->setRegionFrameType(SavedRegionFrame);
    if (imgBkGrnd->hasBitmap())
        imgBkGrnd->clear();
    imgBase->setRegionMarkMode(RegionMarkMode(SavedRegionTool));
}

// During a drag the mouse moves the copy, so syncing would undo them; without a copy or a region
// there is nothing to place.
void TfrmEditImage::SyncFloatingCopy(bool resized)
{
    // The floating copy's place is kept in view pixels before scrolling, so
    // scrolling moves it with the picture; a resize places it anew.
    if (!imgBase->hasFloater() || !imgBase->picture().hasRegion() || Dragging)
        return;
    const QRect place = floaterDisplayRect(imaging::regionBounds(imgBase->picture()));
    // A resize takes the whole recomputed rectangle; otherwise only the top-left moves and the
    // current size stays.
    if (resized)
        imgBase->setFloaterRect(place);
    else
        imgBase->setFloaterRect(QRect(place.topLeft(), imgBase->floaterRect().size()));
}

// In zoom mode the picture is drawn in dstRect; otherwise it is drawn at 1:1 in its own rectangle.
QRect TfrmEditImage::destination() const
{
    const Image &picture = imgBase->picture();
    return imgBase->paintSizeMode() == imaging::PaintSizeMode::Zoom ? imgBase->dstRect() : picture.rect();
}

// Scales a view point into picture pixels; at 200 % a 48 × 36 picture fills (0,0,96,72), and view
// (12,12) maps to (6,6). The 64-bit product keeps large pictures from overflowing, and callers
// check that the destination is not empty.
QPoint TfrmEditImage::imagePoint(QPoint view) const
{
    const QRect d = destination();
    const Image &picture = imgBase->picture();
    return {int(qint64(picture.width()) * (view.x() - d.left()) / d.width()),
            int(qint64(picture.height()) * (view.y() - d.top()) / d.height())};
}

// An imaging error while lifting the copy ends the selection and still consumes the press.
bool TfrmEditImage::mousePressed(QMouseEvent *event)
{
    try {
        return pressOnPicture(event);
    } catch (const imaging::ImagingError &e) {
        dragFailed(e);
        return true;
    }
}

// Only a left release ending a drag is consumed here; any other release goes on to the view.
bool TfrmEditImage::mouseReleased(QMouseEvent *event)
{
    if (!Dragging || event->button() != Qt::LeftButton) {
        // The view finishes its marking first.
        QMetaObject::invokeMethod(this, &TfrmEditImage::UpdateStatus, Qt::QueuedConnection);
        return false;
    }
    try {
        dropFloatingCopy();
    } catch (const imaging::ImagingError &e) {
        dragFailed(e);
    }
    // The status line is updated after a successful drop and after a failure.
    UpdateStatus();
    return true;
}

// Returns the editor to a picture without region or floating copy, whichever step failed.
void TfrmEditImage::dragFailed(const imaging::ImagingError &error)
{
    // The selection ends with the picture as it stands.
    Dragging = false;
    imgBase->dropFloater();
    if (imgBkGrnd->hasBitmap())
        imgBkGrnd->clear();
    setRegionPicture(imaging::freeRegion(imgBase->picture()));
    imgBase->setRegionFrameType(SavedRegionFrame);
    imgBase->setRegionMarkMode(RegionMarkMode(SavedRegionTool));
    // A failing drop can leave painting off, since dropFloatingCopy disables it before pasting.
    imgBase->setAutoRepaint(true);
    ShowErrorBox(this, "Error: " + error.text());
}

// A press inside the region lifts it as a floating copy and starts a drag; a press elsewhere
// commits any copy and lets the view start a new region.
bool TfrmEditImage::pressOnPicture(QMouseEvent *event)
{
    const Image &picture = imgBase->picture();
    const QRect d = destination();
    // Presses other than the left button, and presses with no picture or an empty destination, are
    // left to the view.
    if (event->button() != Qt::LeftButton || !imgBase->hasBitmap() || d.width() == 0 || d.height() == 0)
        return false;
    // Positions are view pixels before scrolling, where the zoom places the picture.
    const QPoint scroll(imgBase->horizontalScrollBar()->value(), imgBase->verticalScrollBar()->value());
    const QPoint view = event->position().toPoint() + scroll;
    const double sx = double(d.width()) / picture.width(), sy = double(d.height()) / picture.height();
    // The same scaling as imagePoint, truncated: at 200 % with the picture at 0,0, view (12,12)
    // becomes picture (6,6).
    const QPoint at(int(Trunc(view.x() / sx - d.left() / sx)), int(Trunc(view.y() / sy - d.top() / sy)));
    if (!picture.hasRegion() || !picture.region()->contains(at)) {
        // The marking tool then starts a new region from this press.
        CommitFloatingCopy();
        return false;
    }
    // While dragging, the outline is hidden and marking is off; the saved values are restored on
    // drop, commit or failure.
    SavedRegionFrame = imgBase->regionFrameType();
    imgBase->setRegionFrameType(0);
    SavedRegionTool = int(imgBase->regionMarkMode());
    imgBase->setRegionMarkMode(RegionMarkMode::None);
    // Only the first lift makes a copy, placed at the region's bounds scaled to the view: region
    // (4,4,10,8) at 200 % becomes (8,8,20,16). Later lifts reuse the existing copy.
    if (!imgBase->hasFloater()) {
        const QRect r = imaging::regionBounds(picture);
        imgBase->setFloater(imaging::floatingCopy(picture),
                            QRect(int(Round(sx * r.left() + d.left())), int(Round(sy * r.top() + d.top())),
                                  int(Round(sx * r.width())), int(Round(sy * r.height()))));
    }
    // Later moves are measured from this point.
    DragPoint = view;
    imgBase->setFloaterVisible(true);
    // The picture under the lifted copy is the one before it was pasted.
    if (imgBkGrnd->hasBitmap())
        setRegionPicture(
            imaging::combine(imgBase->picture(), imgBase->picture().rect(), imgBkGrnd->picture(), {0, 0}));
    Dragging = true;
    return true;
}

// While dragging, the copy moves by the distance since the last event, e.g. from (12,12) to
// (32,12) moves it 20 view pixels right; otherwise the cursor shows whether a press would lift the
// region.
bool TfrmEditImage::mouseMoved(QMouseEvent *event)
{
    const QPoint scroll(imgBase->horizontalScrollBar()->value(), imgBase->verticalScrollBar()->value());
    const QPoint view = event->position().toPoint() + scroll;
    if (Dragging) {
        imgBase->setFloaterRect(imgBase->floaterRect().translated(view - DragPoint));
        DragPoint = view;
        return true;
    }
    const Image &picture = imgBase->picture();
    const QRect d = destination();
    // The cursor is only set when imagePoint can divide by a non-empty destination.
    if (imgBase->hasBitmap() && d.width() > 0 && d.height() > 0) {
        const bool inside = picture.hasRegion() && picture.region()->contains(imagePoint(view));
        imgBase->viewport()->setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return false;
}

// Converts the copy's view position back to picture pixels and moves the region there; a copy at
// (48,10) in view at 200 % lands at (24,5), a shift of (20,1) from (4,4).
void TfrmEditImage::dropFloatingCopy()
{
    const QRect d = destination();
    Image picture = imgBase->picture();
    const QRect old = imaging::regionBounds(picture);
    const int nx = int(qint64(imgBase->floaterRect().left() - d.left()) * picture.width() / d.width());
    const int ny = int(qint64(imgBase->floaterRect().top() - d.top()) * picture.height() / d.height());
    picture = imaging::shiftRegion(picture, {nx - old.left(), ny - old.top()});
    const QRect moved = imaging::regionBounds(picture);
    imgBase->setAutoRepaint(false);
    // imgTemp holds the picture with the copy pasted at the new bounds, and a copy taken from it
    // becomes the new floating copy.
    imgTemp->setPicture(imaging::combine(picture, moved, imgBase->floater(), {0, 0}));
    imgBase->setFloaterVisible(false);
    imgBase->setFloater(imaging::floatingCopy(imgTemp->picture()), floaterDisplayRect(moved));
    imgBase->setFloaterVisible(true);
    imgBase->setRegionFrameType(SavedRegionFrame);
    imgBase->setRegionMarkMode(RegionMarkMode(SavedRegionTool));
    Dragging = false;
    // A region dropped wholly off the picture is gone.
    if (!(moved & picture.rect()).isEmpty()) {
        // The picture before pasting is kept so the next lift restores what lay under the copy.
        imgBkGrnd->setPicture(picture);
        setRegionPicture(imaging::combine(picture, moved, imgBase->floater(), {0, 0}));
    } else {
        if (imgBkGrnd->hasBitmap())
            imgBkGrnd->clear();
        setRegionPicture(imaging::freeRegion(picture));
        imgBase->dropFloater();
    }
    // The copy is kept for a later lift but hidden, since its pixels are already in the picture.
    imgBase->setFloaterVisible(false);
    imgBase->setAutoRepaint(true);
}
