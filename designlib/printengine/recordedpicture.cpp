#include "designlib/printengine/recordedpicture.h"

#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/textobjects.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <typeinfo>

namespace {

const QByteArray kTag = QByteArrayLiteral("VLPREC01");
constexpr int kMaxDpi = 2400;

const TVLPRectangleShape *plainRectangle(const TVLPBaseObject &object)
{
    if (typeid(object) != typeid(TVLPRectangleShape))
        return nullptr;
    return static_cast<const TVLPRectangleShape *>(&object);
}

// The rectangle object a filled box stands for.
void boxShape(TVLPRectangleShape &shape, const DeviceRect &box, const TVLPBrushRec &brush, int dpi)
{
    shape.X1 = static_cast<std::int32_t>(VLPPixelsToHundredths(box.left, dpi));
    shape.Y1 = static_cast<std::int32_t>(VLPPixelsToHundredths(box.top, dpi));
    shape.X2 = static_cast<std::int32_t>(VLPPixelsToHundredths(box.right, dpi));
    shape.Y2 = static_cast<std::int32_t>(VLPPixelsToHundredths(box.bottom, dpi));
    shape.Brush = brush;
    shape.Pen.Style = static_cast<std::uint8_t>(PenStyle::Clear);
}

bool sameRecords(const TVLPSimpleShape &a, const TVLPSimpleShape &b)
{
    return a.Pen == b.Pen && a.Brush == b.Brush && a.PenWidth == b.PenWidth;
}

// Rectangles without an outline filled with one solid colour (a barcode's
// bars, or its background), on a PDF or printer device: one list of boxes
// the PDF engine writes as short "re" operators in the picture's own units
// and fills at once, instead of one path per bar.  The areas are those Canvas::rectangle
// fills for such a shape (one pixel less to the right and bottom).  Pixels
// are drawn shape by shape as before: false leaves the drawing to them.
bool fillPlainRectangles(Canvas &canvas, const std::vector<DeviceRect> &boxes)
{
    QPainter &painter = canvas.painter();
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf || canvas.pen().style != PenStyle::Clear ||
        canvas.brush().style != BrushStyle::Solid)
        return false;
    std::vector<QRectF> areas;
    areas.reserve(boxes.size());
    for (const DeviceRect &box : boxes) {
        const DeviceRect b = box.normalized();
        const QRectF area(b.left, b.top, b.width() - 1, b.height() - 1);
        if (!b.isEmpty() && !area.isEmpty())
            areas.push_back(area);
    }
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(canvas.brush().color));
    if (!areas.empty())
        painter.drawRects(areas.data(), static_cast<int>(areas.size()));
    return true;
}

} // namespace

std::unique_ptr<TVLPBaseObject> VLPCreateObject(std::int32_t typeCode)
{
    switch (static_cast<VLPTypeCode>(typeCode)) {
    case VLPTypeCode::Text:
        return std::make_unique<TVLPTextObject>();
    case VLPTypeCode::TextBox:
        return std::make_unique<TVLPTextBoxObject>();
    case VLPTypeCode::Line:
        return std::make_unique<TVLPLineObject>();
    case VLPTypeCode::Arrow:
        return std::make_unique<TVLPArrowObject>();
    case VLPTypeCode::Ellipse:
        return std::make_unique<TVLPEllipseShape>();
    case VLPTypeCode::Rectangle:
        return std::make_unique<TVLPRectangleShape>();
    case VLPTypeCode::RoundRect:
        return std::make_unique<TVLPRoundRectShape>();
    case VLPTypeCode::GradRect:
        return std::make_unique<TVLPGradRectShape>();
    case VLPTypeCode::Table:
        return std::make_unique<TVLPTableShape>();
    case VLPTypeCode::ZipBarcode:
        return std::make_unique<TVLPZipBarcode>();
    case VLPTypeCode::WordArt:
        return std::make_unique<TVLPWordArtObject>();
    case VLPTypeCode::Graphic:
        return std::make_unique<TVLPGraphicObject>();
    }
    return nullptr;
}

RecordedPicture::RecordedPicture(QSize size, int dpi) : m_size(size), m_dpi(dpi) {}

RecordedPicture::~RecordedPicture() = default;

bool RecordedPicture::isRecording(const QByteArray &bytes)
{
    return bytes.startsWith(kTag);
}

void RecordedPicture::add(std::unique_ptr<TVLPBaseObject> object)
{
    m_objects.push_back(std::move(object));
}

void RecordedPicture::addFilledBox(const DeviceRect &box, const TVLPBrushRec &brush)
{
    // Pixels come back from hundredths unchanged only below 2540 dpi (a
    // pixel is then more than a hundredth): anything finer is kept as the
    // object itself.
    if (m_dpi >= 2540) {
        auto shape = std::make_unique<TVLPRectangleShape>();
        boxShape(*shape, box, brush, m_dpi);
        add(std::move(shape));
        return;
    }
    if (!m_boxRuns.empty() && m_boxRuns.back().before == m_objects.size() && m_boxRuns.back().brush == brush)
        m_boxRuns.back().boxes.push_back(box);
    else
        m_boxRuns.push_back({m_objects.size(), brush, {box}});
}

QByteArray RecordedPicture::toBytes() const
{
    QByteArray bytes = kTag;
    ByteWriter out(&bytes);
    out.writeInt32(m_size.width());
    out.writeInt32(m_size.height());
    out.writeInt32(m_dpi);
    std::size_t count = m_objects.size();
    for (const BoxRun &run : m_boxRuns)
        count += run.boxes.size();
    out.writeInt32(static_cast<std::int32_t>(count));
    auto run = m_boxRuns.begin();
    for (std::size_t i = 0; i <= m_objects.size(); ++i) {
        for (; run != m_boxRuns.end() && run->before == i; ++run)
            writeBoxRun(out, *run);
        if (i < m_objects.size())
            m_objects[i]->SaveToStream(out);
    }
    return bytes;
}

void RecordedPicture::writeBoxRun(ByteWriter &out, const BoxRun &run) const
{
    for (const DeviceRect &box : run.boxes) {
        TVLPRectangleShape shape;
        boxShape(shape, box, run.brush, m_dpi);
        shape.SaveToStream(out);
    }
}

std::unique_ptr<RecordedPicture> RecordedPicture::fromBytes(const QByteArray &bytes, int depth)
{
    if (depth > MaxDepth)
        throw StreamReadError("Pictures are nested too deep.");
    if (!isRecording(bytes))
        throw StreamReadError("The stream holds no recorded picture where one belongs.");
    ByteReader in(bytes);
    in.skip(kTag.size());
    const std::int32_t width = in.readInt32();
    const std::int32_t height = in.readInt32();
    const std::int32_t dpi = in.readInt32();
    const std::int32_t count = in.readInt32();
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || dpi <= 0 || dpi > kMaxDpi)
        throw StreamReadError("A recorded picture is larger than a picture may be.");
    // Every object takes at least its block's count: a count the bytes
    // cannot hold is refused before anything is made.
    if (count < 0 || count > in.remaining() / 4)
        throw StreamReadError("A recorded picture counts more objects than it holds.");
    auto picture = std::make_unique<RecordedPicture>(QSize(width, height), dpi);
    for (std::int32_t i = 0; i < count; ++i) {
        TVLPExtValueList values;
        values.ReadFrom(in);
        auto object = VLPCreateObject(values.FindInt(VLPKey::TypeCode));
        if (!object)
            throw StreamReadError("A recorded picture holds an object of an unknown kind.");
        object->LoadFromValues(values);
        if (auto *graphic = dynamic_cast<TVLPGraphicObject *>(object.get()))
            graphic->LoadPictureFrom(in, depth + 1);
        picture->add(std::move(object));
    }
    return picture;
}

void RecordedPicture::draw(QPainter &painter, const QRect &target) const
{
    if (m_size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(qreal(target.width()) / m_size.width(), qreal(target.height()) / m_size.height());
    {
        Canvas canvas(&painter);
        canvas.setDpi(m_dpi);
        canvas.setPageRect({0, 0, m_size.width(), m_size.height()});
        std::vector<DeviceRect> boxes;
        auto run = m_boxRuns.begin();
        for (std::size_t i = 0; i <= m_objects.size();) {
            for (; run != m_boxRuns.end() && run->before == i; ++run)
                drawBoxRun(canvas, *run);
            if (i == m_objects.size())
                break;
            i = drawObjects(canvas, boxes, i, run != m_boxRuns.end() ? run->before : m_objects.size());
        }
    }
    painter.restore();
}

void RecordedPicture::drawBoxRun(Canvas &canvas, const BoxRun &run) const
{
    TVLPRectangleShape shape;
    boxShape(shape, DeviceRect{}, run.brush, m_dpi);
    shape.applyRecords(canvas, m_dpi);
    if (fillPlainRectangles(canvas, run.boxes))
        return;
    // What the rectangle object draws: its records, then its box.
    for (const DeviceRect &box : run.boxes) {
        shape.applyRecords(canvas, m_dpi);
        canvas.rectangle(box);
    }
}

std::size_t RecordedPicture::drawObjects(Canvas &canvas, std::vector<DeviceRect> &boxes, std::size_t from,
                                         std::size_t before) const
{
    const auto *first = plainRectangle(*m_objects[from]);
    if (!first) {
        m_objects[from]->Draw(canvas, m_dpi, nullptr, QPoint(0, 0));
        return from + 1;
    }
    // Rectangles that differ only in their boxes (bars read back from a
    // stream) are filled in one call.
    boxes.assign(1, first->deviceRect(m_dpi, QPoint(0, 0)));
    std::size_t end = from + 1;
    for (; end < before; ++end) {
        const auto *next = plainRectangle(*m_objects[end]);
        if (!next || !sameRecords(*first, *next))
            break;
        boxes.push_back(next->deviceRect(m_dpi, QPoint(0, 0)));
    }
    first->applyRecords(canvas, m_dpi);
    if (!fillPlainRectangles(canvas, boxes))
        for (std::size_t k = from; k < end; ++k)
            m_objects[k]->Draw(canvas, m_dpi, nullptr, QPoint(0, 0));
    return end;
}

std::unique_ptr<MetafilePicture> RecordedPicture::clone() const
{
    // Objects own their pictures and keep no copy constructor: a copy is
    // the recording read back, which holds exactly what it writes.
    return fromBytes(toBytes());
}
