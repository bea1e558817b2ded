#include "designlib/designer/designermodel.h"
#include "photosheet/common/messageboxes.h"
#include "photosheet/mainwindow/designfile.h"
#include "platform/core/bytestream.h"

namespace {

// Builds whose designer reads the two older formats open them; until then
// an older file is reported as one this program cannot open yet.
template <typename Model> bool loadOldFile(Model &m, const QString &fileName)
{
    if constexpr (requires { m.LoadFromFile(fileName); }) {
        return m.LoadFromFile(fileName);
    } else {
        ShowErrorBox(m.dialogOwner(), QStringLiteral("이전 버전의 디자인 파일은 열 수 없습니다."));
        return false;
    }
}

} // namespace

QString DesignerPart::SaveToStream(ByteWriter &out)
{
    return m_model.SaveToStream(out);
}

void DesignerPart::LoadFromStream(ByteReader &in, int version)
{
    m_model.LoadFromStream(in, version);
}

bool DesignerPart::LoadFromFile(const QString &fileName)
{
    return loadOldFile(m_model, fileName);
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
