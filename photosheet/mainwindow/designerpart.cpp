/*
 * Adapts the designer model to the container's part interface. Each call is passed unchanged to
 * the TVLDesignerModel reference the part was made with, so results, thrown errors and the
 * modified flag are the model's own. PartLoaded keeps the interface's empty default.
 */
#include "designlib/designer/surface/designermodel.h"
#include "photosheet/mainwindow/designfile.h"
#include "platform/core/bytestream.h"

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
    return m_model.LoadFromFile(fileName);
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
