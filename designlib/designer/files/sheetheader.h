#pragma once

#include "designlib/designer/surface/sheetinfo.h"
#include "designlib/objects/designhost.h"
#include "designlib/objects/records/recordstream.h"
#include "platform/core/bytestream.h"

#include <QString>
#include <cstdint>

class TVLDesignerModel;

// The sheet-info header that opens every designer part of a design file:
// three texts of the label shape, the paper record, the orientation and
// the data-source description.  Its layout depends on the version in
// force: the free-layout lists from 301 on, the album's frame list at 400.
struct SheetInfoHeader
{
    QString ShapeSheetCode;
    QString ShapeLabelDescription;
    QString ShapeLabelName; // as stored: without the maker prefix word
    TVLSheetInfo Info;
    std::uint8_t Orientation = 0; // 0 portrait, 1 landscape; kept as stored
    TVLDataSourceInfo Data;
    friend bool operator==(const SheetInfoHeader &, const SheetInfoHeader &) = default;
};

// A label name as the header stores it: a leading maker prefix word is
// dropped and the rest trimmed of blanks and control characters; a name
// in which the prefix runs on into a longer word is kept whole.
QString StoredLabelName(const QString &name);

// The record context of a designer: the process's read version, the
// designer's revision, and the designer as owner and origin of the objects.
// On the surface (live) stored group numbers are renumbered through
// mapGroupId, which the caller supplies.
RecordContext DesignerRecordContext(TVLDesignerModel &designer, bool liveCreation = false);

namespace VLDFileStream {

void WriteSheetHeader(ByteWriter &out, const SheetInfoHeader &header, std::uint16_t version,
                      DesignerRevision revision);
// Reads into header, whose values stand for the fields the version does
// not store (the free-layout lists below 301).  A short or damaged header
// raises RecordReadError.
void ReadSheetHeader(ByteReader &in, SheetInfoHeader &header, std::uint16_t version,
                     DesignerRevision revision);

// The designer's header, at the process's read version.  The data file
// name is written only for a single-label document (in the album: only
// while the data source is open).
void WriteSheetInfo(ByteWriter &out, const TVLDesignerModel &designer);
// Reads a header (at the process's read version, which the sixth format's
// sub-versions share) and applies it to the designer: paper record, label
// shape (style, size, corners, hole, colour, shown), orientation, data
// source; the print start goes back to the first label; a data file name
// makes the design a single-label document.  A header whose paper record
// cannot be laid out is refused with RecordReadError and the designer is
// left as it was.
void ReadSheetInfo(ByteReader &in, TVLDesignerModel &designer);
// The applying half of ReadSheetInfo, for headers read in other layouts;
// start is where the header began, for the error.
void ApplySheetHeader(TVLDesignerModel &designer, const SheetInfoHeader &header, qint64 start);

} // namespace VLDFileStream
