#pragma once

#include "designlib/printengine/measures.h"
#include "platform/graphics/canvasrecords.h"
#include "platform/graphics/metafilepicture.h"

#include <QByteArray>
#include <memory>
#include <vector>

class ByteWriter;
class Canvas;
class TVLPBaseObject;

// A recorded drawing kept as our own records: print objects that replay
// themselves onto a Canvas.  In a stream it is a short header (a tag, the
// picture's size in pixels and the resolution its objects are drawn at,
// the object count) followed by each object as it writes itself, value
// list first; the value-list reader reads it back, checking every count.
// Nothing of it ever passes through a platform picture reader.
class RecordedPicture : public MetafilePicture
{
public:
    static constexpr int MaxSide = 20000;
    // Pictures inside pictures (a graphic object holding a recording).
    static constexpr int MaxDepth = 4;

    RecordedPicture(QSize size, int dpi);
    ~RecordedPicture() override;

    // True when bytes start with the tag of a recording.
    static bool isRecording(const QByteArray &bytes);
    // Throws StreamReadError on a bad recording, one whose size passes the
    // limits, or one nested deeper than MaxDepth.
    static std::unique_ptr<RecordedPicture> fromBytes(const QByteArray &bytes, int depth = 0);
    QByteArray toBytes() const;

    void add(std::unique_ptr<TVLPBaseObject> object);
    // A rectangle object without an outline filled with brush, given by the
    // box it covers in pixels at the picture's resolution (as deviceRect
    // gives it).  A barcode records its bars by the dozen: each is kept as
    // its box alone, drawn as the rectangle object would draw and written
    // as that object, whose hundredths give back the same pixels.
    void addFilledBox(const DeviceRect &box, const TVLPBrushRec &brush);
    // The objects added one by one; filled boxes are not among them.
    const std::vector<std::unique_ptr<TVLPBaseObject>> &objects() const { return m_objects; }
    int dpi() const { return m_dpi; }

    QSize size() const override { return m_size; }
    void draw(QPainter &painter, const QRect &target) const override;
    std::unique_ptr<MetafilePicture> clone() const override;

private:
    // Filled boxes of one brush, drawn before the object numbered before.
    struct BoxRun
    {
        std::size_t before = 0;
        TVLPBrushRec brush;
        std::vector<DeviceRect> boxes;
    };
    void drawBoxRun(Canvas &canvas, const BoxRun &run) const;
    std::size_t drawObjects(Canvas &canvas, std::vector<DeviceRect> &boxes, std::size_t from,
                            std::size_t before) const;
    void writeBoxRun(ByteWriter &out, const BoxRun &run) const;

    QSize m_size;
    int m_dpi;
    std::vector<std::unique_ptr<TVLPBaseObject>> m_objects;
    std::vector<BoxRun> m_boxRuns;
};

// A new print object of the kind a type code names; null for a code that
// names none.
std::unique_ptr<TVLPBaseObject> VLPCreateObject(std::int32_t typeCode);
