/*
 * Implements the picture object of a label design on top of TVLGraphic's band and print machinery.
 * The size mode (OwnSize, KeepRatio, Stretch) governs each route that sets the box: SetBoundsRect
 * fits the asked rectangle, the mouse resize overrides adjust or refuse the dragged point, and
 * ResizeBy handles keyboard steps. Edit chains file choice, the PictureHost dialog, placement,
 * refitting and FinishEdit. Drawing, hit-testing and printing stretch m_picture over the object's
 * box. MakeWorkingCopy makes the album's scaled JPEG copy.
 */
#include "designlib/objects/image.h"

#include "designlib/objects/picturehost.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/core/savefile.h"
#include "platform/graphics/canvas.h"
#include "platform/imaging/limits.h"
#include "platform/ui/picturefiledialog.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace {

constexpr std::uint32_t kTextNotice = 5;
constexpr std::uint32_t kTextImage = 11;
constexpr std::uint32_t kTextProperties = 15;
// A keyboard resize in proportion never makes a picture smaller than this.
constexpr int kMinKeyboardSide = 11;

// The album offers the kinds its photo pages take.
QString albumFilter()
{
    return QStringLiteral(
        "All (*.gif *.jpg *.jpeg *.bmp *.ico);;CompuServe GIF Image (*.gif);;"
        "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)");
}

// Corner handles are 1, 3, 6 and 8, the same set the base ResizeDrag treats as corners. Edge
// handles are 2 and 7 (vertical) and 4 and 5 (horizontal).
bool isCorner(int handle)
{
    return handle == 1 || handle == 3 || handle == 6 || handle == 8;
}

} // namespace

TVLImage::TVLImage(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otImage);
    SetKindName(GetLanguageText(kTextImage));
    // Keeps the current brush colour but clears its style, so no fill is painted under the
    // picture.
    SetBrush({Brush().color, BrushStyle::Clear});
}

PictureHost *TVLImage::Host() const
{
    // Null when there is no designer or it is not a PictureHost, and each caller here checks for
    // that.
    return dynamic_cast<PictureHost *>(Designer());
}

void TVLImage::SetTransparent(bool on)
{
    if (on == m_transparent)
        return;
    m_transparent = on;
    MarkModified();
    StyleChanged();
}

void TVLImage::MarkModified()
{
    DesignHost *designer = Designer();
    // Only a designer that holds this object is flagged; for an object it does not hold, the
    // design's modified flag is left as it is.
    if (designer && designer->holdsObject(*this))
        designer->setModified(true);
}

DeviceRect TVLImage::PixelRect() const
{
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

// --- geometry ---

void TVLImage::SetBoundsRect(const DeviceRect &r)
{
    DeviceRect fitted = r;
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    // A picture without width or height has no proportions to keep.
    if (pw > 0 && ph > 0) {
        const std::int64_t askedW = static_cast<std::int64_t>(r.right) - r.left;
        const std::int64_t askedH = static_cast<std::int64_t>(r.bottom) - r.top;
        // OwnSize ignores the asked size and keeps only its top-left corner. At Zoom 50, a 400 by
        // 200 picture becomes 200 by 100, with at least one pixel per side.
        if (m_sizeMode == OwnSize) {
            fitted.right =
                SaturatedAdd(r.left, std::max(1, RoundToPixel(static_cast<Extended>(pw) * Zoom() / 100)));
            fitted.bottom =
                SaturatedAdd(r.top, std::max(1, RoundToPixel(static_cast<Extended>(ph) * Zoom() / 100)));
        } else if (m_sizeMode == KeepRatio) {
            // Tries the full asked height first; when the width that needs exceeds the asked
            // width, the width decides instead. Example: a 400 by 200 picture in a 300 by 300 box
            // gives w 600, which is too wide, so w becomes 300 and h becomes Trunc(200*300/400) =
            // 150.
            std::int64_t w = Trunc(static_cast<Extended>(pw) * askedH / ph);
            std::int64_t h = 0;
            if (askedW < w) {
                w = askedW;
                h = Trunc(static_cast<Extended>(ph) * askedW / pw);
            } else {
                h = askedH;
            }
            // A picture far narrower (or flatter) than the box would shrink
            // to no pixel and vanish but for its handles: it keeps one.
            if (askedW > 0 && askedH > 0) {
                w = std::max<std::int64_t>(w, 1);
                h = std::max<std::int64_t>(h, 1);
            }
            fitted.right = SaturatedAdd(r.left, w);
            fitted.bottom = SaturatedAdd(r.top, h);
        }
    }
    // Stretch, and any picture without width or height, passes the rectangle through unchanged.
    TVLGraphic::SetBoundsRect(fitted);
}

// Each pixel value goes through PixelsToMM, and the results become the object's millimetre bounds.
void TVLImage::doSetPixelBounds(const DeviceRect &r)
{
    // right and bottom carry the width and the height here.
    SetObjectBounds(PixelsToMM(r.left), PixelsToMM(r.top), PixelsToMM(r.right), PixelsToMM(r.bottom));
}

void TVLImage::FitToSheet()
{
    // Set before the base fit runs, so anything refitted during it sees Stretch.
    m_sizeMode = Stretch;
    TVLGraphic::FitToSheet();
}

// --- resizing ---

void TVLImage::BeginResize(int x, int y, int handle)
{
    // OwnSize never starts a resize, and its later ResizeDrag and EndResize calls fall through
    // without effect.
    if (m_sizeMode == KeepRatio || m_sizeMode == Stretch)
        TVLGraphic::BeginResize(x, y, handle);
}

bool TVLImage::ProportionalPoint(int &x, int &y) const
{
    const int handle = ResizeHandle();
    if (!isCorner(handle) || Width() == 0)
        return false;
    // The horizontal movement, as a fraction of the width, is applied to both sides. Example:
    // Width 200 and Height 100, with x moved by 50, give d 0.25, dx 50 and dy 25.
    const Extended d = static_cast<Extended>(x - m_dragStart.x()) / Width();
    const auto dx = Trunc(d * Width());
    const auto dy = Trunc(d * Height());
    x = SaturatedAdd(m_dragStart.x(), dx);
    // For handles 1 and 8, y moves in the same direction as x; for handles 3 and 6, it moves in
    // the opposite direction.
    y = handle == 1 || handle == 8 ? SaturatedAdd(m_dragStart.y(), dy) : SaturatedAdd(m_dragStart.y(), -dy);
    return true;
}

void TVLImage::ResizeDrag(int x, int y)
{
    // In KeepRatio the adjusted point replaces the mouse point, and an edge handle draws no band
    // at all.
    if (m_sizeMode == Stretch)
        TVLGraphic::ResizeDrag(x, y);
    else if (m_sizeMode == KeepRatio && ProportionalPoint(x, y))
        TVLGraphic::ResizeDrag(x, y);
}

void TVLImage::EndResize(int x, int y)
{
    // Adjusts the release point the same way ResizeDrag did, so the final rectangle follows the
    // proportional band.
    if (m_sizeMode == Stretch)
        TVLGraphic::EndResize(x, y);
    else if (m_sizeMode == KeepRatio && ProportionalPoint(x, y))
        TVLGraphic::EndResize(x, y);
}

bool TVLImage::ResizeBy(int dx, int dy)
{
    if (Locked())
        return false;
    if (m_sizeMode == Stretch)
        return TVLGraphic::ResizeBy(dx, dy);
    // OwnSize refuses, and so does a zero step. A step on both axes resizes freely even in
    // KeepRatio.
    if (m_sizeMode != KeepRatio || (dx == 0 && dy == 0))
        return false;
    if (dx != 0 && dy != 0)
        return TVLGraphic::ResizeBy(dx, dy);
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    int w = 0;
    int h = 0;
    if (dx != 0) {
        if (pw < 1)
            return false;
        w = SaturatedAdd(Width(), dx);
        if (w < kMinKeyboardSide)
            return false;
        // Example: for a 400 by 300 picture, width 200 plus dx 20 gives w 220 and h
        // Round(300*220/400) = 165. A result under 11 pixels is refused and nothing changes.
        h = std::max(1, RoundToPixel(static_cast<Extended>(ph) * w / pw));
    } else {
        if (ph < 1)
            return false;
        h = SaturatedAdd(Height(), dy);
        if (h < kMinKeyboardSide)
            return false;
        w = std::max(1, RoundToPixel(static_cast<Extended>(pw) * h / ph));
    }
    // Left and top stay as they are, in pixels and in millimetres.
    const int left = Left();
    const int top = Top();
    // Left and top were read before SetObjectBounds, so SetPixelBoundsRaw writes the same pixel
    // corner back with the new size.
    SetObjectBounds(ObjectLeftMM(), ObjectTopMM(), PixelsToMM(w), PixelsToMM(h));
    SetPixelBoundsRaw(left, top, w, h);
    return true;
}

// --- drawing ---

void TVLImage::Paint(Canvas &canvas)
{
    canvas.setPen(Pen().toCanvasPen());
    canvas.setBrush(Brush());
    if (m_picture.isEmpty())
        return;
    shapes::ClipToSheet(*this, canvas);
    const int p = Pen().width;
    const int e = p > 0 ? 1 : 0;
    // Inset by half the pen width, with one pixel added back when there is a pen. Example: pen 3
    // gives origin 1 and size Width-2.
    m_picture.draw(canvas, {p / 2, p / 2, Width() - p + e, Height() - p + e});
}

bool TVLImage::ShowsThroughAt(int x, int y) const
{
    // A pixel this faint is taken for the page behind it.
    constexpr int kFaintAlpha = 32;
    // A thin line of a clip art is still hit within this many pixels.
    constexpr int kReach = 2;
    // JPEG, damaged and empty pictures report no show-through, so they are hit over their whole
    // box.
    if (m_picture.isEmpty() || m_picture.kind() == PictureKind::Jpeg || m_picture.isDamaged())
        return false;
    const QImage pixels = m_picture.image();
    if (pixels.isNull() || !pixels.hasAlphaChannel())
        return false;
    const int p = Pen().width;
    const int e = p > 0 ? 1 : 0;
    const QRect box(Left() + p / 2, Top() + p / 2, Width() - p + e, Height() - p + e);
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    // The screen pixels around the point, as pixels of the picture, which
    // is stretched over the box (it may hold fewer or more pixels).
    const auto column = [&](int sx) {
        // Clamping maps points in the hit margin to the nearest edge pixel. With box width 100 and
        // picture width 1000, offset 10 reads column 100.
        const qint64 offset = std::clamp(sx - box.left(), 0, box.width() - 1);
        return static_cast<int>(offset * pixels.width() / box.width());
    };
    const auto row = [&](int sy) {
        const qint64 offset = std::clamp(sy - box.top(), 0, box.height() - 1);
        return static_cast<int>(offset * pixels.height() / box.height());
    };
    // A picture far larger than its box is sampled, not read whole, on
    // every move of the mouse.
    constexpr int kSamples = 32;
    const int left = column(x - kReach), right = column(x + kReach);
    const int top = row(y - kReach), bottom = row(y + kReach);
    // The reach spans five screen pixels. If those cover 400 picture columns, the step becomes 12,
    // so about 34 columns are read instead of 400.
    const int stepX = std::max(1, (right - left) / kSamples);
    const int stepY = std::max(1, (bottom - top) / kSamples);
    for (int iy = top; iy <= bottom; iy += stepY)
        for (int ix = left; ix <= right; ix += stepX)
            if (qAlpha(pixels.pixel(ix, iy)) >= kFaintAlpha)
                return false;
    return true;
}

void TVLImage::DrawToCanvas(Canvas &canvas, Extended scale)
{
    Extended originLeft = 0;
    Extended originTop = 0;
    // Positions are millimetres relative to the thumbnail origin, and each edge is scaled and
    // rounded on its own.
    shapes::ThumbnailOrigin(*this, originLeft, originTop);
    const Extended x1 = ObjectLeftMM() - originLeft;
    const Extended y1 = ObjectTopMM() - originTop;
    m_picture.draw(canvas, {RoundToPixel(scale * x1), RoundToPixel(scale * y1),
                            RoundToPixel(scale * (x1 + ObjectWidthMM())),
                            RoundToPixel(scale * (y1 + ObjectHeightMM()))});
}

void TVLImage::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                       Extended clipAdjustY)
{
    // Only the header is asked: the page decodes the picture next and
    // draws nothing of a damaged one.
    if (m_picture.headerSize().isEmpty())
        return;
    // Brush, pen, clip and print box come from BeginCellPrint. The picture is drawn in
    // millimetres, clipped to the cell.
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    if (!cell.canvas)
        return;
    cell.canvas->DrawClipped(m_picture, VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                             cell.box.Y2, cell.outer, cell.inner, false);
}

// --- editing ---

QString TVLImage::StartFolder() const
{
    const PictureHost *host = Host();
    if (!host)
        return {};
    // Clip-art is checked before calendar clip-art, and a plain photo gets no start folder.
    if (m_clipArt)
        return host->clipArtFolder();
    if (m_calendarClipArt)
        return host->calendarClipArtFolder();
    return {};
}

void TVLImage::PlaceIfUnplaced()
{
    if (Left() >= 0)
        return;
    const LabelShapeInfo s = LabelShape();
    SetObjectBounds(s.Left, s.Top, s.Width, s.Height);
}

void TVLImage::FinishEdit()
{
    if (DesignHost *designer = Designer())
        designer->updateHandlesOf(*this);
    MarkModified();
    if (PictureHost *host = Host())
        host->renderCurrentLabelImage();
}

bool TVLImage::Edit(EditAction action)
{
    switch (action) {
    case EditAction::Create:
        // Create succeeds only when a file is taken and the dialog, run as InPlace, is then
        // confirmed.
        return CreateFromFile() && RunDialog(EditAction::InPlace);
    case EditAction::Properties:
    case EditAction::InPlace:
        return RunDialog(action);
    case EditAction::EndInPlace:
        PlaceIfUnplaced();
        MarkModified();
        // EndInPlace forces KeepRatio before refitting, so the box is reduced to the picture's
        // proportions.
        m_sizeMode = KeepRatio;
        SetBoundsRect(PixelRect());
        FinishEdit();
        return true;
    }
    return false;
}

bool TVLImage::CreateFromFile()
{
    PictureHost *host = Host();
    PictureFileDialog::Request request;
    request.owner = host ? host->dialogOwner() : nullptr;
    request.startFolder = StartFolder();
    // Albums use their own filter and keep a working copy with no source name. Other designs load
    // the chosen file and remember its path.
    request.filter = AlbumRevision() ? albumFilter() : PictureFileDialog::pictureFilter();
    const QString fileName = PictureFileDialog::current().choose(request);
    if (fileName.isEmpty())
        return false;
    try {
        if (AlbumRevision())
            m_picture = MakeWorkingCopy(fileName, host ? host->privateTempFolder() : QString());
        else
            m_picture = Picture::load(fileName);
        m_sourceFile = AlbumRevision() ? QString() : fileName;
    } catch (const PictureLoadError &error) {
        // What the program would tell of any failed load; the object keeps
        // its picture and the new object is not made.
        if (DesignHost *designer = Designer())
            designer->reportEditFault({GetLanguageText(kTextNotice), error.message()});
        return false;
    }
    return true;
}

bool TVLImage::RunDialog(EditAction action)
{
    // Properties returns true on Cancel and when there is no host; Create and InPlace return false
    // in those cases.
    const bool keptOnCancel = action == EditAction::Properties;
    PictureHost *host = Host();
    if (!host)
        return keptOnCancel;
    PictureDialogValues values;
    values.caption = KindName() + GetLanguageText(kTextProperties);
    values.startFolder = StartFolder();
    values.picture = m_picture;
    values.sizeMode = m_sizeMode;
    if (!host->runPictureDialog(*this, values))
        return keptOnCancel;
    PlaceIfUnplaced();
    MarkModified();
    // The dialog's JPEG choices travel on its picture.
    m_picture = values.picture;
    // A picture changed in the dialog comes from the file chosen there.
    if (!values.sourceFile.isEmpty())
        m_sourceFile = AlbumRevision() ? QString() : values.sourceFile;
    StyleChanged();
    // The mode is stored before SetBoundsRect, so the refit uses the mode chosen in the dialog.
    m_sizeMode = values.sizeMode;
    SetBoundsRect(PixelRect());
    FinishEdit();
    return true;
}

bool TVLImage::doLoadPicture(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // Loads without refitting or marking the design modified. The mode becomes Stretch, and the
    // current box is left as it is.
    m_picture = Picture::load(fileName);
    m_sourceFile = fileName;
    m_sizeMode = Stretch;
    return true;
}

bool TVLImage::doLoadPictureAt(DeviceRect &r, const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    m_picture = Picture::load(fileName);
    m_sourceFile = fileName;
    if (Left() < 0) {
        PlaceIfUnplaced();
        StyleChanged();
    }
    MarkModified();
    SetBoundsRect(PixelRect());
    FinishEdit();
    // r reports the placed left and top together with the picture's own pixel width and height,
    // not the fitted size.
    r = {Left(), Top(), m_picture.width(), m_picture.height()};
    return true;
}

Picture TVLImage::MakeWorkingCopy(const QString &fileName, const QString &folder)
{
    const Picture source = Picture::load(fileName);
    const int w = source.width();
    const int h = source.height();
    // A picture without width or height has no proportions to scale by.
    if (w <= 0 || h <= 0)
        throw PictureLoadError(QStringLiteral("%1에 픽셀이 없습니다.").arg(fileName));
    // Example: a 1600 by 1200 picture gives height Round(1200*800/1600) = 600, with a minimum of
    // one row.
    const std::int64_t height =
        std::max<std::int64_t>(1, Round(static_cast<Extended>(h) * WorkingCopyWidth / w));
    if (height > imaging::kMaxSide)
        throw PictureLoadError(
            QStringLiteral("%1은(는) 높이에 비해 너무 좁아 쓸 수 없습니다.").arg(fileName));
    if (folder.isEmpty() || !QDir(folder).exists())
        throw PictureLoadError(QStringLiteral("그림의 사본을 둘 임시 폴더가 없습니다."));

    QImage copy(WorkingCopyWidth, static_cast<int>(height), QImage::Format_RGB32);
    // White fills the area under the picture, because the RGB32 JPEG copy holds no transparency.
    copy.fill(Qt::white);
    {
        QPainter painter(&copy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        source.draw(painter, copy.rect());
    }
    const QString target = QDir(folder).filePath(QStringLiteral("AddTempImage.jpg"));
    CheckedSaveFile file(target);
    QImageWriter writer(&file, "jpeg");
    // The copy is loaded back only after open, write and commit all succeed; any failure throws
    // PictureLoadError.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(copy) || !file.commit())
        throw PictureLoadError(QStringLiteral("그림의 사본을 %1에 쓸 수 없습니다.").arg(target));
    return Picture::load(target);
}
