#pragma once

#include "platform/core/numbers.h"
#include "platform/graphics/canvasrecords.h"
#include "platform/graphics/picture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cstdint>
#include <memory>
#include <vector>

// Undo steps hold values only: an object is named by the designer's key
// for it (see TVLDesignerModel::ObjectKey), never by a pointer, so a step
// can outlive the object it names.  A key whose object is gone names
// nothing and its record is passed over.
using ObjectKey = std::uint64_t;

enum class UndoKind : std::uint8_t {
    Add = 0,      // objects were added (drawn, dropped, pasted): undo removes them
    Snapshot = 1, // objects were deleted: undo reads them back
    Geometry = 2, // objects were moved or resized
    Property = 3, // a font, alignment, layout or colour changed
    Record = 4,   // an object's dialog was confirmed: undo brings back its whole record
    Groups = 5,   // objects were grouped or ungrouped: undo brings back the groups
    Picture =
        6, // pictures were edited, turned or flipped: undo brings back each one's picture, box and source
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

// The groups of a design, how objects and groups are nested, and what was
// selected: what grouping, ungrouping and pasting change besides objects.
struct UndoGroupLayout
{
    struct Member
    {
        ObjectKey object = 0;     // a design object, or
        std::int32_t groupId = 0; // a nested group
    };
    struct Group
    {
        std::int32_t id = 0;
        std::int32_t parentId = 0;
        QList<Member> members;
    };
    std::vector<Group> groups; // in the design's order
    // Every object's group number (a member of a nested group carries the
    // innermost one).
    QList<QPair<ObjectKey, std::int32_t>> groupIds;
    QList<Member> selection;
};

// A picture object as it was before its picture was edited.  Only the
// picture's file bytes are kept, never its decoded pixels: a step costs what
// the photo's file does, and the pixels are decoded again when shown.
struct UndoPicture
{
    PictureKind kind = PictureKind::None;
    QByteArray bytes;
    Picture::JpegOptions jpeg;
    // The file the photo came from, whose name and camera information the
    // photo editor shows.
    QString sourceFile;
    std::int32_t sizeMode = 0;
};

// One record of a step.
struct TUndoInfo
{
    ObjectKey object = 0;
    // Snapshot: the object stream of the deleted selection, and the keys of
    // its objects in the order the stream holds them.
    QByteArray stream;
    QList<ObjectKey> objects;
    // Snapshot: where each of those objects lay in the drawing order.
    // Record: the stream is the object's type byte and record.
    QList<int> places;
    // Add (of a paste) and Groups: the groups as they were before.
    std::shared_ptr<const UndoGroupLayout> groups;
    // Picture: the picture as it was; its box is left, top, width and height.
    std::shared_ptr<const UndoPicture> picture;
    // Geometry of a line: the corners its ends join, which a resize that
    // drags one end past the other turns over.
    std::int8_t lineDirection = -1;
    CanvasFont font;
    TColor fontColor = 0;
    bool transparent = false;
    TColor color = 0;
    TColor penColor = 0;
    // The fill and the transparency button also set a shape's brush style.
    BrushStyle brushStyle = BrushStyle::Solid;
    std::uint8_t layout = 0;
    std::uint8_t alignment = 0;
    // Geometry and Picture: the box in millimetres.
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
