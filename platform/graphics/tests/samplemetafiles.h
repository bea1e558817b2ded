#pragma once

// Small metafiles made record by record: fixtures of the metafile tests and
// seeds of the mutation fuzzing program.

#include "platform/core/bytestream.h"

#include <QByteArray>
#include <initializer_list>

namespace samplemetafiles {

// The records of a WMF, each a function and its words.
class WmfRecords
{
public:
    void operator()(std::uint16_t function, std::initializer_list<std::uint16_t> params)
    {
        ByteWriter r(&bytes);
        r.writeUInt32(static_cast<std::uint32_t>(3 + params.size()));
        r.writeUInt16(function);
        for (std::uint16_t p : params)
            r.writeUInt16(p);
    }
    QByteArray bytes;
};

// A placeable WMF of unitsPerInch units per inch around the records, its
// frame from 0,0 to right,100, with room for the objects they make.
inline QByteArray placeableWmf(const QByteArray &records, std::int16_t right, std::uint16_t unitsPerInch,
                               std::uint16_t objects)
{
    QByteArray bytes;
    ByteWriter w(&bytes);
    const std::uint16_t placeable[] = {0xCDD7, 0x9AC6,       0, 0, 0, static_cast<std::uint16_t>(right),
                                       100,    unitsPerInch, 0, 0};
    std::uint16_t checksum = 0;
    for (std::uint16_t word : placeable) {
        w.writeUInt16(word);
        checksum ^= word;
    }
    w.writeUInt16(checksum);
    w.writeUInt16(1);
    w.writeUInt16(9);
    w.writeUInt16(0x0300);
    w.writeUInt32(static_cast<std::uint32_t>((18 + records.size()) / 2));
    w.writeUInt16(objects);
    w.writeUInt32(7);
    w.writeUInt16(0);
    return bytes + records;
}

// A placeable WMF of unitsPerInch units per inch holding one red square of 10..90
// units in a 100-unit window (its right edge at squareRight), made record by record.
inline QByteArray redSquareWmf(std::int16_t right = 100, std::uint16_t unitsPerInch = 100,
                               std::uint16_t squareRight = 90)
{
    WmfRecords record;
    record(0x020B, {0, 0});                    // window origin
    record(0x020C, {100, 100});                // window extent
    record(0x02FC, {0, 0x00FF, 0x0000, 0});    // solid red brush
    record(0x012D, {0});                       // select it
    record(0x041B, {90, squareRight, 10, 10}); // rectangle: bottom, right, top, left
    record(0x0000, {});                        // end
    return placeableWmf(record.bytes, right, unitsPerInch, 1);
}

// A one-inch WMF: a square of 20..80 units in the brush's colour outlined
// 12 units wide in the pen's, and a line of the same pen from 5,95 to 95,95
// (colours as 0x00BBGGRR).
inline QByteArray outlinedSquareWmf(std::uint32_t brush, std::uint32_t pen)
{
    const auto low = [](std::uint32_t c) { return static_cast<std::uint16_t>(c & 0xFFFF); };
    const auto high = [](std::uint32_t c) { return static_cast<std::uint16_t>(c >> 16); };
    WmfRecords record;
    record(0x020B, {0, 0});
    record(0x020C, {100, 100});
    record(0x02FC, {0, low(brush), high(brush), 0}); // solid brush: object 0
    record(0x02FA, {0, 12, 0, low(pen), high(pen)}); // solid pen 12 wide: object 1
    record(0x012D, {0});
    record(0x012D, {1});
    record(0x041B, {80, 80, 20, 20}); // rectangle
    record(0x0214, {95, 5});          // move to (y, x)
    record(0x0213, {95, 95});         // line to
    record(0x0000, {});
    return placeableWmf(record.bytes, 100, 100, 2);
}

// An EMF whose frame is one inch square, with one red rectangle.
inline QByteArray redSquareEmf(std::int32_t frameRight = 2540)
{
    QByteArray body;
    ByteWriter b(&body);
    const auto record = [&](std::uint32_t type, std::initializer_list<std::uint32_t> params) {
        b.writeUInt32(type);
        b.writeUInt32(static_cast<std::uint32_t>(8 + 4 * params.size()));
        for (std::uint32_t p : params)
            b.writeUInt32(p);
    };
    record(39, {1, 0, 0x000000FF, 0}); // brush 1: solid red
    record(37, {1});                   // select it
    record(43, {10, 10, 90, 90});      // rectangle
    record(14, {0, 16, 20});           // end

    QByteArray bytes;
    ByteWriter w(&bytes);
    w.writeUInt32(1);
    w.writeUInt32(88);
    for (std::int32_t v : {0, 0, 99, 99, 0, 0, frameRight, 2540})
        w.writeInt32(v);
    w.writeUInt32(0x464D4520);
    w.writeUInt32(0x10000);
    w.writeUInt32(static_cast<std::uint32_t>(88 + body.size()));
    w.writeUInt32(5);
    w.writeUInt16(2);
    w.writeUInt16(0);
    for (std::uint32_t v : {0u, 0u, 0u, 96u, 96u, 25u, 25u})
        w.writeUInt32(v);
    return bytes + body;
}

} // namespace samplemetafiles
