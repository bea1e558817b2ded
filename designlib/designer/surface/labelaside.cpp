// A label kept whole while a program changes it for a while and gives it
// back, wherever its design lies, and the designer's own label folder made
// again where it went.
#include "designlib/designer/surface/designermodel.h"

#include "platform/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

bool TVLDesignerModel::KeepLabelAside(int n, QString *reason)
{
    const QString name = LabelFileName(n);
    // The bytes the label is read from now, wherever they lie; a save of
    // the design meanwhile may change the design file they came from.
    std::optional<LabelStreamBytes> stream = name.isEmpty() ? std::nullopt : labelFileBytes(name);
    if (!stream) {
        if (reason)
            *reason = FileFailureReason(ENOENT);
        return false;
    }
    stream->fingerprint = stream->Fingerprint();
    AsideLabel aside{std::move(*stream), std::nullopt};
    if (const auto whole = m_wholeTexts.find(name);
        whole != m_wholeTexts.end() && whole->second.written == *aside.stream.fingerprint)
        aside.whole = whole->second;
    m_asideLabels.insert_or_assign(n, std::move(aside));
    return true;
}

bool TVLDesignerModel::GiveLabelBack(int n, QString *reason)
{
    const QString name = LabelFileName(n);
    const auto found = m_asideLabels.find(n);
    if (name.isEmpty() || found == m_asideLabels.end()) {
        if (reason)
            *reason = FileFailureReason(ENOENT);
        return false;
    }
    AsideLabel aside = std::move(found->second);
    m_asideLabels.erase(found);
    // What the label holds from now on is in memory; its file, which holds
    // the changed label, becomes a copy of it again where it can be
    // written, and is never read otherwise.
    const StreamFingerprint holds = *aside.stream.fingerprint;
    if (SaveWorkingFileWhole(name, aside.stream.bytes.view(), nullptr)) {
        labelFileWritten(name, aside.stream);
    } else {
        // No copy of the changed label may lie where the label's is looked
        // for (a full disk, a folder in its place).
        QFile::remove(name);
        m_labelHolds[name] = holds;
        m_keptLabels.insert_or_assign(name, KeptBytes{aside.stream.bytes, holds, false});
    }
    if (aside.whole)
        m_wholeTexts[name] = std::move(*aside.whole);
    else
        m_wholeTexts.erase(name);
    return true;
}

bool TVLDesignerModel::MakeOwnLabelFolder(QString *reason) const
{
    if (!m_labelFolder || !m_labelFolder->isValid() || TempDir != m_labelFolder->path() + u'/')
        return true;
    const QString own = m_labelFolder->path();
    // Made as the designer first made them: for the user alone, each.
    for (const QString &folder : {QFileInfo(own).path(), own}) {
        if (QFileInfo(folder).isDir())
            continue;
        errno = 0;
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            if (reason)
                *reason = FileFailureReason(errno ? errno : EIO);
            return false;
        }
    }
    return true;
}
