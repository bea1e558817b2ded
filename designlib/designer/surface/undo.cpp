// Undo steps and the internal clipboard.  Both keep values: steps name
// objects by their keys, and deleted or copied objects live on as object
// streams, so nothing here can point at an object that is gone.  Those
// streams never leave the process: their texts are kept whole (UTF-8),
// where a file's would lose what code page 949 lacks.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/line.h"
#include "designlib/objects/records/objectrecords.h"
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
    ++m_undoPushes;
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
    // The groups first: the selection is part of what comes back.
    record.groups = groupLayout();
    ByteWriter out(&record.stream);
    out.setText(StreamText::Utf8);
    // The keys go in the order the stream holds the objects, which is the
    // order they are read back in; with them where each lay among the
    // others, so nothing that lay below comes back on top.
    const QList<TVLGraphic *> order = Objects();
    for (TVLGraphic *object : WriteSelection(out)) {
        record.objects.append(KeyOf(object));
        record.places.append(static_cast<int>(order.indexOf(object)));
    }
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
        if (const auto *line = dynamic_cast<const TVLLine *>(object))
            record.lineDirection = static_cast<std::int8_t>(line->LineDirection());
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
            // The font tools also set a barcode's caption font.
            if (const auto *barcode = dynamic_cast<const TVLBarcode *>(object)) {
                record.font = barcode->BarFont;
                break;
            }
            [[fallthrough]];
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
            record.brushStyle = object->Brush().style;
            record.penColor = object->Pen().color;
            break;
        }
        step.records.push_back(record);
    }
    pushUndo(std::move(step));
}

QByteArray TVLDesignerModel::RecordOfObject(const TVLGraphic &object)
{
    if (&object == m_creating || !holdsObject(object))
        return {};
    // Always the current layout, whatever version a loaded design put in
    // force for reading.
    RecordContext context = recordContext(false);
    context.version = CurrentStreamVersion();
    QByteArray bytes;
    ByteWriter out(&bytes);
    out.setText(StreamText::Utf8);
    try {
        out.writeUInt8(static_cast<std::uint8_t>(object.ObjectType()));
        VLDFileStream::WriteObject(out, context, object);
    } catch (const StreamWriteError &) {
        return {}; // a kind without a record: nothing to bring back
    }
    return bytes;
}

void TVLDesignerModel::RecordDialogUndo(const TVLGraphic &object, const QByteArray &recordBefore)
{
    if (recordBefore.isEmpty() || !holdsObject(object))
        return;
    TUndoList step;
    step.kind = UndoKind::Record;
    TUndoInfo record;
    record.object = KeyOf(&object);
    record.stream = recordBefore;
    step.records.push_back(std::move(record));
    pushUndo(std::move(step));
}

void TVLDesignerModel::recordFollowersUndo(std::uint64_t pushesBefore, const QList<TVLGraphic *> &followers,
                                           const QList<QByteArray> &recordsBefore)
{
    std::vector<TUndoInfo> records;
    for (qsizetype i = 0; i < followers.size(); ++i) {
        if (recordsBefore.at(i).isEmpty() || !holdsObject(*followers.at(i)))
            continue;
        TUndoInfo record;
        record.object = KeyOf(followers.at(i));
        record.stream = recordsBefore.at(i);
        records.push_back(std::move(record));
    }
    if (records.empty())
        return;
    if (m_undoPushes == pushesBefore + 1 && !m_undoSteps.empty() &&
        m_undoSteps.back().kind == UndoKind::Record) {
        for (TUndoInfo &record : records)
            m_undoSteps.back().records.push_back(std::move(record));
        return;
    }
    TUndoList step;
    step.kind = UndoKind::Record;
    step.records = std::move(records);
    pushUndo(std::move(step));
}

void TVLDesignerModel::RecordGroupsUndo()
{
    TUndoList step;
    step.kind = UndoKind::Groups;
    TUndoInfo record;
    record.groups = groupLayout();
    step.records.push_back(std::move(record));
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
                undoAdd(step);
                break;
            case UndoKind::Snapshot:
                undoSnapshot(step.records.front());
                break;
            case UndoKind::Geometry:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    if (TVLGraphic *object = ObjectOfKey(it->object)) {
                        object->SetObjectBounds(it->left, it->top, it->width, it->height);
                        if (auto *line = dynamic_cast<TVLLine *>(object); line && it->lineDirection >= 0) {
                            line->SetLineDirection(static_cast<TLineDirection>(it->lineDirection));
                            repaintObject(*line);
                        }
                        UpdateHandlesOf(object);
                    }
                break;
            case UndoKind::Property:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    undoProperty(*it);
                break;
            case UndoKind::Record:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    undoRecord(*it);
                break;
            case UndoKind::Groups:
                if (step.records.front().groups)
                    restoreGroupLayout(*step.records.front().groups);
                break;
            case UndoKind::Picture:
                for (auto it = step.records.crbegin(); it != step.records.crend(); ++it)
                    undoPicture(*it);
                break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TVLDesignerModel::undoAdd(const TUndoList &step)
{
    ClearSelection();
    // Taken through the model, so no group keeps them as members.
    for (const TUndoInfo &record : step.records)
        if (TVLGraphic *object = ObjectOfKey(record.object))
            TakeObject(object);
    // A paste brought groups of its own: the groups go back to how they
    // were before it.
    if (const auto &layout = step.records.front().groups)
        restoreGroupLayout(*layout);
}

void TVLDesignerModel::undoSnapshot(const TUndoInfo &record)
{
    ByteReader in(record.stream);
    in.setText(StreamText::Utf8);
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
    // Each at its place in the drawing order: the places rise with the
    // stream, so putting them back from the lowest keeps every other
    // object where it was.
    for (qsizetype i = 0; i < read.size() && i < record.places.size(); ++i)
        moveObjectTo(read[i], record.places[i]);
    // The groups with the numbers they had, in their order; the reader
    // gave them fresh ones.
    if (record.groups)
        restoreGroupLayout(*record.groups);
}

void TVLDesignerModel::undoRecord(const TUndoInfo &record)
{
    TVLGraphic *object = ObjectOfKey(record.object);
    if (!object || record.stream.isEmpty())
        return;
    ByteReader in(record.stream);
    in.setText(StreamText::Utf8);
    const auto type = static_cast<TObjectType>(in.readUInt8());
    RecordContext context = recordContext(true);
    context.version = CurrentStreamVersion();
    // The object keeps its group: the stored number is the design's own.
    context.mapGroupId = [](std::int32_t id) { return id; };
    LiveCreation = true;
    std::unique_ptr<TVLGraphic> before = VLDFileStream::ReadObject(in, context, type);
    if (!before)
        return;
    replaceObject(object, std::move(before));
}

void TVLDesignerModel::undoProperty(const TUndoInfo &record)
{
    TVLGraphic *object = ObjectOfKey(record.object);
    if (!object)
        return;
    TVLCustomLabel *text = textObject(object);
    switch (static_cast<UndoProperty>(record.propertyCode)) {
    case UndoProperty::Font:
        if (text) {
            text->SetFont(record.font);
        } else if (auto *barcode = dynamic_cast<TVLBarcode *>(object)) {
            barcode->BarFont = record.font;
            barcode->Render();
        }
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
        brush.style = record.brushStyle;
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
    out.setText(StreamText::Utf8);
    WriteSelection(out);
    emit ChangeClipboard();
    m_clipboardFilled = true;
}

void TVLDesignerModel::Paste(bool select)
{
    if (m_clipboard->isEmpty())
        return;
    ByteReader in(*m_clipboard);
    in.setText(StreamText::Utf8);
    const std::shared_ptr<const UndoGroupLayout> before = groupLayout();
    const int count = ObjectCount();
    // One step takes every pasted object (and their groups) away again,
    // also those of a paste that stopped half way.
    auto record = [&] {
        TUndoList step;
        step.kind = UndoKind::Add;
        for (int i = count; i < ObjectCount(); ++i) {
            TUndoInfo info;
            info.object = KeyOf(m_objects[static_cast<std::size_t>(i)].get());
            step.records.push_back(info);
        }
        if (step.records.empty())
            return;
        step.records.front().groups = before;
        pushUndo(std::move(step));
    };
    // Each paste reads the same bytes again: one more copy every time.
    try {
        ReadObjects(in, select);
    } catch (...) {
        record();
        throw;
    }
    record();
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
