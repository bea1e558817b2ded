#pragma once

#include "platform/imaging/image.h"
#include "platform/imaging/kitdialog.h"

#include <optional>
#include <vector>

// The codes by which the main windows run an editor command without showing
// the editor.
namespace EditorCode {
constexpr int HorizontalFlip = 5026;
constexpr int VerticalFlip = 5027;
constexpr int TurnClockwise = 5029;
constexpr int TurnAnticlockwise = 5030;
constexpr int HalfTurn = 5031;
} // namespace EditorCode

// Which failures a command handles, and how it tells of them.
enum class EditorFailure {
    Kit,         // the kit's failures in the editor's box; any other passes on
    Every,       // every failure in the editor's box
    Silent,      // every failure, without a message
    Application, // every failure in the application's box
    Crop,        // every failure in the crop's own box
};

// What a command does with the picture (or the work image of the region).
enum class EditorWork {
    Operation,        // the row's operation, no dialog
    Dialog,           // the row's kit dialog with its start values
    GreyBoth,         // the whole picture and the work image turn grey
    GreyWhole,        // the whole picture turns grey, the region unused
    SoftFocus,        // the whole picture, the region unused
    ColourResolution, // its dialog on the picture, then the region
    Fill,             // the colour dialog, then the region or the picture
    Crop,             // the region's copy becomes the picture
    Resize,           // its dialog starts from the region's or the picture's size
};

// One editor command, as both programs' editors run it: the code (a label's
// Tag + 5000 in the album's menu; commands without a menu code are keyed
// below 5015), its label in each program (nullptr: that program has no such
// control), the work with its kit dialog, option word and start values, and
// the failures it handles.
struct EditorCommand
{
    int code;
    const char *albumLabel;
    const char *sheetLabel;
    EditorWork work;
    EditorFailure failure;
    imaging::Image (*operation)(const imaging::Image &) = nullptr;
    std::optional<imaging::KitDialogKind> dialog = {};
    unsigned flags = 0;
    void (*start)(imaging::KitDialogValues &) = nullptr;
    // The window's caption names the command while it runs.
    bool titled = false;
    bool hourglass = true;
    // Shows the edited picture first.
    bool showEditPage = true;
};

const std::vector<EditorCommand> &EditorCommands();
// The row of a code; nullptr for a code without a command.
const EditorCommand *FindEditorCommand(int code);
