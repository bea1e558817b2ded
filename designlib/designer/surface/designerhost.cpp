// What the designer model does for its objects beyond placing them: the
// double click that opens an object, the property-dialog request and the
// property command on a selection.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/image.h"
#include "designlib/objects/stylefamily.h"

#include <algorithm>

bool editsInPlace(TObjectType type)
{
    switch (type) {
    case TObjectType::otLabel:
    case TObjectType::otDF:
    case TObjectType::otAutoCD:
    case TObjectType::otVLabel:
        return true;
    default:
        return false;
    }
}

bool TVLDesignerModel::holdsObject(const TVLGraphic &object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&object](const auto &owned) { return owned.get() == &object; });
}

// A picture see-through at the point (a frame's window, a clip art's
// hollow) gives the point to what shows through it, so a frame laid over a
// page leaves its photo and text in reach; where nothing lies beneath, the
// picture keeps the point, so a lone picture is grabbed anywhere in its box.
template <typename Accepts> TVLGraphic *TVLDesignerModel::topmostAt(const QPoint &pos, Accepts accepts) const
{
    TVLGraphic *seeThrough = nullptr;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        TVLGraphic *object = it->get();
        if (!accepts(*object))
            continue;
        const auto *picture = dynamic_cast<const TVLImage *>(object);
        if (!picture || !picture->ShowsThroughAt(pos.x(), pos.y()))
            return object;
        if (!seeThrough)
            seeThrough = object;
    }
    return seeThrough;
}

TVLGraphic *TVLDesignerModel::ObjectAt(const QPoint &pos) const
{
    return topmostAt(pos, [&pos](const TVLGraphic &object) { return object.HitTest(pos.x(), pos.y()); });
}

TVLGraphic *TVLDesignerModel::ObjectReachedAt(const QPoint &pos) const
{
    return topmostAt(pos, [&pos](const TVLGraphic &object) {
        return QRect(object.Left(), object.Top(), object.Width(), object.Height()).contains(pos);
    });
}

bool TVLDesignerModel::HandleDblClick(const QPoint &pos)
{
    TVLGraphic *object = ObjectAt(pos);
    if (!object)
        return false;
    return object->Edit(editsInPlace(object->ObjectType()) ? EditAction::InPlace : EditAction::Properties);
}

// Every dialog of an object that the user confirms is one undo step,
// taken before the dialog writes anything back.
template <typename Run> bool TVLDesignerModel::withDialogUndo(TVLGraphic &object, Run run)
{
    const QByteArray before = RecordOfObject(object);
    const bool accepted = run();
    if (accepted)
        RecordDialogUndo(object, before);
    return accepted;
}

bool TVLDesignerModel::editProperties(TVLGraphic &object)
{
    return withDialogUndo(object, [&] {
        // Nothing listening means no dialog to cancel: the object is kept.
        bool accepted = true;
        emit PropertiesRequested(&object, &accepted);
        return accepted;
    });
}

bool TVLDesignerModel::runFolderListingDialog(TVLGraphic &object, FolderListingResult &result)
{
    return withDialogUndo(object, [&] {
        bool accepted = false;
        emit FolderListingRequested(&object, &result, &accepted);
        return accepted;
    });
}

bool TVLDesignerModel::runMP3ListDialog(TVLGraphic &object, MP3ListResult &result)
{
    return withDialogUndo(object, [&] {
        bool accepted = false;
        emit MP3ListRequested(&object, &result, &accepted);
        return accepted;
    });
}

bool TVLDesignerModel::runPictureDialog(TVLImage &object, PictureDialogValues &values)
{
    return withDialogUndo(object, [&] {
        bool accepted = true;
        emit PictureDialogRequested(&object, &values, &accepted);
        return accepted;
    });
}

bool TVLDesignerModel::EditSelectionProperties()
{
    TVLGraphic *first = m_selection.isEmpty() ? nullptr : m_selection.first().Object();
    if (!first)
        return false;
    // Only the objects that read the style bits as the first does follow it
    // (a shape after a text would read the text's bits as its brush and
    // pen); the dialog's undo step gives them back too.
    const StyleFamily family = StyleFamilyOf(*first);
    QList<TVLGraphic *> followers;
    QList<QByteArray> recordsBefore;
    for (qsizetype i = 1; i < m_selection.size(); ++i)
        if (TVLGraphic *other = m_selection[i].Object(); other && StyleFamilyOf(*other) == family) {
            followers.append(other);
            recordsBefore.append(RecordOfObject(*other));
        }
    const std::uint64_t pushesBefore = m_undoPushes;
    // Most kinds answer true whatever the dialog's outcome, so the outcome
    // is read where the dialog reports it, after the dialog's own handler.
    bool asked = false;
    bool confirmed = false;
    const auto note = [&](bool *accepted) {
        asked = true;
        confirmed = accepted && *accepted;
    };
    const QMetaObject::Connection watchProperties =
        connect(this, &TVLDesignerModel::PropertiesRequested, this,
                [&](TVLGraphic *, bool *accepted) { note(accepted); });
    const QMetaObject::Connection watchPicture =
        connect(this, &TVLDesignerModel::PictureDialogRequested, this,
                [&](TVLImage *, PictureDialogValues *, bool *accepted) { note(accepted); });
    const bool answered = first->Edit(EditAction::Properties);
    disconnect(watchProperties);
    disconnect(watchPicture);
    if (asked ? !confirmed : !answered)
        return false;
    AssignStyleWithin(family, *first, followers, 0xFFFF);
    recordFollowersUndo(pushesBefore, followers, recordsBefore);
    return true;
}
