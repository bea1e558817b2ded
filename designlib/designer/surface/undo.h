#pragma once

#include "platform/core/numbers.h"
#include "platform/graphics/canvasrecords.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <vector>

// Undo steps hold values only: an object is named by the designer's key
// for it (see TVLDesignerModel::ObjectKey), never by a pointer, so a step
// can outlive the object it names.  A key whose object is gone names
// nothing and its record is passed over.
using ObjectKey = std::uint64_t;

enum class UndoKind : std::uint8_t {
    Add = 0,      // an object was added: undo removes it
    Snapshot = 1, // objects were deleted: undo reads them back
    Geometry = 2, // objects were moved or resized
    Property = 3, // a font, alignment, layout or colour changed
};

// The property codes of RecordPropertyUndo.
enum class UndoProperty : std::int32_t {
    Font = 10,
    Alignment = 20,
    Layout = 30,
    FontColor = 40,
    Color = 50,    // a text object's colour and transparency; other kinds as BrushPen
    BrushPen = 60, // brush and pen colour
};

// One record of a step.
struct TUndoInfo
{
    ObjectKey object = 0;
    // Snapshot: the object stream of the deleted selection, and the keys of
    // its objects in the order the stream holds them.
    QByteArray stream;
    QList<ObjectKey> objects;
    CanvasFont font;
    TColor fontColor = 0;
    bool transparent = false;
    TColor color = 0;
    TColor penColor = 0;
    std::uint8_t layout = 0;
    std::uint8_t alignment = 0;
    Extended left = 0;
    Extended top = 0;
    Extended width = 0;
    Extended height = 0;
    std::int32_t propertyCode = 0;
};

// One undo step.
struct TUndoList
{
    UndoKind kind = UndoKind::Add;
    std::vector<TUndoInfo> records;
};
