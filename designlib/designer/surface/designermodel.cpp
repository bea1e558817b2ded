/*
 * Holds the design's state (zoom, ruler unit, screen DPI, scroll position, client size, the label
 * sheet and the owned objects) and turns changes to it into the signals the view listens to. Every
 * pixel conversion goes through the current unit, DPI and zoom, so the setters for these recompute
 * object bounds, grab handles and, where needed, the sheet region before emitting contentChanged
 * and repaintRequested. The view origin places the sheet centred in the client area without
 * changing any millimetre value. The sheet region, the shape minus its hole in scrolled view
 * pixels, is what the view clips objects to. Objects are owned in paint order, bottom-most first,
 * and each gets a key when added.
 */
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "designlib/designer/surface/sheetpicture.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/measures.h"
#include "platform/graphics/canvas.h"

#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

constexpr std::uint32_t kTextDefaultFont = 1;

} // namespace

TVLDesignerModel::TVLDesignerModel(QObject *parent, DesignerRevision revision, LabelFolder folder)
    : QObject(parent), m_revision(revision), m_screenDpi(VLPScreenPixelsPerInch()),
      m_sheet(std::make_unique<TVLSheet>(*this)), m_gestures(std::make_unique<GestureController>(*this))
{
    // The designer font defaults to size 10, with its name taken from the language text table.
    m_designerFont.name = GetLanguageText(kTextDefaultFont);
    m_designerFont.size = 10;
    // Sheet bounds are computed first so that anything reading them during construction sees valid
    // values.
    m_sheet->UpdateBounds();
    // A folder of this designer alone: the album runs many designers at
    // once, and each keeps its labels' files apart from the others'.
    const QString processFolder = folder == LabelFolder::Own ? designLibState().TempFolder() : QString();
    if (!processFolder.isEmpty()) {
        // The QTemporaryDir lives as long as the model and, removing itself by default, goes with
        // it.
        m_labelFolder = std::make_unique<QTemporaryDir>(processFolder + QStringLiteral("designer-XXXXXX"));
        if (m_labelFolder->isValid())
            TempDir = m_labelFolder->path() + QLatin1Char('/');
    }
    // At this point the sheet info is still the default one; if that entry cannot be parsed,
    // nothing is applied to the sheet.
    SelectMixLabel(1);
    // Each revision reads and writes its own version until a stream says
    // otherwise: 303 for the photo-sheet designer, 400 for the album's.
    designLibState().ReadVersion = static_cast<std::uint16_t>(revision);
}

TVLDesignerModel::~TVLDesignerModel() = default;

std::int32_t TVLDesignerModel::UnitsToPixels(Extended x) const
{
    return ::UnitsToPixels(x, m_rulerUnit, m_screenDpi, m_zoom);
}

Extended TVLDesignerModel::PixelsToUnits(std::int32_t n) const
{
    return ::PixelsToUnits(n, m_rulerUnit, m_screenDpi, m_zoom);
}

// Millimetres are first converted to the ruler unit, then to pixels at the current zoom and DPI.
std::int32_t TVLDesignerModel::mmToPixels(Extended mm) const
{
    return UnitsToPixels(MMToUnits(mm, m_rulerUnit));
}

Extended TVLDesignerModel::FrameWidthUnits() const
{
    // Converted at zoom 100 rather than at the current zoom, so the frame's size in units does not
    // change when zooming.
    return ::PixelsToUnits(m_frameSize.width(), m_rulerUnit, m_screenDpi, 100);
}

Extended TVLDesignerModel::FrameHeightUnits() const
{
    return ::PixelsToUnits(m_frameSize.height(), m_rulerUnit, m_screenDpi, 100);
}

bool TVLDesignerModel::relayViewOrigin()
{
    // The shape shows where centring it in the client area at this zoom
    // would put it, while its millimetres, and the objects', stay: a zoom
    // or a resized window changes the picture of the design, never the
    // design.
    const auto origin = [this](Extended at, Extended length, int client) {
        // Worked example, at 4 pixels per unit: a 400-pixel client is 100 units, so a 60-unit
        // sheet is centred 20 units in, and a sheet at left 5 gives origin 20 minus 80, that is
        // -60. A sheet wider than the client clamps to 0 and starts at the view's left edge.
        Extended centred = (PixelsToUnits(client) - length) / 2;
        if (centred < 0)
            centred = 0;
        return UnitsToPixels(at) - UnitsToPixels(centred);
    };
    const QPoint o(origin(m_sheet->GetLeft(), m_sheet->GetWidth(), m_clientSize.width()),
                   origin(m_sheet->GetTop(), m_sheet->GetHeight(), m_clientSize.height()));
    // An unchanged origin emits nothing, so repeating the same client size costs no repaint.
    if (o == m_viewOrigin)
        return false;
    m_viewOrigin = o;
    // Every object's bounds, the handles and the region depend on the origin, so all are refreshed
    // before the signals go out.
    for (const auto &object : m_objects)
        object->UpdateBounds();
    RepositionHandles();
    UpdateSheetRegion();
    emit contentChanged();
    emit repaintRequested();
    return true;
}

void TVLDesignerModel::SetClientSize(const QSize &size)
{
    m_clientSize = size;
    relayViewOrigin();
}

void TVLDesignerModel::SetCentringFrame(const QSize &size)
{
    // Both the frame and the client size take this size; the sheet is centred first, which may
    // shift the objects, and the origin is derived after that.
    m_frameSize = size;
    m_clientSize = size;
    CentreSheet();
    relayViewOrigin();
}

void TVLDesignerModel::SetZoom(int value)
{
    if (value == m_zoom)
        return;
    m_zoom = value;
    // Rulers receive the new zoom before any bounds are recomputed.
    emit zoomChanged(value);
    relayViewOrigin();
    m_sheet->UpdateBounds();
    for (const auto &object : m_objects)
        object->SetZoom(value);
    RepositionHandles();
    // These are emitted even when relayViewOrigin has already emitted them, so listeners can see
    // both signals twice for one zoom change.
    emit contentChanged();
    emit repaintRequested();
}

void TVLDesignerModel::SetRulerUnit(TRulerUnit value)
{
    // A repaint is requested even when the unit does not change.
    if (value != m_rulerUnit) {
        m_rulerUnit = value;
        emit rulerUnitChanged(value);
    }
    emit repaintRequested();
}

void TVLDesignerModel::SetShowRuler(bool value)
{
    if (value != m_showRuler) {
        m_showRuler = value;
        emit showRulerChanged(value);
    }
    emit repaintRequested();
}

void TVLDesignerModel::SetScreenDpi(int dpi)
{
    // Zero or negative values are ignored and the previous DPI is kept.
    if (dpi <= 0 || dpi == m_screenDpi)
        return;
    m_screenDpi = dpi;
    relayViewOrigin();
    m_sheet->UpdateBounds();
    for (const auto &object : m_objects)
        object->UpdateBounds();
    RepositionHandles();
    emit contentChanged();
}

void TVLDesignerModel::ScrollChanged(const QPoint &position)
{
    // A scroll changes where content is drawn but not its extent, so no contentChanged is emitted
    // here, only a repaint.
    if (position == m_scroll)
        return;
    m_scroll = position;
    for (const auto &object : m_objects)
        object->UpdateBounds();
    RepositionHandles();
    UpdateSheetRegion();
    emit repaintRequested();
}

SheetInfoFault TVLDesignerModel::SetSheetInfo(const TVLSheetInfo &info)
{
    // On any fault the previous sheet info stays in place unchanged.
    const SheetInfoFault fault = CheckSheetInfo(info);
    if (fault != SheetInfoFault::None)
        return fault;
    m_sheetInfo = info;
    // The lists are converted here, when the record arrives, so that no
    // later paint has to deal with a value that is not a number.
    m_mixEntry = ParseMixLabelEntry(GetMixLabelInfo(m_mixLabelIndex));
    UpdateSheetRegion();
    emit repaintRequested();
    return SheetInfoFault::None;
}

void TVLDesignerModel::SetShowSheet(bool value)
{
    if (value == m_showSheet)
        return;
    // This only rebuilds the region; no repaint is requested.
    m_showSheet = value;
    UpdateSheetRegion();
}

TVLMixLBLInfo TVLDesignerModel::GetMixLabelInfo(int n) const
{
    return ExtractMixLabelInfo(m_sheetInfo.MixedLabelInfo, n);
}

void TVLDesignerModel::SelectMixLabel(int n)
{
    // The index is stored even if parsing fails; the failed entry then makes UpdateSheetRegion
    // clear the shape.
    m_mixLabelIndex = n;
    const TVLMixLBLInfo entry = GetMixLabelInfo(n);
    m_mixEntry = ParseMixLabelEntry(entry);
    if (!m_mixEntry.failed)
        ApplyMixLabelInfo(entry);
}

void TVLDesignerModel::ApplyMixLabelInfo(const TVLMixLBLInfo &entry)
{
    // The entry is parsed again here, so a direct call with an unreadable entry changes nothing.
    const MixLabelEntry e = ParseMixLabelEntry(entry);
    if (e.failed)
        return;
    // The list values are millimetres; the shape's setters take the
    // designer's unit.
    m_sheet->SetWidth(MMToUnits(e.height, m_rulerUnit));
    m_sheet->SetHeight(MMToUnits(e.width, m_rulerUnit));
    m_sheet->SetRoundWidth(MMToUnits(e.roundHeight, m_rulerUnit));
    m_sheet->SetRoundHeight(MMToUnits(e.roundWidth, m_rulerUnit));
    m_sheet->HoleLeft = e.holeTop;
    m_sheet->HoleTop = e.holeLeft;
    m_sheet->HoleWidth = e.holeHeight;
    m_sheet->HoleHeight = e.holeWidth;
}

// Where the label shape's region is needed: the client area, and as much
// again on every side.  It is rebuilt with every scroll, size change and
// paint, so nothing beyond can show; a shape many metres tall at a high
// zoom would otherwise take a row of the region for every pixel.
static DeviceRect regionLimit(const QSize &client)
{
    // Worked example: a 400 by 250 client gives left -400, top -250, right 800 and bottom 500. An
    // empty client still yields a 1-pixel margin instead of a zero-sized limit.
    const int w = std::max(client.width(), 1);
    const int h = std::max(client.height(), 1);
    return {-w, -h, 2 * w, 2 * h};
}

QRegion TVLDesignerModel::holeRegion(const QRect &) const
{
    const TVLSheet &s = *m_sheet;
    const QPoint scroll = ScrollPosition();
    // Hole offsets are millimetres from the sheet's own left and top; each edge is converted
    // separately and then moved by the scroll position.
    auto box = [&](Extended left, Extended top, Extended width, Extended height) {
        return DeviceRect{mmToPixels(s.LeftMM() + left) - scroll.x(),
                          mmToPixels(s.TopMM() + top) - scroll.y(),
                          mmToPixels(s.LeftMM() + left + width) - scroll.x(),
                          mmToPixels(s.TopMM() + top + height) - scroll.y()};
    };
    // A design without mixed labels uses the sheet's hole fields and its hole style; otherwise the
    // current mix entry decides.
    if (m_sheetInfo.MixedLabelCnt < 1) {
        const DeviceRect r = box(s.HoleLeft, s.HoleTop, s.HoleWidth, s.HoleHeight);
        switch (m_sheetInfo.HoleStyle) {
        case TVLHoleStyle::hsRectangle:
            return Canvas::roundRectRegion(r, mmToPixels(s.HoleRoundWidth * 2),
                                           mmToPixels(s.HoleRoundHeight * 2), regionLimit(m_clientSize));
        case TVLHoleStyle::hsEllipse:
            return Canvas::ellipticRegion(r, regionLimit(m_clientSize));
        case TVLHoleStyle::hsNone:
            break;
        }
        return {};
    }
    const MixLabelEntry &e = m_mixEntry;
    // For mix entries, hole type "0" means no hole and "3" means an ellipse; any other value gives
    // a rounded rectangle.
    if (e.holeType == QLatin1String("0"))
        return {};
    const DeviceRect r = box(e.holeLeft, e.holeTop, e.holeWidth, e.holeHeight);
    if (e.holeType == QLatin1String("3"))
        return Canvas::ellipticRegion(r, regionLimit(m_clientSize));
    return Canvas::roundRectRegion(r, mmToPixels(e.holeRoundWidth * 2), mmToPixels(e.holeRoundHeight * 2),
                                   regionLimit(m_clientSize));
}

void TVLDesignerModel::UpdateSheetRegion()
{
    const TVLSheet &s = *m_sheet;
    // An invisible sheet clears the region and its flag, so PaintSurface draws the objects
    // unclipped.
    if (!s.Visible()) {
        m_sheetRegion = QRegion();
        m_hasSheetRegion = false;
        return;
    }
    const QPoint scroll = ScrollPosition();
    const DeviceRect shape{mmToPixels(s.LeftMM()) - scroll.x(), mmToPixels(s.TopMM()) - scroll.y(),
                           mmToPixels(s.LeftMM() + s.WidthMM()) - scroll.x(),
                           mmToPixels(s.TopMM() + s.HeightMM()) - scroll.y()};
    // The corner values are doubled before they reach the region builders, just as for the hole.
    const int cornerW = mmToPixels(s.RoundWidthMM() * 2);
    const int cornerH = mmToPixels(s.RoundHeightMM() * 2);
    auto set = [this](const QRegion &region) {
        m_sheetRegion = region;
        m_hasSheetRegion = true;
    };
    // Without mixed labels the sheet's style picks the shape; every shape built here has the hole
    // cut out of it.
    if (m_sheetInfo.MixedLabelCnt < 1) {
        switch (s.Style()) {
        case TVLSheetStyle::stRectangle:
            set(Canvas::roundRectRegion(shape, cornerW, cornerH, regionLimit(m_clientSize))
                    .subtracted(holeRegion({})));
            break;
        case TVLSheetStyle::stEllipse:
            set(Canvas::ellipticRegion(shape, regionLimit(m_clientSize)).subtracted(holeRegion({})));
            break;
        case TVLSheetStyle::stImage:
            set(Canvas::rectRegion(shape).subtracted(holeRegion({})));
            break;
        case TVLSheetStyle::stCDDisc:
        case TVLSheetStyle::stFree:
            break;
        }
        return;
    }
    if (m_mixEntry.failed) {
        // An entry that could not be read shows no shape at all rather than
        // the previous label's.
        m_mixShapeKind = 0;
        m_sheetRegion = QRegion();
        m_hasSheetRegion = false;
        return;
    }
    // Label type "3" gives an ellipse and shape kind 1; types "1" and "2" give a rounded rectangle
    // and shape kind 2.
    if (m_mixEntry.labelType == QLatin1String("3")) {
        set(Canvas::ellipticRegion(shape, regionLimit(m_clientSize)).subtracted(holeRegion({})));
        m_mixShapeKind = 1;
    } else if (m_mixEntry.labelType == QLatin1String("1") || m_mixEntry.labelType == QLatin1String("2")) {
        set(Canvas::roundRectRegion(shape, cornerW, cornerH, regionLimit(m_clientSize))
                .subtracted(holeRegion({})));
        m_mixShapeKind = 2;
    }
}

void TVLDesignerModel::ShiftObjectsWithSheet()
{
    for (const auto &object : m_objects) {
        // Each object moves back by the sheet's shift; for example, ShiftX 5 moves an object at
        // left 30 to 25.
        object->SetObjectLeft(object->GetObjectLeft() - m_sheet->ShiftX);
        object->SetObjectTop(object->GetObjectTop() - m_sheet->ShiftY);
    }
    RepositionHandles();
    emit contentChanged();
    emit repaintRequested();
}

void TVLDesignerModel::CentreSheet()
{
    // This re-applies the sheet's own width and height; any ShiftX or ShiftY the sheet then holds
    // is passed on to the objects.
    m_sheet->SetWidth(m_sheet->GetWidth());
    m_sheet->SetHeight(m_sheet->GetHeight());
    if (m_sheet->ShiftX != 0 || m_sheet->ShiftY != 0)
        ShiftObjectsWithSheet();
    UpdateSheetRegion();
}

QImage TVLDesignerModel::LoadSheetPicture(const QString &imagePath) const
{
    return ::LoadSheetPicture(m_paperPictureFolder, imagePath);
}

TVLGraphic *TVLDesignerModel::AddObject(std::unique_ptr<TVLGraphic> object)
{
    // A null object returns null and leaves the model unchanged.
    if (!object)
        return nullptr;
    TVLGraphic *raw = object.get();
    raw->SetDesigner(this);
    // A new object takes the designer and the current zoom before it joins the list, at the top of
    // the paint order.
    raw->SetZoom(m_zoom);
    m_objects.push_back(std::move(object));
    // Keys only grow and are never reused, even after TakeObject.
    const ObjectKey key = m_nextKey++;
    m_keyOf.insert(raw, key);
    m_objectOfKey.insert(key, raw);
    emit contentChanged();
    emit repaintRequested();
    return raw;
}

std::unique_ptr<TVLGraphic> TVLDesignerModel::TakeObject(TVLGraphic *object)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const auto &owned) { return owned.get() == object; });
    // An object this model does not hold returns null and leaves everything as it was.
    if (it == m_objects.end())
        return nullptr;
    // The object's selection and other references are dropped before it leaves the list; ownership
    // then passes to the caller, detached from the designer.
    forgetObject(object);
    m_objectOfKey.remove(m_keyOf.take(object));
    std::unique_ptr<TVLGraphic> taken = std::move(*it);
    m_objects.erase(it);
    taken->SetDesigner(nullptr);
    emit contentChanged();
    emit repaintRequested();
    return taken;
}

QList<TVLGraphic *> TVLDesignerModel::Objects() const
{
    // This is a snapshot of raw pointers in paint order; the list stays valid, but a pointer in it
    // dangles once its object is taken and destroyed.
    QList<TVLGraphic *> list;
    list.reserve(static_cast<qsizetype>(m_objects.size()));
    for (const auto &object : m_objects)
        list.append(object.get());
    return list;
}

void TVLDesignerModel::SetModified(bool value)
{
    m_modified = value;
    // Fired on every call, also without a change: the programs refresh
    // their title and save command from it.
    emit ChangeModified();
}

void TVLDesignerModel::SetClippingScreen(bool value)
{
    if (value == m_clippingScreen)
        return;
    m_clippingScreen = value;
    emit repaintRequested();
}

void TVLDesignerModel::SetTextBorder(bool visible, int length, TColor color)
{
    m_textBorderVisible = visible;
    m_textBorderLength = length;
    m_textBorderColor = color;
    emit repaintRequested();
}

void TVLDesignerModel::SetDrawObjectType(TObjectType type)
{
    m_drawObjectType = type;
    DrawObjectTypeChanged();
}

void TVLDesignerModel::DrawObjectTypeChanged()
{
    emit AfterDrawObjectTypeChange(m_drawObjectType);
}

void TVLDesignerModel::HandleMouse(DesignerMouseAction action, const QPoint &pos, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, TObjectType source, TVLGraphic *sender)
{
    // The Shift state is recorded from every mouse event before the gesture controller sees it.
    m_shiftDown = modifiers.testFlag(Qt::ShiftModifier);
    GestureController &g = *m_gestures;
    switch (action) {
    case DesignerMouseAction::Down:
        // The sender is null when the view reports the event, and is the object itself when an
        // object reports it.
        g.HandleMouseDown(sender, button, modifiers, pos.x(), pos.y(), source);
        break;
    case DesignerMouseAction::Move:
        g.HandleMouseMove(sender, modifiers, pos.x(), pos.y(), source);
        break;
    case DesignerMouseAction::Up:
        g.HandleMouseUp(sender, button, modifiers, pos.x(), pos.y(), source);
        break;
    case DesignerMouseAction::DoubleClick:
        // A double click is also the second press of the gesture, which
        // the double click has the controller skip.
        g.HandleDblClick(sender, source, pos);
        g.HandleMouseDown(sender, button, modifiers, pos.x(), pos.y(), source);
        break;
    }
    // Listeners are told about every action after the controller has handled it.
    emit mouseInput(action, pos, source);
}

void TVLDesignerModel::objectMouseDown(TVLGraphic &sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, QPoint pos)
{
    // Objects report with their own type as the source, so the controller can tell which kind of
    // object was hit.
    HandleMouse(DesignerMouseAction::Down, pos, button, shift, sender.ObjectType(), &sender);
}

void TVLDesignerModel::objectMouseMove(TVLGraphic &sender, Qt::KeyboardModifiers shift, QPoint pos)
{
    // A move carries no button.
    HandleMouse(DesignerMouseAction::Move, pos, Qt::NoButton, shift, sender.ObjectType(), &sender);
}

void TVLDesignerModel::objectMouseUp(TVLGraphic &sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                     QPoint pos)
{
    HandleMouse(DesignerMouseAction::Up, pos, button, shift, sender.ObjectType(), &sender);
}

void TVLDesignerModel::objectDblClick(TVLGraphic &sender, Qt::KeyboardModifiers shift, QPoint pos)
{
    // An object's double click always counts as a left-button click, matching the view, which
    // turns other double clicks into presses.
    HandleMouse(DesignerMouseAction::DoubleClick, pos, Qt::LeftButton, shift, sender.ObjectType(), &sender);
}

void TVLDesignerModel::GeometryEdited()
{
    // Run after an edit that changes geometry: handles follow the new bounds, the design is marked
    // modified and the current label image is rendered again.
    RepositionHandles();
    SetModified(true);
    RenderCurrentLabelImage();
    emit contentChanged();
    emit repaintRequested();
}

void TVLDesignerModel::ReportRulerPosition(int x, int y)
{
    // The check also catches a NaN factor. Worked example: 4 pixels per millimetre, x 100 and
    // scroll 20 report 30 millimetres.
    const Extended factor = PixelsPerMM(m_screenDpi, m_zoom);
    if (!(factor > 0))
        return;
    const QPoint scroll = ScrollPosition();
    emit SetRulerPosition((x + scroll.x()) / factor, (y + scroll.y()) / factor);
}

void TVLDesignerModel::SheetChanged()
{
    // The signals go out even when the origin did not move, since the sheet itself changed.
    relayViewOrigin();
    emit contentChanged();
    emit repaintRequested();
}

void TVLDesignerModel::SheetIndentChanged(Qt::Orientation orientation, int pixels)
{
    emit sheetIndentChanged(orientation, pixels);
}

LabelShapeInfo TVLDesignerModel::labelShape() const
{
    const TVLSheet &s = *m_sheet;
    LabelShapeInfo info;
    // Position, size and corners come from the sheet's millimetre accessors; the hole values are
    // copied as the sheet stores them.
    info.Left = s.LeftMM();
    info.Top = s.TopMM();
    info.Width = s.WidthMM();
    info.Height = s.HeightMM();
    info.RoundWidth = s.RoundWidthMM();
    info.RoundHeight = s.RoundHeightMM();
    info.HoleLeft = s.HoleLeft;
    info.HoleTop = s.HoleTop;
    info.HoleWidth = s.HoleWidth;
    info.HoleHeight = s.HoleHeight;
    info.HoleRoundWidth = s.HoleRoundWidth;
    info.HoleRoundHeight = s.HoleRoundHeight;
    return info;
}

bool TVLDesignerModel::groupExists(int groupId) const
{
    return m_groups.Exists(groupId);
}

void TVLDesignerModel::recordGeometryUndo(const QList<TVLGraphic *> &objects)
{
    RecordGeometryUndo(objects);
}
