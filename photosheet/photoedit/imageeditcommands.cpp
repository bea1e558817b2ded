// The photo editor's commands: the buttons of the basic page and the items
// of the detail page's bars run their rows of the editors' command table;
// the quick entry flips or turns a picture without showing the window.
#include "photosheet/photoedit/imageedit.h"

#include "appkit/photoedit/editorcommands.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"

#include <QAbstractButton>

void TfrmImageEdit::RotateImage(int degrees)
{
    if (!imgBase->hasBitmap())
        return;
    const int angle = degrees * 100;
    const auto turn = [angle](const imaging::Image &image) {
        return imaging::rotate(image, angle, true, 0xFFFFFF);
    };
    if (inCommand())
        applyOperation(turn);
    else
        runWithoutSnapshot([&] { applyOperation(turn); });
}

void TfrmImageEdit::RunCommand(int code)
{
    const EditorCommand *command = FindEditorCommand(code);
    if (code == EditorCode::HorizontalFlip || code == EditorCode::VerticalFlip) {
        runTableCommand(*command, QString::fromUtf8(command->sheetLabel));
    } else if (code == EditorCode::TurnClockwise || code == EditorCode::TurnAnticlockwise) {
        // A quarter turn of its own keeps no snapshot: a failure leaves the
        // picture as it was.
        if (imgBase->hasBitmap())
            runWithoutSnapshot([&] { applyOperation(command->operation); });
    }
    // Any other code does nothing.
}

void TfrmImageEdit::ApplyQuickCommand()
{
    RunCommand(QuickCommand);
    writeQuickResult();
}

void TfrmImageEdit::runQuick(int code, const QString &)
{
    QuickCommand = code;
    RunCommand(code);
}

void TfrmImageEdit::CommandClick(QAbstractButton *control)
{
    runTableCode(control->property("Code").toInt(), control->text());
}
