#pragma once

#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/photoeditorbase.h"
#include "platform/imaging/image.h"
#include "platform/ui/scriptedprompter.h"

#include <QRgb>
#include <functional>
#include <optional>
#include <vector>

// What every command of the editors' table must do, checked through each
// program's editor window: the dialog it asks with its start values and the
// picture it gives, with and without a region.
namespace editorcases {

using Op = std::function<imaging::Image(const imaging::Image &)>;

struct Expectation
{
    int code;
    std::optional<imaging::KitDialogKind> dialog;
    std::function<void(const imaging::KitDialogValues &)> start;
    Op expected; // empty: not deterministic, only checked to change something
};

// Every command whose result the test can compute, by its code.
const std::vector<Expectation> &expectations();
// The operation of a command on a region: on the region's bounding
// rectangle, put back inside the region.
imaging::Image onRegion(const imaging::Image &picture, const Op &op);
// Every pixel different, stored losslessly so snapshots come back exact.
imaging::Image photo(int width = 48, int height = 36);
std::vector<QRgb> pixels(const imaging::Image &image);

// One program's editor window as the shared tests drive it.
class Window
{
public:
    virtual ~Window() = default;
    virtual PhotoEditorBase &editor() = 0;
    // The control of a command clicked as the user clicks it; false when
    // the window has none.
    virtual bool click(int code) = 0;
    // The label the window shows for a table command (nullptr: none).
    virtual const char *label(const EditorCommand &command) const = 0;
    // The window's undo button.
    virtual void undo() = 0;
    // What the window tells of the picture besides its pixels (a status
    // line); empty where it tells nothing.
    virtual QString status() const { return {}; }
};

// The dialogs each command opens, as the tests' modal runner records them.
struct Shown
{
    imaging::KitDialogKind kind;
    imaging::KitDialogValues start;
    unsigned flags;
};

// Every command of the table with a control in the window runs its
// operation from that control, with and without a region.  shown is filled
// by the test's modal runner, which confirms every dialog.
void expectEveryCommandRuns(Window &window, std::vector<Shown> &shown);
// Any two commands on original, then two undos: each undo gives back
// exactly the picture (pixels, depth, what the window tells of it) before
// its command.
void expectUndoAfterAnyTwoCommands(Window &window, const imaging::Image &original);

// The box a failed command showed, as its failure class says: none where
// caption is empty, else one with this caption, text and owner.
void expectFailureBox(const QList<ScriptedPrompter::Call> &calls, const QString &caption, const QString &text,
                      const QWidget *owner);

} // namespace editorcases
