#include "designlib/designer/surface/labelorigin.h"

#include "platform/core/regularfile.h"

void LabelOrigin::beginPart()
{
    m_pending.clear();
}

void LabelOrigin::addBlock(const QString &fileName, qint64 atInPart, const StreamFingerprint &fingerprint)
{
    m_pending[fileName] = {atInPart, fingerprint};
}

void LabelOrigin::commitPart(const QString &fileName, qint64 fileSize, qint64 partAt)
{
    m_file = fileName;
    m_fileSize = fileSize;
    // The blocks written stay pending too: a copy of the same bytes may be
    // taken for the design's file again (a second save of the same copy).
    m_blocks = m_pending;
    for (auto &[name, block] : m_blocks)
        block.at += partAt;
}

void LabelOrigin::clear()
{
    m_file.clear();
    m_fileSize = -1;
    m_blocks.clear();
    m_pending.clear();
}

bool LabelOrigin::holds(const QString &fileName, const StreamFingerprint &fingerprint) const
{
    const auto found = m_blocks.find(fileName);
    return found != m_blocks.end() && found->second.fingerprint == fingerprint;
}

std::optional<ByteSlice> LabelOrigin::read(const QString &fileName, const StreamFingerprint &expected) const
{
    const auto found = m_blocks.find(fileName);
    if (found == m_blocks.end() || found->second.fingerprint != expected)
        return std::nullopt;
    const Block *block = &found->second;
    if (expected.size < 0 || expected.size > m_fileSize - block->at)
        return std::nullopt;
    // Only a regular file: a FIFO put in the design file's place would
    // hold the switch or save that asked until something wrote to it.
    const RegularFile file(m_file);
    if (!file.isOpen() || file.size() != m_fileSize)
        return std::nullopt;
    std::optional<QByteArray> bytes = file.read(block->at, expected.size);
    // The file may have been written over since at the same size: only the
    // label's own bytes are taken.
    if (!bytes || StreamFingerprint::of(*bytes) != expected)
        return std::nullopt;
    return ByteSlice(std::move(*bytes));
}
