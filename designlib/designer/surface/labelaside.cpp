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

bool TVLDesignerModel::KeepLabelAside(int n, const QString &asideFile, QString *reason)
{
    const QString name = LabelFileName(n);
    if (name.isEmpty() || asideFile.isEmpty()) {
        if (reason)
            *reason = FileFailureReason(ENOENT);
        return false;
    }
    // A file on the disk is what the label reads, unless the label is held
    // in memory in its place: that file is renamed, no byte written.
    if (!m_keptLabels.contains(name) && QFileInfo::exists(name))
        return PutLabelFileAside(n, asideFile, reason);
    // Without a file nothing can be renamed back: the bytes the label is
    // read from are held instead, whether they come from memory or from the
    // design file, which a save meanwhile may change.
    std::optional<LabelStreamBytes> bytes = labelFileBytes(name);
    if (!bytes) {
        if (reason)
            *reason = FileFailureReason(ENOENT);
        return false;
    }
    AsideLabelFile aside;
    if (auto holds = m_labelHolds.extract(name))
        aside.holds = std::move(holds.mapped());
    if (auto whole = m_wholeTexts.extract(name))
        aside.whole = std::move(whole.mapped());
    aside.bytes = std::move(bytes->bytes);
    m_keptLabels.erase(name);
    m_asideLabelFiles[asideFile] = std::move(aside);
    return true;
}

bool TVLDesignerModel::GiveLabelBack(int n, const QString &asideFile, QString *reason)
{
    const QString name = LabelFileName(n);
    const auto found = m_asideLabelFiles.find(asideFile);
    if (name.isEmpty() || found == m_asideLabelFiles.end() || !found->second.bytes)
        return PutLabelFileBack(n, asideFile, reason);
    AsideLabelFile aside = std::move(found->second);
    m_asideLabelFiles.erase(found);
    // The file written meanwhile holds the changed label: the bytes held
    // are read in its place, so it is no matter if it will not go.
    QFile::remove(name);
    // What the label holds is what they are.
    m_keptLabels[name] = {std::move(*aside.bytes), aside.holds};
    if (aside.holds)
        m_labelHolds[name] = *aside.holds;
    else
        m_labelHolds.erase(name);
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
