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

QByteArray RecordedPicture::toBytes() const
{
    QByteArray bytes = kTag;
    ByteWriter out(&bytes);
    out.writeInt32(m_size.width());
    out.writeInt32(m_size.height());
    out.writeInt32(m_dpi);
    out.writeInt32(static_cast<std::int32_t>(m_objects.size()));
    for (const auto &object : m_objects)
        object->SaveToStream(out);
    return bytes;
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
        for (std::size_t i = 0; i < m_objects.size();) {
            const auto *first = plainRectangle(*m_objects[i]);
            if (!first) {
                m_objects[i]->Draw(canvas, m_dpi, nullptr, QPoint(0, 0));
                ++i;
                continue;
            }
            // Rectangles that differ only in their boxes (a barcode's bars;
            // its background alone) are filled in one call.
            boxes.assign(1, first->deviceRect(m_dpi, QPoint(0, 0)));
            std::size_t end = i + 1;
            for (; end < m_objects.size(); ++end) {
                const auto *next = plainRectangle(*m_objects[end]);
                if (!next || !sameRecords(*first, *next))
                    break;
                boxes.push_back(next->deviceRect(m_dpi, QPoint(0, 0)));
            }
            first->applyRecords(canvas, m_dpi);
            if (!fillPlainRectangles(canvas, boxes))
                for (std::size_t k = i; k < end; ++k)
                    m_objects[k]->Draw(canvas, m_dpi, nullptr, QPoint(0, 0));
            i = end;
        }
    }
    painter.restore();
}

std::unique_ptr<MetafilePicture> RecordedPicture::clone() const
{
    // Objects own their pictures and keep no copy constructor: a copy is
    // the recording read back, which holds exactly what it writes.
    return fromBytes(toBytes());
}
