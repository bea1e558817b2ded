// The album photo editor's commands: the codes of the menu labels (Tag +
// 5000) run their rows of the editors' command table; the labels of
// "재미기능" and the revert.
#include "album/photoedit/editimage.h"

#include "appkit/photoedit/editorcommands.h"
#include "platform/imaging/imageview.h"

#include <QLabel>

namespace {

bool isTurnOrFlip(int code)
{
    return code == EditorCode::HorizontalFlip || code == EditorCode::VerticalFlip ||
           (code >= EditorCode::TurnClockwise && code <= EditorCode::HalfTurn);
}

} // namespace

QString TfrmEditImage::captionOf(int code, QLabel *sender) const
{
    if (code == 5035)
        return QStringLiteral("잘라내기");
    if (isTurnOrFlip(code) && AutoRun && !CommandCaption.isEmpty())
        return CommandCaption;
    // Started by code, a command is named by its own label.
    const QLabel *label = sender ? sender : MenuLabel(code - 5000);
    return label ? label->text() : QString();
}

void TfrmEditImage::ExecuteCommand(int code)
{
    if (code >= EditorCode::TurnClockwise && code <= EditorCode::HalfTurn)
        RotateAngle = code == EditorCode::TurnClockwise       ? 90
                      : code == EditorCode::TurnAnticlockwise ? 270
                                                              : 180;
    runCode(code, nullptr);
}

void TfrmEditImage::MenuLabelClick(int tag)
{
    QLabel *label = MenuLabel(tag);
    if (tag == 9) {
        InsertFrameClick();
    } else if (tag >= 8 && tag <= 12) {
        runTableCode(tag + 5000, label ? label->text() : QString());
    } else if (tag == 70) {
        ReturnToOriginal();
        imgBase->forceRepaint();
    } else if (tag >= 15 && tag <= 69 && tag != 35) {
        // The crop label has no click action; the tool button starts it.
        if (tag >= 29 && tag <= 31 && label)
            RotateAngle = label->toolTip().toInt();
        runCode(tag + 5000, label);
    }
}

void TfrmEditImage::runCode(int code, QLabel *sender)
{
    if (code >= 5015 && code <= 5020)
        SetRegionTool(code);
    else if (code >= 5022 && code <= 5024)
        SetRegionFrame(code);
    else if (code >= 5015 && code <= 5069)
        runTableCode(code, captionOf(code, sender));
}

void TfrmEditImage::commandTitled()
{
    centreMenuPanel();
}
