// Labels whose design did not read whole when they were put on the surface
// (a switch, the navigator's reload, the album's print turns).  The surface
// keeps what was read, and the user was told; but what was read is not the
// label.  Left as that read left it, the label's files keep what they hold,
// so leaving the label never writes it as what was read of it, and a save
// meets the bytes that do not read and writes nothing.  Whatever the user
// changes there is the label's design from then on.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "platform/core/bytestream.h"

#include <algorithm>

void TVLDesignerModel::noteUnreadLabel(const LabelFilesRead &files)
{
    // The common file was written from the surface just before; the
    // label's own is the one a read stops in.
    const std::optional<LabelStreamBytes> &stream = files.own ? files.own : files.common;
    if (!stream)
        return;
    const StreamFingerprint unread = stream->Fingerprint();
    if (std::find(m_unreadStreams.begin(), m_unreadStreams.end(), unread) == m_unreadStreams.end())
        m_unreadStreams.push_back(unread);
    m_unreadSurface = UnreadSurface{CurrentLabel, surfaceFingerprint()};
}

bool TVLDesignerModel::keepsUnreadLabel()
{
    if (!m_unreadSurface || m_unreadSurface->label != CurrentLabel)
        return false;
    if (m_unreadSurface->objects && surfaceFingerprint() == m_unreadSurface->objects)
        return true;
    m_unreadSurface.reset();
    return false;
}

std::optional<StreamFingerprint> TVLDesignerModel::surfaceFingerprint()
{
    std::uint16_t &version = designLibState().ReadVersion;
    const std::uint16_t before = version;
    QByteArray bytes;
    ByteWriter out(&bytes);
    try {
        WriteAllObjects(out);
    } catch (const StreamWriteError &) {
        version = before;
        return std::nullopt;
    }
    version = before;
    return StreamFingerprint::of(bytes);
}

bool TVLDesignerModel::LabelDoesNotRead(const LabelStreamBytes &stream) const
{
    return !m_unreadStreams.empty() && std::find(m_unreadStreams.begin(), m_unreadStreams.end(),
                                                 stream.Fingerprint()) != m_unreadStreams.end();
}

QString TVLDesignerModel::UnreadLabelsText(const QList<int> &labels, const QString &notDone) const
{
    return QStringLiteral("%1의 디자인을 읽지 못했습니다. ").arg(LabelNames(labels)) + notDone;
}
