// Arrangement commands on the selection: moving and resizing by pixels,
// alignment, fitting to and centring on the label, stacking order and
// locking.
#include "designlib/designer/surface/designermodel.h"

#include <QSet>
#include <algorithm>

void TVLDesignerModel::MoveSelectionBy(int dx, int dy)
{
    if (m_selection.isEmpty())
        return;
    const QList<TVLGraphic *> objects = GetSelectedObjects();
    RecordGeometryUndo(objects);
    // Locked objects refuse the step themselves.
    for (TVLGraphic *object : objects)
        object->MoveBy(dx, dy);
    GeometryEdited();
}

void TVLDesignerModel::ResizeSelectionBy(int dx, int dy)
{
    if (m_selection.isEmpty())
        return;
    const QList<TVLGraphic *> objects = GetSelectedObjects();
    RecordGeometryUndo(objects);
    bool resized = false;
    for (TVLGraphic *object : objects)
        resized = object->ResizeBy(dx, dy) || resized;
    if (resized)
        GeometryEdited();
}

namespace {

// One axis of the alignment codes: left and width, or top and height, in
// the designer's unit.
struct Axis
{
    Extended (TVLGraphic::*start)() const;
    Extended (TVLGraphic::*length)() const;
    void (TVLGraphic::*setStart)(Extended);
};

constexpr Axis kHorizontal{&TVLGraphic::GetObjectLeft, &TVLGraphic::GetObjectWidth,
                           &TVLGraphic::SetObjectLeft};
constexpr Axis kVertical{&TVLGraphic::GetObjectTop, &TVLGraphic::GetObjectHeight, &TVLGraphic::SetObjectTop};

void alignOn(const QList<TVLGraphic *> &objects, const Axis &axis, int how)
{
    const TVLGraphic &first = *objects.first();
    const Extended firstStart = (first.*axis.start)();
    const Extended firstLength = (first.*axis.length)();
    const auto n = objects.size();
    for (qsizetype i = 1; i < n; ++i) {
        TVLGraphic &object = *objects[i];
        const Extended start = (object.*axis.start)();
        const Extended length = (object.*axis.length)();
        switch (how) {
        case 1: // starting edges
            (object.*axis.setStart)(firstStart);
            break;
        case 2: // centres
            (object.*axis.setStart)(start + (firstStart + firstLength / 2) - (start + length / 2));
            break;
        case 3: // far edges
            (object.*axis.setStart)(start + (firstStart + firstLength) - (start + length));
            break;
        case 4: { // spread evenly; the last one stays
            if (i == n - 1)
                break;
            const Extended lastStart = (objects.last()->*axis.start)();
            (object.*axis.setStart)(firstStart + (lastStart - firstStart) / static_cast<Extended>(n - 1) *
                                                     static_cast<Extended>(i));
            break;
        }
        default:
            return;
        }
    }
}

} // namespace

void TVLDesignerModel::AlignSelection(int code)
{
    if (m_selection.isEmpty())
        return;
    const QList<TVLGraphic *> objects = GetSelectedObjects();
    RecordGeometryUndo(objects);
    const int axis = code / 10;
    if (!objects.isEmpty() && (axis == 1 || axis == 2))
        alignOn(objects, axis == 1 ? kHorizontal : kVertical, code % 10);
    GeometryEdited();
}

namespace {

// Fitting and centring: one geometry step over the given objects, or the
// selected ones when none are given.
void placeOnSheet(TVLDesignerModel &model, const QList<TVLGraphic *> &given, void (TVLGraphic::*place)())
{
    const QList<TVLGraphic *> list = given.isEmpty() ? model.GetSelectedObjects() : given;
    // Nothing to place: no empty undo step and no change of the modified
    // flag.
    if (list.isEmpty())
        return;
    model.RecordGeometryUndo(list);
    for (TVLGraphic *object : list)
        (object->*place)();
    model.GeometryEdited();
}

// Moves the chosen objects above (or below) all others.  A stable partition
// keeps both the chosen and the other objects in their present stacking
// order.
void restack(std::vector<std::unique_ptr<TVLGraphic>> &objects, const QList<TVLGraphic *> &selected,
             bool toFront)
{
    const QSet<const TVLGraphic *> chosen(selected.cbegin(), selected.cend());
    std::stable_partition(objects.begin(), objects.end(), [&](const std::unique_ptr<TVLGraphic> &o) {
        return chosen.contains(o.get()) != toFront;
    });
}

} // namespace

void TVLDesignerModel::FitSelectionToSheet(const QList<TVLGraphic *> &objects)
{
    placeOnSheet(*this, objects, &TVLGraphic::FitToSheet);
}

void TVLDesignerModel::CenterSelectionOnSheet(const QList<TVLGraphic *> &objects)
{
    placeOnSheet(*this, objects, &TVLGraphic::CenterOnSheet);
}

void TVLDesignerModel::BringSelectionToFront()
{
    if (m_selection.isEmpty())
        return;
    restack(m_objects, GetSelectedObjects(), true);
    SetModified(true);
    RenderCurrentLabelImage();
    emit repaintRequested();
}

void TVLDesignerModel::SendSelectionToBack()
{
    if (m_selection.isEmpty())
        return;
    restack(m_objects, GetSelectedObjects(), false);
    SetModified(true);
    RenderCurrentLabelImage();
    emit repaintRequested();
}

bool TVLDesignerModel::SetSelectionLocked(bool value)
{
    if (m_selection.isEmpty())
        return false;
    for (TVLGraphic *object : GetSelectedObjects())
        object->SetLocked(value);
    SetModified(true);
    return true;
}
