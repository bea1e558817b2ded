/*
 * Shows a TVLDesignerModel in a scroll area and turns Qt's input events into calls on that model.
 * The constructor wires the model's signals to viewport repaints, scroll-bar updates and the
 * linked rulers, so most changes reach the screen by signal rather than by direct calls. Client
 * size flows one way: resize and first show hand the viewport size to the model, which moves its
 * view origin and emits contentChanged, and that recomputes the scroll ranges and the rulers' zero
 * points. Mouse input goes to grab handles first, then to the object under the pointer, and
 * otherwise to the model, tagged as coming from the sheet or from the empty surface.
 */
#include "designlib/designer/surface/designer.h"

#include "designlib/designer/surface/ruler.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

// m_model must stay declared before m_paintBox in the class, because the paint box is built from
// the model in this initialiser list.
TVLDesigner::TVLDesigner(QWidget *parent, DesignerRevision revision)
    : QAbstractScrollArea(parent), m_model(std::make_unique<TVLDesignerModel>(nullptr, revision)),
      m_paintBox(*m_model)
{
    // This starting size only matters until layout; showEvent hands the real viewport size to the
    // model.
    resize(400, 250);
    // Tracking delivers Move events with no button held, which drive the ruler markers and the
    // hover cursors.
    viewport()->setMouseTracking(true);
    // Click and Tab focus are both needed so that keyPressEvent and the Tab handling in event()
    // receive keys.
    setFocusPolicy(Qt::StrongFocus);
    const CanvasFont font = m_model->DesignerFont();
    setFont(QFont(font.name, font.size));
    // Text objects open their in-place editors on the surface.
    m_model->SetEditorSurface(viewport());
    attachDialogs();

    TVLDesignerModel *model = m_model.get();
    // These four signals all end in a full viewport update; nothing here repaints only part of the
    // surface.
    connect(model, &TVLDesignerModel::repaintRequested, viewport(), qOverload<>(&QWidget::update));
    connect(model, &TVLDesignerModel::objectRepaintRequested, viewport(), qOverload<>(&QWidget::update));
    connect(model, &TVLDesignerModel::handlesUpdateRequested, viewport(), qOverload<>(&QWidget::update));
    connect(model, &TVLDesignerModel::AfterSelectedChange, viewport(), qOverload<>(&QWidget::update));
    // updateScrollBars also calls syncRulers, so a content change moves the rulers' zero points as
    // well.
    connect(model, &TVLDesignerModel::contentChanged, this, &TVLDesigner::updateScrollBars);
    // Each ruler is checked for null because the QPointer members clear themselves when a ruler is
    // destroyed, and a ruler may never have been linked.
    connect(model, &TVLDesignerModel::zoomChanged, this, [this](int zoom) {
        for (TVLRuler *ruler : {m_topRuler.data(), m_leftRuler.data()})
            if (ruler)
                ruler->SetZoom(zoom);
    });
    connect(model, &TVLDesignerModel::rulerUnitChanged, this, [this](TRulerUnit unit) {
        for (TVLRuler *ruler : {m_topRuler.data(), m_leftRuler.data()})
            if (ruler && ruler->RulerUnit() != unit)
                ruler->SetRulerUnit(unit);
    });
    connect(model, &TVLDesignerModel::showRulerChanged, this, [this](bool show) {
        for (TVLRuler *ruler : {m_topRuler.data(), m_leftRuler.data()})
            if (ruler)
                ruler->setVisible(show);
    });
    connect(model, &TVLDesignerModel::sheetIndentChanged, this, &TVLDesigner::applyIndent);

    // Bands are gesture feedback only: each request toggles one shape in the overlay, and
    // feedbackEnded below clears them all.
    connect(model, &TVLDesignerModel::bandShapeRequested, this, [this](const BandShape &shape) {
        m_bands.Toggle(shape);
        viewport()->update();
    });
    GestureController *gestures = &model->Gestures();
    connect(gestures, &GestureController::feedbackEnded, this, [this] {
        m_bands.Clear();
        viewport()->update();
    });
    // The gesture controller sets the cursor here, but forwardMouse may override it afterwards
    // with a grab handle's own cursor.
    connect(gestures, &GestureController::cursorChanged, viewport(),
            [this](Qt::CursorShape cursor) { viewport()->setCursor(cursor); });
    connect(gestures, &GestureController::popupRequested, this, &TVLDesigner::showPopup);
}

TVLDesigner::~TVLDesigner()
{
    m_model->Renderer = nullptr;
}

void TVLDesigner::SetTopRuler(TVLRuler *ruler)
{
    // Passing the linked ruler again does nothing; passing null stores null, and linkRuler then
    // returns without touching the previous ruler.
    if (ruler == m_topRuler)
        return;
    m_topRuler = ruler;
    linkRuler(ruler);
}

void TVLDesigner::SetLeftRuler(TVLRuler *ruler)
{
    if (ruler == m_leftRuler)
        return;
    m_leftRuler = ruler;
    linkRuler(ruler);
}

void TVLDesigner::linkRuler(TVLRuler *ruler)
{
    if (!ruler)
        return;
    // The model is the source of zoom and unit, so a newly linked ruler copies them; it is only
    // written when it differs.
    if (ruler->Zoom() != m_model->Zoom())
        ruler->SetZoom(m_model->Zoom());
    if (ruler->RulerUnit() != m_model->RulerUnit())
        ruler->SetRulerUnit(m_model->RulerUnit());
    // Origins are placed before syncRulers, so the indent and scroll are applied to a scale that
    // already starts at the right pixel.
    placeRulerOrigins();
    syncRulers();
}

void TVLDesigner::applyIndent(Qt::Orientation orientation, int pixels)
{
    // Horizontal indents go to the top ruler and vertical ones to the left ruler; an unlinked
    // ruler silently drops the value.
    TVLRuler *ruler = orientation == Qt::Horizontal ? m_topRuler.data() : m_leftRuler.data();
    if (ruler)
        ruler->SetIndent(pixels);
}

void TVLDesigner::UpdateRulerMarkers(int x, int y)
{
    if (m_topRuler)
        m_topRuler->SetMarker(x);
    if (m_leftRuler)
        m_leftRuler->SetMarker(y);
    // The model adds the scroll position and converts to millimetres before reporting, so x and y
    // stay in viewport pixels.
    m_model->ReportRulerPosition(x, y);
}

void TVLDesigner::WheelDown()
{
    // QScrollBar::setValue clamps to the range, so at the bottom nothing moves; a change in value
    // reaches scrollContentsBy.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + kWheelStep);
}

void TVLDesigner::WheelUp()
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() - kWheelStep);
}

void TVLDesigner::SetAcceptFiles(bool value)
{
    m_acceptFiles = value;
    // The flag is set on both the scroll area and its viewport, since drops land on the viewport.
    setAcceptDrops(value);
    viewport()->setAcceptDrops(value);
}

void TVLDesigner::PaintSurface(Canvas &canvas)
{
    const QRect area(QPoint(0, 0), viewport()->size());
    canvas.setBrush({kSurfaceColor, BrushStyle::Solid});
    canvas.fillRect(DeviceRect::fromQRect(area));
    m_paintBox.Paint(canvas);
    // Clipping needs both the option and an existing region; a sheet style that builds no region
    // leaves the objects unclipped.
    const bool clip = m_model->ClippingScreen() && m_model->HasSheetRegion();
    // Objects are listed bottom-most first, so later ones paint over earlier ones.
    for (TVLGraphic *object : m_model->Objects()) {
        QPainter &painter = canvas.painter();
        // Saving and restoring around each object keeps one object's translation and clip from
        // carrying into the next; each object paints with its top-left corner at (0,0).
        painter.save();
        if (clip)
            canvas.setClipRegion(m_model->SheetRegion());
        painter.translate(object->Left(), object->Top());
        object->Paint(canvas);
        canvas.removeClipRegion();
        painter.restore();
    }
    // Grab handles and bands come after every object, so they always sit on top.
    m_model->PaintGrabHandles(canvas);
    m_bands.Paint(canvas.painter());
}

void TVLDesigner::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const ScreenPainting screen(painter);
    Canvas canvas(&painter);
    PaintSurface(canvas);
}

void TVLDesigner::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so that the viewport geometry is current before it is read.
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's own resizes arrive here too: the scroll bars coming
    // or going after a zoom change the client area the shape is centred in.
    if (m_laidOut)
        takeClientSize();
    updateScrollBars();
    placeRulerOrigins();
}

void TVLDesigner::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Only the first show lays out; a widget that is hidden and shown again keeps its state.
    if (m_laidOut)
        return;
    // Shapes sized before the first show were centred in the default
    // client size; they are centred in the real one now.
    m_laidOut = true;
    takeClientSize();
    placeRulerOrigins();
}

void TVLDesigner::moveEvent(QMoveEvent *event)
{
    QAbstractScrollArea::moveEvent(event);
    placeRulerOrigins();
}

void TVLDesigner::takeClientSize()
{
    // Guards against re-entry: SetClientSize can add or remove scroll bars, which resizes the
    // viewport and calls resizeEvent, and so this method, again.
    if (m_centring)
        return;
    m_centring = true;
    // The first size the view shows in becomes the frame the shape is
    // centred in, and the objects move with it; later sizes only move the
    // view.  Centring may bring the scroll bars or take them away, which
    // resizes the client area again: follow until it holds still.
    if (!m_framed) {
        m_framed = true;
        m_model->SetCentringFrame(viewport()->size());
    }
    // The loop is capped at three rounds; for example, a vertical bar that appears narrows the
    // viewport, which can move the origin so far that the bar goes away again, and without the cap
    // that could flip forever.
    for (int round = 0; round < 3 && viewport()->size() != m_model->ClientSize(); ++round)
        m_model->SetClientSize(viewport()->size());
    m_centring = false;
}

void TVLDesigner::placeRulerOrigins()
{
    // A scale starts beside the first client pixel, wherever the frames
    // and the other ruler put it.
    const QPoint client = viewport()->mapTo(window(), QPoint(0, 0));
    // Only rulers in the same window are measured, since mapTo positions from another window
    // cannot be compared; for example, a viewport at window x 30 and a top ruler at window x 0
    // give origin 30.
    if (m_topRuler && m_topRuler->window() == viewport()->window())
        m_topRuler->SetOrigin(client.x() - m_topRuler->mapTo(window(), QPoint(0, 0)).x());
    if (m_leftRuler && m_leftRuler->window() == viewport()->window())
        m_leftRuler->SetOrigin(client.y() - m_leftRuler->mapTo(window(), QPoint(0, 0)).y());
}

void TVLDesigner::updateScrollBars()
{
    // The content reaches to the shape with its shadow and to every object;
    // positions are widened so that huge lengths cannot wrap the sums.
    const QPoint scroll = m_model->ScrollPosition();
    const QRect box = m_model->Sheet().PaintBoxBounds();
    std::int64_t right = std::int64_t{box.left()} + box.width();
    std::int64_t bottom = std::int64_t{box.top()} + box.height();
    // Object bounds are in view pixels, so adding the scroll position turns them into content
    // pixels; for example, left 500, width 100 and scroll 50 give right 650.
    for (TVLGraphic *object : m_model->Objects()) {
        const QRect r = object->GetObjectBounds();
        right = std::max(right, std::int64_t{r.left()} + scroll.x() + r.width());
        bottom = std::max(bottom, std::int64_t{r.top()} + scroll.y() + r.height());
    }
    // Scrolled to the start, the view shows content pixel view origin.
    const QPoint origin = m_model->ViewOrigin();
    right -= origin.x();
    bottom -= origin.y();
    const QSize view = viewport()->size();
    // The range is the overhang past the viewport, never negative; for example, right 650, origin
    // x 50 and width 400 give a maximum of 200.
    horizontalScrollBar()->setRange(0, SaturatedAdd(std::max<std::int64_t>(0, right - view.width()), 0));
    verticalScrollBar()->setRange(0, SaturatedAdd(std::max<std::int64_t>(0, bottom - view.height()), 0));
    syncRulers();
    // One page step equals a whole viewport, so Page Down shows the next full screen.
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void TVLDesigner::syncRulers()
{
    // The zero point is the label shape's edge as it lies at this zoom; the
    // scroll position includes the view origin that centres the shape.
    const QPoint scroll = m_model->ScrollPosition();
    const QRect shape = m_model->Sheet().PaintBoxBounds();
    // The indent is the shape's left edge in view pixels, and the scroll position passed here
    // already includes the view origin.
    if (m_topRuler) {
        m_topRuler->SetIndent(shape.left());
        m_topRuler->SetScroll(scroll.x());
    }
    if (m_leftRuler) {
        m_leftRuler->SetIndent(shape.top());
        m_leftRuler->SetScroll(scroll.y());
    }
}

// The deltas are ignored: the model is given the absolute bar values and recomputes its bounds
// from them, and the viewport is repainted instead of having its pixels scrolled.
void TVLDesigner::scrollContentsBy(int, int)
{
    m_model->ScrollChanged(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    syncRulers();
    viewport()->update();
}

TVLGraphic *TVLDesigner::objectUnder(QPoint pos) const
{
    return m_model->ObjectReachedAt(pos);
}

void TVLDesigner::forwardMouse(DesignerMouseAction action, QMouseEvent *event)
{
    // Mouse events arrive in viewport coordinates, the same space the model and the grab handles
    // use.
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Only the left button double-clicks; a second right press is a press.
    if (action == DesignerMouseAction::DoubleClick && button != Qt::LeftButton)
        action = DesignerMouseAction::Down;
    // Markers are updated before routing so they follow the pointer even when a handle or an
    // object takes the event.
    if (action == DesignerMouseAction::Move)
        UpdateRulerMarkers(pos.x(), pos.y());
    // Grab handles lie above everything else on the surface.
    if (m_model->RouteGrabHandleMouse(action, pos, button, modifiers))
        return;
    // Hit testing uses each object's box, with see-through pictures passing the point to whatever
    // lies beneath; for example, pointer (120,80) over an object at (100,50) gives local (20,30).
    if (TVLGraphic *object = objectUnder(pos)) {
        const QPoint local = pos - QPoint(object->Left(), object->Top());
        switch (action) {
        case DesignerMouseAction::Down:
            object->ObjectMouseDown(button, modifiers, local);
            break;
        case DesignerMouseAction::Move:
            object->ObjectMouseMove(modifiers, local);
            break;
        case DesignerMouseAction::Up:
            object->ObjectMouseUp(button, modifiers, local);
            break;
        case DesignerMouseAction::DoubleClick:
            object->ObjectDblClick(modifiers, local);
            break;
        }
    } else {
        // Off every object, the paint box decides the source: inside it is the sheet, and outside
        // it is the bare designer.
        const TObjectType source = m_paintBox.Contains(pos) ? TObjectType::otSheet : TObjectType::otDesigner;
        m_model->HandleMouse(action, pos, button, modifiers, source);
    }
    // A handle under the pointer shows its own cursor over the object's.
    if (action == DesignerMouseAction::Move)
        if (const auto cursor = m_model->GrabHandleCursorAt(pos))
            viewport()->setCursor(*cursor);
}

void TVLDesigner::showPopup(GestureController::Popup menu, QPoint pos)
{
    // Object popups use the object menu, and every other request uses the designer menu; an unset
    // or destroyed menu shows nothing.
    QMenu *popup = menu == GestureController::Popup::Object ? m_popupObject.data() : m_popupDesigner.data();
    if (popup)
        popup->popup(viewport()->mapToGlobal(pos));
}

void TVLDesigner::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouse(DesignerMouseAction::Move, event);
}

void TVLDesigner::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken before the press is routed, so keys that follow a click reach the designer.
    setFocus(Qt::MouseFocusReason);
    forwardMouse(DesignerMouseAction::Down, event);
}

void TVLDesigner::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(DesignerMouseAction::Up, event);
    // Keys reach the designer after a gesture, unless an in-place editor
    // opened by it has them.
    if (!m_model->ReadOnly)
        setFocus(Qt::MouseFocusReason);
}

void TVLDesigner::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardMouse(DesignerMouseAction::DoubleClick, event);
}

void TVLDesigner::wheelEvent(QWheelEvent *event)
{
    // Only vertical angle is read, and each event moves one step whatever its size: -240 scrolls
    // by 20 just as -120 does.
    const int delta = event->angleDelta().y();
    if (delta < 0)
        WheelDown();
    else if (delta > 0)
        WheelUp();
    // Accepted even when nothing scrolled, so a horizontal wheel does not propagate to the parent.
    event->accept();
}

bool TVLDesigner::event(QEvent *event)
{
    // Tab is caught here because QWidget::event would use it for focus navigation before
    // keyPressEvent ever sees it.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Ctrl+Tab and Alt+Tab stay the window's and the desktop's.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !m_model->Objects().isEmpty()) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TVLDesigner::keyPressEvent(QKeyEvent *event)
{
    // Every key goes to the model and is accepted, so no parent widget sees it.
    m_model->KeyDown(event->key(), event->modifiers());
    event->accept();
}

namespace {

// Null mime data or data without URLs gives an empty list; URLs that are not local files are
// skipped.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

void TVLDesigner::dragEnterEvent(QDragEnterEvent *event)
{
    // Enter and move both test the data, so the drop cursor shows acceptance anywhere over the
    // surface.
    if (m_acceptFiles && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TVLDesigner::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_acceptFiles && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TVLDesigner::dropEvent(QDropEvent *event)
{
    if (!m_acceptFiles)
        return;
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    // The drop is accepted only once local files have been found; other drops are left unaccepted.
    event->acceptProposedAction();
    m_model->HandleDroppedFiles(files);
}

void LayOutWithRulers(QGridLayout &grid, TVLDesigner &designer, TVLRuler &top, TVLRuler &left)
{
    top.SetRulerKind(TRulerKind::rkTop);
    left.SetRulerKind(TRulerKind::rkLeft);
    // The corner is a square of the rulers' default height, owned by the grid's parent widget.
    auto *corner = new QWidget(grid.parentWidget());
    corner->setFixedSize(TVLRuler::kDefaultHeight, TVLRuler::kDefaultHeight);
    // With no spacing, the rulers butt directly onto the surface; placeRulerOrigins then measures
    // any offset left by frames.
    grid.setSpacing(0);
    grid.addWidget(corner, 0, 0);
    grid.addWidget(&top, 0, 1);
    grid.addWidget(&left, 1, 0);
    grid.addWidget(&designer, 1, 1);
    designer.SetTopRuler(&top);
    designer.SetLeftRuler(&left);
    // Visibility starts from the model; later changes reach the rulers through the designer's
    // handler and the corner through the connection below.
    const bool shown = designer.Model().ShowRuler();
    for (QWidget *part :
         {static_cast<QWidget *>(corner), static_cast<QWidget *>(&top), static_cast<QWidget *>(&left)})
        part->setVisible(shown);
    QObject::connect(&designer.Model(), &TVLDesignerModel::showRulerChanged, corner, &QWidget::setVisible);
}
