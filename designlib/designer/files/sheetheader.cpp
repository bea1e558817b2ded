/*
 * Writes and reads the sheet-info header of a design file and applies a read header to a designer.
 * WriteSheetHeader and ReadSheetHeader walk the same field order, and the same version tests
 * choose their optional sections (category, clip and protect, free-layout lists, frame list), so
 * the two must change together. ReadSheetHeader fills a copy and assigns it back only once every
 * field has been read, turning stream errors into RecordReadError at the header's start.
 * ReadSheetInfo seeds that copy from the designer and hands it to ApplySheetHeader, which checks
 * the paper record first and throws before setting shape, orientation, print start and data
 * source. WriteSheetInfo builds the header from the designer and blanks the data file name when
 * the design does not name one.
 */
#include "designlib/designer/files/sheetheader.h"

#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/records/recordstream.h"

#include <array>

namespace {

// Matched case-sensitively, and only at the very start of a name, by StoredLabelName.
const QString kMakerPrefix = QStringLiteral("VELMORA");

bool isBlankOrControl(QChar c)
{
    // Every code unit up to and including the space counts, so NUL, tab, CR and LF go with the
    // blank; DEL and a non-breaking space do not.
    return c.unicode() <= 0x20;
}

// Unlike QString::trimmed, which cuts Unicode whitespace, this cuts exactly what isBlankOrControl
// accepts; an all-blank text ends with first equal to last and gives an empty string.
QString trimBlanksAndControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    // last moves back but never past first, so the two loops cannot cross.
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// The free-layout lists in the order the header stores them.
std::array<QString *, 14> mixLists(TVLMixLBLInfo &m)
{
    // Reading and writing both walk this array, so reordering it shifts every list in existing
    // files by one slot.
    return {&m.LABL_TYPE, &m.MAGN_LEFT, &m.MAGN_TOPX, &m.LABL_HIGT, &m.LABL_WIDT, &m.ROND_HIGT, &m.ROND_WIDT,
            &m.HOLE_TYPE, &m.HOLE_LEFT, &m.HOLE_TOPX, &m.HOLE_HIGT, &m.HOLE_WIDT, &m.HOLO_HIGT, &m.HOLO_WIDT};
}

bool hasMixLists(std::uint16_t version)
{
    // 301 and above store the lists; at 300 and below a read leaves the values the header already
    // held.
    return version > 300;
}

// Sub-versions of the sixth format before 150 had no category, and before
// 130 neither the clip adjustments nor the protect code.
bool hasCategory(std::uint16_t version)
{
    return version >= 150;
}

bool hasClipAndProtect(std::uint16_t version)
{
    return version >= 130;
}

// A newer album file the user agreed to read is read as one of 400.
bool hasFrameList(std::uint16_t version, DesignerRevision revision)
{
    // A photo-sheet header never has this field at any version, and an album header below 400 has
    // none either.
    return revision == DesignerRevision::Album && version >= 400;
}

const char *faultText(SheetInfoFault fault)
{
    // None has no message of its own and falls through to the generic text below, as would any
    // value the switch does not name.
    switch (fault) {
    case SheetInfoFault::NoColumns:
        return "the paper record has no labels across";
    case SheetInfoFault::NoRows:
        return "the paper record has no labels down";
    case SheetInfoFault::NoPaperSize:
        return "the paper record has no paper size";
    case SheetInfoFault::TooManyLabels:
        return "the paper record has more labels than a sheet holds";
    case SheetInfoFault::None:
        break;
    }
    return "the paper record cannot be laid out";
}

} // namespace

QString StoredLabelName(const QString &name)
{
    if (!name.startsWith(kMakerPrefix))
        return name;
    // Only the prefix as a word of its own goes: "VELMORAFOO" is a name.
    if (name.size() > kMakerPrefix.size() && !isBlankOrControl(name[kMakerPrefix.size()]))
        return name;
    // Traced: "VELMORA  Gold\t" gives "Gold", and the bare "VELMORA" gives an empty name, since
    // the run-on check needs a character after the prefix.
    return trimBlanksAndControls(name.mid(kMakerPrefix.size()));
}

RecordContext DesignerRecordContext(TVLDesignerModel &designer, bool liveCreation)
{
    RecordContext context;
    // The version is copied at call time, so a later change to the process's read version does not
    // reach a context already made.
    context.version = designLibState().ReadVersion;
    context.revision = designer.Revision();
    context.designer = &designer;
    context.liveCreation = liveCreation;
    return context;
}

namespace VLDFileStream {

void WriteSheetHeader(ByteWriter &out, const SheetInfoHeader &h, std::uint16_t version,
                      DesignerRevision revision)
{
    const TVLSheetInfo &i = h.Info;
    // Field order, and each version condition below, must match ReadSheetHeader exactly or every
    // later field is read from the wrong offset.
    WriteStr(out, h.ShapeSheetCode);
    WriteStr(out, h.ShapeLabelDescription);
    // The prefix word is never written, so a name read back from this header has lost it.
    WriteStr(out, StoredLabelName(h.ShapeLabelName));
    WriteStr(out, i.LabelDescription);
    // The style enum goes out as one byte; the hole style below is stored the same way.
    out.writeUInt8(static_cast<std::uint8_t>(i.LabelStyle));
    if (hasCategory(version))
        WriteStr(out, i.LabelGubun);
    WriteStr(out, i.SheetCode);
    for (Extended v : {i.SheetWidth, i.SheetHeight, i.RoundWidth, i.RoundHeight})
        out.writeExt(v);
    out.writeColor(i.SheetColor);
    out.writeColor(i.LabelColor);
    out.writeInt32(i.LabelRows);
    out.writeInt32(i.LabelCols);
    for (Extended v : {i.LeftMargin, i.TopMargin, i.RightMargin, i.BottomMargin, i.DistRows, i.DistCols})
        out.writeExt(v);
    WriteStr(out, i.ImagePath);
    out.writeUInt8(static_cast<std::uint8_t>(i.HoleStyle));
    for (Extended v : {i.HoleLeft, i.HoleTop, i.HoleWidth, i.HoleHeight, i.HoleRoundWidth, i.HoleRoundHeight})
        out.writeExt(v);
    if (hasClipAndProtect(version)) {
        out.writeExt(i.ClipAdjustX);
        out.writeExt(i.ClipAdjustY);
        WriteStr(out, i.ProtectCode);
    }
    if (hasMixLists(version)) {
        out.writeInt32(i.MixedLabelCnt);
        // A copy is taken only because mixLists needs a non-const reference and i is const; the
        // strings written are the same.
        TVLMixLBLInfo lists = i.MixedLabelInfo;
        for (const QString *list : mixLists(lists))
            WriteStr(out, *list);
    }
    out.writeUInt8(h.Orientation);
    WriteStr(out, h.Data.DataKind);
    WriteStr(out, h.Data.DataFileName);
    out.writeInt32(h.Data.DataNumber1);
    out.writeInt32(h.Data.DataNumber2);
    WriteStr(out, h.Data.DataText);
    if (hasFrameList(version, revision))
        WriteStr(out, i.FrameList);
}

void ReadSheetHeader(ByteReader &in, SheetInfoHeader &header, std::uint16_t version,
                     DesignerRevision revision)
{
    // Recorded before the first read so an error names the header's beginning, not the field that
    // failed.
    const qint64 start = in.position();
    try {
        // Working on a copy means a throw partway through leaves header untouched, while the
        // fields this version skips keep the caller's values.
        SheetInfoHeader h = header;
        TVLSheetInfo &i = h.Info;
        h.ShapeSheetCode = ReadStr(in);
        h.ShapeLabelDescription = ReadStr(in);
        h.ShapeLabelName = ReadStr(in);
        // The paper record's label name is set from the shape's, so both hold the stored form
        // without the prefix word.
        i.LabelName = h.ShapeLabelName;
        i.LabelDescription = ReadStr(in);
        i.LabelStyle = static_cast<TVLSheetStyle>(in.readUInt8());
        // Below 150 no category is stored and the fixed text stands in its place.
        i.LabelGubun = hasCategory(version) ? ReadStr(in) : QStringLiteral("Labels");
        i.SheetCode = ReadStr(in);
        for (Extended *v : {&i.SheetWidth, &i.SheetHeight, &i.RoundWidth, &i.RoundHeight})
            *v = ReadLength(in);
        i.SheetColor = in.readColor();
        i.LabelColor = in.readColor();
        i.LabelRows = in.readInt32();
        i.LabelCols = in.readInt32();
        for (Extended *v :
             {&i.LeftMargin, &i.TopMargin, &i.RightMargin, &i.BottomMargin, &i.DistRows, &i.DistCols})
            *v = ReadLength(in);
        i.ImagePath = ReadStr(in);
        i.HoleStyle = static_cast<TVLHoleStyle>(in.readUInt8());
        for (Extended *v :
             {&i.HoleLeft, &i.HoleTop, &i.HoleWidth, &i.HoleHeight, &i.HoleRoundWidth, &i.HoleRoundHeight})
            *v = ReadLength(in);
        if (hasClipAndProtect(version)) {
            i.ClipAdjustX = ReadLength(in);
            i.ClipAdjustY = ReadLength(in);
            i.ProtectCode = ReadStr(in);
        }
        if (hasMixLists(version)) {
            i.MixedLabelCnt = in.readInt32();
            for (QString *list : mixLists(i.MixedLabelInfo))
                *list = ReadStr(in);
        }
        h.Orientation = in.readUInt8();
        h.Data.DataKind = ReadStr(in);
        h.Data.DataFileName = ReadStr(in);
        h.Data.DataNumber1 = in.readInt32();
        h.Data.DataNumber2 = in.readInt32();
        h.Data.DataText = ReadStr(in);
        if (hasFrameList(version, revision))
            i.FrameList = ReadStr(in);
        // Moved into header only after the last field has been read.
        header = std::move(h);
    } catch (const StreamError &e) {
        // Only StreamError is converted; any other exception passes through unchanged.
        throw RecordReadError(QStringLiteral("sheet header"), start, e.what());
    }
}

void WriteSheetInfo(ByteWriter &out, const TVLDesignerModel &designer)
{
    SheetInfoHeader h;
    h.ShapeSheetCode = designer.Sheet().SheetCode;
    h.ShapeLabelDescription = designer.Sheet().LabelDescription;
    h.ShapeLabelName = designer.Sheet().LabelName;
    h.Info = designer.SheetInfo();
    h.Orientation = static_cast<std::uint8_t>(designer.Orientation);
    h.Data = designer.DataSourceInfo;
    // The album names its data file while the file is open; the photo
    // sheet while the design is a single-label document.
    const bool namesDataFile = designer.Revision() == DesignerRevision::Album
                                   ? designer.GetDataSource() && designer.GetDataSource()->Active()
                                   : designer.Print.SingleLabelDocument;
    if (!namesDataFile)
        h.Data.DataFileName.clear();
    // The process's read version is also the version written here, so the header's layout follows
    // whatever version is in force.
    WriteSheetHeader(out, h, designLibState().ReadVersion, designer.Revision());
}

namespace {

// The label shape for the paper record and orientation: a regular sheet
// takes the grid's label size, corners and hole (each pair exchanged in
// landscape, the hole turned with the label); a free-layout sheet its
// current label's entry.
void layOutShape(TVLDesignerModel &designer)
{
    const TVLSheetInfo &i = designer.SheetInfo();
    TVLSheet &shape = designer.Sheet();
    // Any mixed label count above zero bypasses the grid: the current free-layout entry is
    // selected again and lays the shape out itself.
    if (i.MixedLabelCnt > 0) {
        designer.SelectMixLabel(designer.GetMixLabelIndex());
        return;
    }
    // Only a stored byte of exactly 1 is landscape; every other value lays out as portrait.
    const bool landscape = designer.Orientation == 1;
    const Extended w = designer.GetLabelWidth();
    const Extended h = designer.GetLabelHeight();
    const TRulerUnit unit = designer.RulerUnit();
    // Size and corners are converted from millimetres to ruler units; the hole values below are
    // copied in millimetres without conversion.
    shape.SetWidth(MMToUnits(landscape ? h : w, unit));
    shape.SetHeight(MMToUnits(landscape ? w : h, unit));
    shape.SetRoundWidth(MMToUnits(landscape ? i.RoundHeight : i.RoundWidth, unit));
    shape.SetRoundHeight(MMToUnits(landscape ? i.RoundWidth : i.RoundHeight, unit));
    shape.HoleLeft = landscape ? i.HoleTop : i.HoleLeft;
    // Turning the hole: the gap from its right edge to the label's right edge becomes its top,
    // e.g. w 50, HoleLeft 5, HoleWidth 10 give HoleTop 35.
    shape.HoleTop = landscape ? w - i.HoleLeft - i.HoleWidth : i.HoleTop;
    shape.HoleWidth = landscape ? i.HoleHeight : i.HoleWidth;
    shape.HoleHeight = landscape ? i.HoleWidth : i.HoleHeight;
    shape.HoleRoundWidth = landscape ? i.HoleRoundHeight : i.HoleRoundWidth;
    shape.HoleRoundHeight = landscape ? i.HoleRoundWidth : i.HoleRoundHeight;
}

} // namespace

void ApplySheetHeader(TVLDesignerModel &designer, const SheetInfoHeader &h, qint64 start)
{
    // Nothing is applied from a record the designer cannot lay out.
    const SheetInfoFault fault = designer.SetSheetInfo(h.Info);
    // The throw comes before any other field is applied, so a refused header changes nothing
    // further on the designer.
    if (fault != SheetInfoFault::None)
        throw RecordReadError(QStringLiteral("sheet header"), start, faultText(fault));
    TVLSheet &shape = designer.Sheet();
    shape.SheetCode = h.ShapeSheetCode;
    shape.LabelDescription = h.ShapeLabelDescription;
    shape.LabelName = h.ShapeLabelName;
    shape.SetStyle(h.Info.LabelStyle);
    // Set before layOutShape, which reads the orientation to decide whether to exchange width and
    // height.
    designer.Orientation = h.Orientation;
    layOutShape(designer);
    // The brush is copied so only its colour changes and its style stays.
    CanvasBrush brush = shape.Brush();
    brush.color = h.Info.LabelColor;
    shape.SetBrush(brush);
    shape.SetVisible(true);
    designer.Print.StartRow = 0;
    designer.Print.StartCol = 0;
    designer.DataSourceInfo = h.Data;
    // This only turns the flag on; an empty name leaves whatever the designer already had.
    if (!h.Data.DataFileName.isEmpty())
        designer.Print.SingleLabelDocument = true;
    // Runs after the shape and orientation are final, then asks for a repaint.
    designer.UpdateSheetRegion();
    emit designer.repaintRequested();
}

void ReadSheetInfo(ByteReader &in, TVLDesignerModel &designer)
{
    const qint64 start = in.position();
    SheetInfoHeader h;
    // Seeded from the designer so the fields the version does not store keep the designer's
    // current values.
    h.Info = designer.SheetInfo();
    ReadSheetHeader(in, h, designLibState().ReadVersion, designer.Revision());
    // The same start is passed on, so a refused layout and a short read point at the same offset.
    ApplySheetHeader(designer, h, start);
}

} // namespace VLDFileStream
