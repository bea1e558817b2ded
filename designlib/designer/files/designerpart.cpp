#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfileload.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "platform/core/bytestream.h"

#include <QDir>
#include <QTemporaryDir>
#include <optional>

QString DesignerPart::SaveToStream(ByteWriter &out)
{
    m_model.ForgetLabelSaveFailure();
    m_saveFailure.clear();
    try {
        const QString written = ::SaveToStream(m_model, out);
        if (written.isEmpty())
            noteSaveFailure();
        return written;
    } catch (...) {
        noteSaveFailure();
        throw;
    }
}

void DesignerPart::noteSaveFailure()
{
    // The label files live in the designer's own folder, which may lie on
    // another disk than the design: the reason names it.
    if (!m_model.LabelSaveFailure().isEmpty())
        m_saveFailure = QDir::toNativeSeparators(m_model.TempDir) + u'\n' + m_model.LabelSaveFailure();
}

void DesignerPart::PartLiesIn(const QString &fileName, qint64 fileSize, qint64 partAt)
{
    m_model.LabelBlocksLieIn(fileName, fileSize, partAt);
}

void DesignerPart::LoadFromStream(ByteReader &in, int version)
{
    m_model.ForgetLabelSaveFailure();
    m_saveFailure.clear();
    try {
        ::LoadFromStream(m_model, in, version);
    } catch (const StreamWriteError &) {
        // The part was whole; the designer's own folder could not take it.
        noteSaveFailure();
        throw;
    }
}

bool DesignerPart::LoadFromFile(const QString &fileName)
{
    return ::LoadFromFile(m_model, fileName);
}

void DesignerPart::SetStreamVersion(int version)
{
    m_model.SetStreamVersion(version);
}

void DesignerPart::ClearDesign()
{
    m_model.ClearDesign();
}

void DesignerPart::ClearUndo()
{
    m_model.ClearUndo();
}

void DesignerPart::SetModified(bool value)
{
    m_model.SetModified(value);
}

bool DesignerPart::Modified() const
{
    return m_model.Modified();
}

namespace {

// A designer of its own, set up as the one it stands for where reading a
// part depends on it.  The stream version of the program is shared by all
// its designers: what reading into this one set is put back.
class ScratchPart : public DesignPartIO
{
public:
    explicit ScratchPart(const TVLDesignerModel &like)
        : m_readVersion(designLibState().ReadVersion),
          m_model(std::make_unique<TVLDesignerModel>(nullptr, like.Revision(),
                                                     TVLDesignerModel::LabelFolder::None)),
          m_part(*m_model)
    {
        m_model->ForcedLayoutMode = like.ForcedLayoutMode;
        m_model->LayoutMode = like.LayoutMode;
        m_model->SetPaperPictureFolder(like.PaperPictureFolder());
        // Nothing here is shown: the labels' pictures are not drawn, and
        // no label file is written.
        m_model->LabelImages = false;
        m_model->ChecksOnly = true;
        // The labels it keeps go by the names their files would have; it
        // writes and reads no file, so a name of its own beside the user's
        // designer's needs no folder made and removed on every read.  Only
        // where that designer has no folder does it take one of its own.
        if (QDir::isAbsolutePath(like.TempDir)) {
            m_model->TempDir = like.TempDir;
            m_model->TempPrefix = QStringLiteral("checked");
        } else if (m_folder.emplace(); m_folder->isValid()) {
            m_model->TempDir = m_folder->path() + u'/';
        }
        designLibState().ReadVersion = m_readVersion;
    }
    ~ScratchPart() override { designLibState().ReadVersion = m_readVersion; }

    QString SaveToStream(ByteWriter &out) override { return m_part.SaveToStream(out); }
    void LoadFromStream(ByteReader &in, int version) override { m_part.LoadFromStream(in, version); }
    bool LoadFromFile(const QString &fileName) override { return m_part.LoadFromFile(fileName); }
    void SetStreamVersion(int version) override { m_part.SetStreamVersion(version); }
    void ClearDesign() override { m_part.ClearDesign(); }
    void ClearUndo() override {}
    void SetModified(bool value) override { m_part.SetModified(value); }
    bool Modified() const override { return m_part.Modified(); }

private:
    std::uint16_t m_readVersion;
    std::optional<QTemporaryDir> m_folder;
    std::unique_ptr<TVLDesignerModel> m_model;
    DesignerPart m_part;
};

} // namespace

std::unique_ptr<DesignPartIO> DesignerPart::Scratch() const
{
    return std::make_unique<ScratchPart>(m_model);
}
