#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class ByteReader;
class ByteWriter;
class QWidget;
class TVLDesignerModel;

// What the design-file container asks of the designer.  The real one is
// DesignerPart over the main window's designer; tests may use their own.
class DesignPartIO
{
public:
    virtual ~DesignPartIO() = default;
    // Writes the designer part; a non-empty text when it was written.
    virtual QString SaveToStream(ByteWriter &out) = 0;
    // Replaces the design with the part; unreadable data throws.
    virtual void LoadFromStream(ByteReader &in, int version) = 0;
    // A file of the two older formats; false when it was not read, and
    // then the user was told why (or declined a newer version).
    virtual bool LoadFromFile(const QString &fileName) = 0;
    virtual void SetStreamVersion(int version) = 0;
    virtual void ClearDesign() = 0;
    virtual void ClearUndo() = 0;
    virtual void SetModified(bool value) = 0;
    virtual bool Modified() const = 0;
    // After each part was read: the sheet navigator follows the designer.
    virtual void PartLoaded() {}
};

// The designer of the photo-sheet program as a container part.
class DesignerPart : public DesignPartIO
{
public:
    explicit DesignerPart(TVLDesignerModel &model) : m_model(model) {}
    QString SaveToStream(ByteWriter &out) override;
    void LoadFromStream(ByteReader &in, int version) override;
    bool LoadFromFile(const QString &fileName) override;
    void SetStreamVersion(int version) override;
    void ClearDesign() override;
    void ClearUndo() override;
    void SetModified(bool value) override;
    bool Modified() const override;

private:
    TVLDesignerModel &m_model;
};

namespace DesignFile {

// The photo-sheet program's signature line and version.
inline constexpr const char *kSignature = "Velmora Quill Mark 7 Design File";
inline constexpr std::uint16_t kVersion = 303;
inline constexpr int kSignatureLength = 46;
inline constexpr int kIndexLength = 256;
// Signatures of the older files the designer reads itself, and of the
// album program's containers, which this program does not read.
inline constexpr const char *kVersion5Signature = "VelmoraQuillMark 5.0 Design File";
inline constexpr const char *kVersion6Signature = "VELMORA QUILL MARK 6 DESIGN FILE";
inline constexpr const char *kAlbumSignature = "Velmora Mireva Folibook Pro  Design File";

// Texts shown to the user.
QString NotDesignText();
QString NewerVersionQuestion();

enum class LoadResult {
    Loaded,    // a container read to its end
    Older,     // an older file read by the designer; to be saved again
    NotDesign, // not a design file of the maker: nothing changed
    Declined,  // a newer version the user chose not to read: design cleared
    Refused,   // damaged or of another kind: said so, design cleared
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

// The container bytes around one part written by part; throws what the
// part throws.  partWritten reports whether the part said it was written.
QByteArray BuildContainer(DesignPartIO &part, const QString &programVersion, bool *partWritten);

// Writes the design to fileName, replacing the file only once the whole
// container is written and the part said it was written.  On failure the
// old file stays, the design keeps its modified flag, and *error says why.
bool Save(DesignPartIO &part, const QString &fileName, QString *error = nullptr);

// Reads a design file.  owner owns the question about newer versions.
LoadOutcome Load(DesignPartIO &part, const QString &fileName, QWidget *owner);

// A name with its extension replaced by ".dgi".
QString WithDesignExtension(const QString &fileName);

} // namespace DesignFile
