#include "designlib/designer/designermodel.h"
#include "photosheet/mainwindow/designfile.h"
#include "platform/core/bytestream.h"

#include <stdexcept>

// The designer's part of a design file comes with the designer's own reader
// and writer; until a build has them, saving and opening say so instead of
// writing or reading anything.
namespace {

template <typename Model> QString savePart(Model &m, ByteWriter &out)
{
    if constexpr (requires { m.SaveToStream(out); })
        return m.SaveToStream(out);
    else
        throw StreamWriteError("this build cannot write the designer part");
}

template <typename Model> void loadPart(Model &m, ByteReader &in, int version)
{
    if constexpr (requires { m.LoadFromStream(in, version); })
        m.LoadFromStream(in, version);
    else
        throw StreamReadError("this build cannot read the designer part");
}

template <typename Model> bool loadOldFile(Model &m, const QString &fileName)
{
    if constexpr (requires { m.LoadFromFile(fileName); })
        return m.LoadFromFile(fileName);
    else
        return false;
}

} // namespace

QString DesignerPart::SaveToStream(ByteWriter &out)
{
    return savePart(m_model, out);
}

void DesignerPart::LoadFromStream(ByteReader &in, int version)
{
    loadPart(m_model, in, version);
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
