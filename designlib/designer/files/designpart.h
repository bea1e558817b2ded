#pragma once

#include <QString>

class ByteReader;
class ByteWriter;
class TVLDesignerModel;

// The designer's part of a design file: a layout byte and the sheet-info
// header, then either one object stream (one design for every label) or the
// per-label files as numbered blocks.  The container around it writes its
// own signature, versions and part index.

// Appends the designer's part: the single layout (byte 1, header, one
// object stream) for a single-label document or layout mode 1, else the
// per-label layout (the mode byte, header, one block per label file with
// content).  Answers a non-empty text naming the layout when the part was
// written; an empty one, with nothing written, when the label on the
// surface could not be saved to its files.  Stream errors pass to the
// caller, as do the errors of an older label that cannot be read or
// rewritten for the current layout (the label on the surface is the same
// afterwards).  Labels whose design is nowhere (LostLabels) are named in
// LabelSaveFailure and make the part no part: found before older labels
// are rewritten, nothing is written; found as the blocks are written,
// StreamWriteError is thrown.
QString SaveToStream(TVLDesignerModel &designer, ByteWriter &out);
void SaveSingleDesign(TVLDesignerModel &designer, ByteWriter &out);
QString SavePerLabelDesigns(TVLDesignerModel &designer, ByteWriter &out);

// Reads a part from the stream's position to its end into an empty design;
// version is the container's, the read version of the header and the
// object streams.  Layout byte 1 is one design; 2 is per label; any other
// byte is read per label by a designer of layout 3 to 5 and reads nothing
// more in one of layout 1 or 2.  A part that cannot be read (a label block
// out of range or past the end, a damaged header or object stream) throws
// StreamReadError after keeping what was read, a label file that cannot be
// stored StreamWriteError; the design is unmodified and AfterLoadFromFile
// fires in every case.
void LoadFromStream(TVLDesignerModel &designer, ByteReader &in, int version);

// Label blocks up to the end of the stream into the label files.
void ReadLabelBlocks(TVLDesignerModel &designer, ByteReader &in);
