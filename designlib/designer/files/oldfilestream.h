#pragma once

#include "designlib/objects/barcode/barcode.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvasrecords.h"

#include <QString>
#include <cstdint>

class TVLDesignerModel;
class TVLGraphic;

// Design files of the fifth format, read and never written: a fixed sheet
// header, then a flat list of object records in tenths of a millimetre,
// with group markers that nest the records after them.

namespace VLDOldFileStream {

// A byte count including a terminating NUL, the text, the NUL.
QString ReadStr(ByteReader &in);
// Three bytes red, green, blue.
TColor ReadRGB(ByteReader &in);
// The point size of a stored font height (its absolute value).
int FontPointsOfHeight(std::int32_t height);
// A 60-byte font description applied to font.
void ReadLogFont(ByteReader &in, CanvasFont &font);
void ReadPen(ByteReader &in, TVLGraphic &object);
void ReadBrush(ByteReader &in, TVLGraphic &object);
// The barcode kind of a stored number; a number outside the table gives
// the first kind of the table.
TTypBarCode BarcodeKindOf(std::int32_t stored);
// A bitmap stored without its file header, with the header put in front.
QByteArray BitmapFileOf(const QByteArray &dib);

// The header at the stream's position (after the signature and the five
// bytes after it) applied to the designer; RecordReadError when it cannot
// be read or laid out.
void ReadSheetInfo(ByteReader &in, TVLDesignerModel &designer);

// How the record list ended.
struct RecordsRead
{
    int objects = 0;       // design objects created
    int groups = 0;        // groups created
    bool complete = true;  // false: a record could not be read
    qint64 stoppedAt = -1; // where the record that stopped the read began
    QString reason;
};

// The record loop, from the stream's position to its end.  An unknown
// kind or a damaged record ends the read; what was read stays on the
// designer and the answer says where and why it stopped.
RecordsRead ReadRecords(ByteReader &in, TVLDesignerModel &designer);

} // namespace VLDOldFileStream
