#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class DesignPartIO;
class QWidget;

// The container both programs write around their designers' parts: a
// signature line, the container version, the writing program's version,
// the part count, the parts back to back, and an index of where each lies.
namespace DesignFile {

inline constexpr int kSignatureLength = 46;
inline constexpr int kIndexLength = 256;
// The programs' signature lines, and those of the older files the designer
// reads itself.
inline constexpr const char *kPhotoSignature = "Velmora Quill Mark 7 Design File";
inline constexpr const char *kAlbumSignature = "Velmora Mireva Folibook Pro  Design File";
inline constexpr const char *kVersion5Signature = "VelmoraQuillMark 5.0 Design File";
inline constexpr const char *kVersion6Signature = "VELMORA QUILL MARK 6 DESIGN FILE";

// What tells one program's design files from another's.
struct Format
{
    const char *signature;
    // Written into every file; a newer one is read only when the user agrees.
    std::uint16_t version;
    // The extension of the program's design files, with its dot.
    const char *extension;
    // Files of the two older formats are handed to the designer.
    bool readsOlderFiles;
    // Another program's containers, refused with the text given.
    const char *foreignSignature;
    const char *foreignText;
    // The part count of the format's files, one part for each designer;
    // 0: any count from 1 to what an index can list, every part beyond the
    // last designer going to the last.
    std::int32_t partCount = 0;
    // Another count the format writes for the same parts (the album's page
    // linked to a data file); its parts are read as for partCount.  0: none.
    std::int32_t linkedCount = 0;
    // Why a file with any other count is refused: it is of another kind.
    const char *countText = nullptr;
    // A refused file, or a newer one the user declined, clears the design;
    // otherwise the designers keep theirs (the newer one's only unmarked).
    bool clearsOnRefusal = true;
};

// The photo-sheet program's files.
inline constexpr Format kPhotoFormat{
    kPhotoSignature, 303,
    ".dgi",          true,
    kAlbumSignature, "미레바폴리북 앨범 파일은 미레바폴리북에서 열어 주십시오."};

// The album program's files: the page designer's part, then the cover's;
// the count 1000 marks an album whose page is linked to a data file.
inline constexpr Format kAlbumFormat{
    kAlbumSignature, 400, ".mfb", false, nullptr, nullptr, 2, 1000, "앨범 디자인 파일이 아닙니다.", false};

// Texts shown to the user.
QString NotDesignText();
QString NewerVersionQuestion();

enum class LoadResult {
    Loaded,    // a container read to its end
    Older,     // an older file read by the designer; to be saved again
    NotDesign, // not a design file of the maker: nothing changed
    Declined,  // a newer version the user chose not to read: design cleared
    Refused,   // damaged or of another kind: said so, design cleared
               // (kept where the format says so)
    Failed,    // could not be opened or read: said so, design cleared
};

struct LoadOutcome
{
    LoadResult result = LoadResult::Failed;
    // Why it was refused or failed, to be shown to the user; empty when the
    // designer already said so.
    QString message;
    // For Older: the name the design is to be saved under.
    QString newFileName;
};

// Start offsets and lengths of at most count entries "start,length/".
// A number that does not convert throws StreamReadError.
void ParseDesignIndex(const QString &indexText, int count, QList<qint64> &starts, QList<qint64> &lengths);

// The designers of a file, in the order of their parts.
using Parts = QList<DesignPartIO *>;

// The container bytes around the parts, each written by its designer;
// throws what a part throws.  partWritten reports whether every part said
// it was written.  count: the part count written, 0 for the number of parts.
// partStarts (if given) gets where each part begins.
QByteArray BuildContainer(const Format &format, const Parts &parts, const QString &programVersion,
                          bool *partWritten, std::int32_t count = 0, QList<qint64> *partStarts = nullptr);

struct SaveOptions
{
    // The part count written; 0: the number of parts.
    std::int32_t count = 0;
    // The designers keep their modified flags also when the file is
    // written: it is a copy of the design, not the design's own file.
    bool keepsModified = false;
    // Where each part starts in the file written, for a copy whose bytes
    // may become the design's own file later (the album's temp design).
    QList<qint64> *partStarts = nullptr;
};

// Writes the design to fileName, replacing the file only once the whole
// container is written and every part said it was written.  On failure the
// old file stays, the designers keep their modified flags, and *error says
// why.
bool Save(const Format &format, const Parts &parts, const QString &fileName, QString *error = nullptr,
          const SaveOptions &options = {});

// A design file read whole and checked before any designer is given it.
struct ReadDesign
{
    // Loaded or Older: Apply gives it to the designers.  Anything else: why
    // not (the message names the file), and no designer was touched.
    LoadOutcome outcome;
    QString fileName;
    QByteArray data;
    // A container's version and where its parts lie.
    std::uint16_t version = 0;
    qint64 partsAt = 0;
    QList<qint64> lengths;
    // A file of the older formats, which the designer reads itself.
    bool older = false;
    // Every part was read once into designers of the same kind (the parts
    // offered them), and the answers the user gave meanwhile.
    bool tried = false;
    QList<int> answers;
    // The refusal clears the designers when Load meets it.
    bool clearsDesign = false;
};

// Reads a design file without touching the designers: the header, the
// count and the index are checked and, where the parts offer a designer of
// their kind (Scratch), every part is read into that one first, so a file
// that cannot be read leaves the user's design as it was.  owner owns the
// question about newer versions and the box of a file that is no design.
ReadDesign Read(const Format &format, const Parts &parts, const QString &fileName, QWidget *owner);

// Gives a file that Read accepted to the designers: its parts in order,
// every part beyond the last designer to the last.  Questions the older
// formats' reader asked in Read get the same answers, unseen.  A part that
// cannot be read after all clears the designers (Failed).
LoadOutcome Apply(const Format &format, const Parts &parts, const ReadDesign &file);

// Read, then Apply; a refused file clears the designers where the format
// says so.
LoadOutcome Load(const Format &format, const Parts &parts, const QString &fileName, QWidget *owner);

// A name with its extension replaced by the format's.
QString WithDesignExtension(const Format &format, const QString &fileName);

} // namespace DesignFile
