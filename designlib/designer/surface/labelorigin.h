#pragma once

#include "designlib/designer/surface/labelimagesource.h"
#include "platform/core/bytestream.h"

#include <QString>
#include <map>
#include <optional>

// Where each label's design lies in the design file it was last read from or
// saved to.  A label's file in the private folder is only a copy of it made
// for the session; when that copy goes away behind the designer's back (a
// cleaner of temporary folders, a user tidying up), the label can be read
// again from the design file, as long as the label is still what that file
// holds for it and the file is still the one read: of the same size, with
// the label's block where it was and of the same fingerprint.
class LabelOrigin
{
public:
    // A part is being read or written: its blocks so far, placed within it.
    void beginPart();
    // The block of the label file fileName lies at atInPart in the part.
    void addBlock(const QString &fileName, qint64 atInPart, const StreamFingerprint &fingerprint);
    // The part read or written lies at partAt in fileName, fileSize bytes
    // long: its blocks are where the labels come from now.
    void commitPart(const QString &fileName, qint64 fileSize, qint64 partAt);
    // No design file (a new design, one of one layout, a part not written).
    void clear();

    // Whether the design file's block for the label has this fingerprint
    // (the file itself is not looked at).
    bool holds(const QString &fileName, const StreamFingerprint &fingerprint) const;

    // The label's bytes from the design file, only where they are still
    // those expected.
    std::optional<ByteSlice> read(const QString &fileName, const StreamFingerprint &expected) const;

private:
    struct Block
    {
        qint64 at = 0;
        StreamFingerprint fingerprint;
    };
    QString m_file;
    qint64 m_fileSize = -1;
    std::map<QString, Block> m_blocks;
    std::map<QString, Block> m_pending;
};
