#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfileload.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/bytestream.h"

QString DesignerPart::SaveToStream(ByteWriter &out)
{
    return ::SaveToStream(m_model, out);
}

void DesignerPart::LoadFromStream(ByteReader &in, int version)
{
    ::LoadFromStream(m_model, in, version);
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
