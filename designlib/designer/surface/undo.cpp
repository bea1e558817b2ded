// Undo steps and the internal clipboard.  Both keep values: steps name
// objects by their keys, and deleted or copied objects live on as object
// streams, so nothing here can point at an object that is gone.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/textlabel.h"
#include "platform/core/bytestream.h"

namespace {

TVLCustomLabel *textObject(TVLGraphic *object)
{
    return dynamic_cast<TVLCustomLabel *>(object);
}

} // namespace

void TVLDesignerModel::pushUndo(TUndoList step)
{
    m_undoSteps.push_back(std::move(step));
    TrimUndo();
    UndoInfoChanged();
}

void TVLDesignerModel::RecordAddUndo(TVLGraphic *object)
{
    TUndoList step;
    step.kind = UndoKind::Add;
    TUndoInfo record;
    record.object = KeyOf(object);
    step.records.push_back(record);
    pushUndo(std::move(step));
}

void TVLDesignerModel::RecordSnapshotUndo()
{
    TUndoList step;
    step.kind = UndoKind::Snapshot;
    TUndoInfo record;
    ByteWriter out(&record.stream);
    // The keys go in the order the stream holds the objects, which is the
    // order they are read back in.
    for (TVLGraphic *object : WriteSelection(out))
        record.objects.append(KeyOf(object));
    step.records.push_back(std::move(record));
    pushUndo(std::move(step));
}

void TVLDesignerModel::RecordGeometryUndo(const QList<TVLGraphic *> &objects)
{
    TUndoList step;
    step.kind = UndoKind::Geometry;
    for (TVLGraphic *object : objects.isEmpty() ? GetSelectedObjects() : objects) {
        TUndoInfo record;
        record.object = KeyOf(object);
        record.left = object->ObjectLeftMM();
        record.top = object->ObjectTopMM();
        record.width = object->ObjectWidthMM();
        record.height = object->ObjectHeightMM();
        step.records.push_back(record);
    }
    pushUndo(std::move(step));
}

void TVLDesignerModel::RecordPropertyUndo(const QList<TVLGraphic *> &objects, UndoProperty code)
{
    RecordPropertyUndo(objects, static_cast<std::int32_t>(code));
}

void TVLDesignerModel::RecordPropertyUndo(const QList<TVLGraphic *> &objects, std::int32_t code)
{
    TUndoList step;
    step.kind = UndoKind::Property;
    for (TVLGraphic *object : objects.isEmpty() ? GetSelectedObjects() : objects) {
        TUndoInfo record;
        record.object = KeyOf(object);
        record.propertyCode = code;
        const TVLCustomLabel *text = textObject(object);
        switch (static_cast<UndoProperty>(code)) {
        case UndoProperty::Font:
        case UndoProperty::Alignment:
        case UndoProperty::Layout:
        case UndoProperty::FontColor:
            // Only text objects have these.
            if (!text)
                continue;
            record.font = text->Font();
            record.alignment = static_cast<std::uint8_t>(text->Alignment());
            record.layout = static_cast<std::uint8_t>(text->Layout());
            record.fontColor = text->Font().color;
            break;
        case UndoProperty::Color:
            if (text) {
                record.transparent = text->GetTransparent();
                record.color = text->Color();
                break;
            }
            [[fallthrough]];
        case UndoProperty::BrushPen:
            record.color = object->Brush().color;
            record.penColor = object->Pen().color;
            break;
        }
        step.records.push_back(record);
    }
    pushUndo(std::move(step));
}

void TVLDesignerModel::SetMaxUndoLevel(int n)
{
    if (n == m_maxUndoLevel)
        return;
    m_maxUndoLevel = n;
    TrimUndo();
}

void TVLDesignerModel::TrimUndo()
{
    while (!m_undoSteps.empty() && static_cast<int>(m_undoSteps.size()) > m_maxUndoLevel)
        m_undoSteps.pop_front();
}

void TVLDesignerModel::ClearUndo()
{
    m_undoSteps.clear();
    UndoInfoChanged();
}

void TVLDesignerModel::UndoInfoChanged()
{
    emit AfterUndoInfoChange(UndoCount());
}

void TVLDesignerModel::Undo()
{
    if (m_undoSteps.empty())
        return;
    const TUndoList step = std::move(m_undoSteps.back());
    m_undoSteps.pop_back();
    // The step is gone and the design marked whatever becomes of it.
    auto finish = [this] {
        SetModified(true);
        RenderCurrentLabelImage();
        UndoInfoChanged();
    };
    try {
        // A step without records is dropped without a word to the user.
        if (!step.records.empty()) {
            switch (step.kind) {
            case UndoKind::Add:
                ClearSelection();
                // Taken through the model, so no group keeps it as a member.
                if (TVLGraphic *object = ObjectOfKey(step.records.front().object))
                    TakeObject(object);
                break;
            case UndoKind::Snapshot:
                undoSnapshot(step.records.front());
                break;
            case UndoKind::Geometry:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    if (TVLGraphic *object = ObjectOfKey(it->object)) {
                        object->SetObjectBounds(it->left, it->top, it->width, it->height);
                        UpdateHandlesOf(object);
                    }
                break;
            case UndoKind::Property:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    undoProperty(*it);
                break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TVLDesignerModel::undoSnapshot(const TUndoInfo &record)
{
    ByteReader in(record.stream);
    // The objects come back on the labels they belonged to, common ones
    // common, and under the keys they had, so older steps find them again.
    const QList<TVLGraphic *> read = ReadObjects(in, true, LabelNoOnRead::AsStored);
    for (qsizetype i = 0; i < read.size() && i < record.objects.size(); ++i) {
        const ObjectKey old = record.objects[i];
        if (old == 0 || m_objectOfKey.contains(old))
            continue;
        m_objectOfKey.remove(m_keyOf.value(read[i]));
        m_keyOf.insert(read[i], old);
        m_objectOfKey.insert(old, read[i]);
    }
}

void TVLDesignerModel::undoProperty(const TUndoInfo &record)
{
    TVLGraphic *object = ObjectOfKey(record.object);
    if (!object)
        return;
    TVLCustomLabel *text = textObject(object);
    switch (static_cast<UndoProperty>(record.propertyCode)) {
    case UndoProperty::Font:
        if (text)
            text->SetFont(record.font);
        break;
    case UndoProperty::Alignment:
        if (text)
            text->SetAlignment(static_cast<TAlignment>(record.alignment));
        break;
    case UndoProperty::Layout:
        if (text)
            text->SetLayout(static_cast<TTextLayout>(record.layout));
        break;
    case UndoProperty::FontColor:
        if (text)
            text->SetFontColor(record.fontColor);
        break;
    case UndoProperty::Color:
        if (text) {
            text->SetColor(record.color);
            text->SetTransparent(record.transparent);
            break;
        }
        [[fallthrough]];
    case UndoProperty::BrushPen: {
        CanvasBrush brush = object->Brush();
        brush.color = record.color;
        object->SetBrush(brush);
        GraphicPen pen = object->Pen();
        pen.color = record.penColor;
        object->SetPen(pen);
        break;
    }
    }
    UpdateHandlesOf(object);
}

void TVLDesignerModel::SetClipboardStream(std::shared_ptr<QByteArray> stream)
{
    m_clipboard = stream ? std::move(stream) : std::make_shared<QByteArray>();
}

void TVLDesignerModel::CopySelection()
{
    if (m_selection.isEmpty() || ReadOnly)
        return;
    m_clipboard->clear();
    ByteWriter out(m_clipboard.get());
    WriteSelection(out);
    emit ChangeClipboard();
    m_clipboardFilled = true;
}

void TVLDesignerModel::Paste(bool select)
{
    if (m_clipboard->isEmpty())
        return;
    ByteReader in(*m_clipboard);
    // Each paste reads the same bytes again: one more copy every time.
    ReadObjects(in, select);
    RenderCurrentLabelImage();
    m_clipboardFilled = false;
}

void TVLDesignerModel::CutSelection()
{
    if (m_selection.isEmpty() || ReadOnly)
        return;
    CopySelection();
    DeleteSelection();
}
