// The photo editor's commands: the buttons of the basic page, the items of
// the detail page's bars and the quick entry that flips or turns a picture
// without showing the window.
#include "appkit/photoedit/imageedit.h"

#include "platform/imaging/colour.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

namespace {

// White is the colour passed to the kit's rotate and the outside colour of the simple look.
constexpr TColor kWhite = 0xFFFFFF;

} // namespace

// ---- Turns, flips and the quick entry ---------------------------------------

void TfrmImageEdit::RotateImage(int degrees)
{
    if (!imgBase->hasBitmap())
        return;
    // The kit's rotate is given the degrees times 100, so 90 becomes 9000.
    const int angle = degrees * 100;
    const auto turn = [angle](const Image &image) { return imaging::rotate(image, angle, true, kWhite); };
    // Inside a running command, that command's snapshot already covers the turn, so the operation
    // runs directly.
    if (inCommand()) {
        applyOperation(turn);
        return;
    }
    // On its own (the quick entry) it keeps no snapshot: a failure leaves the picture as it was.
    runWithoutSnapshot([&] { applyOperation(turn); });
}

void TfrmImageEdit::RunCommand(int code)
{
    // Codes 5026 and 5027 flip inside runCommand, with a snapshot. Codes 5029 and 5030 call
    // RotateImage directly rather than through runCommand. Any other code does nothing.
    switch (code) {
    case 5026:
        runCommand(QStringLiteral("수평 뒤집기(Horizontal Flip)"), {true},
                   [this] { applyOperation(imaging::reverse); });
        break;
    case 5027:
        runCommand(QStringLiteral("수직 뒤집기(Vertical Flip)"), {true},
                   [this] { applyOperation(imaging::flip); });
        break;
    case 5029:
        RotateImage(90);
        break;
    case 5030:
        RotateImage(270);
        break;
    default:
        break;
    }
}

void TfrmImageEdit::ApplyQuickCommand()
{
    // The name is cleared after the command, so only a result that this call writes is handed
    // back.
    RunCommand(QuickCommand);
    ResultFileName.clear();
    // Without a picture no result is written and the name stays empty.
    if (!imgBase->hasBitmap())
        return;
    // resultFormat gives JPEG for WMF and JPG alike, so the type can change to JPG after it is
    // read.
    const imaging::FileFormat format = resultFormat();
    if (ImageFormat == "WMF")
        ImageFormat = QStringLiteral("JPG");
    // An older result is deleted first; the name is handed back only when written.
    QString error;
    writeResult(ImageFormat, format, &error);
}

// ---- Basic page ---------------------------------------------------------------

void TfrmImageEdit::btnClearClick()
{
    runCommand(btnClear->text(), {},
               [this] { applyOperation([](const Image &i) { return imaging::sharpen(i, 800); }); });
}

void TfrmImageEdit::btnBrightClick()
{
    // The window title shows the command's caption before the command runs.
    setWindowTitle("Velmora Data - " + btnBright->text());
    runCommand(btnBright->text(), {true}, [this] { softFocus(); });
}

void TfrmImageEdit::btnOldPhotoClick()
{
    runCommand(btnOldPhoto->text(), {true}, [this] {
        applyOperation([](const Image &i) { return imaging::colouredGrey(i, 250, 625, 125, 300, 200, 100); });
    });
}

void TfrmImageEdit::btnGrayClick()
{
    setWindowTitle("Velmora Data - " + btnGray->text());
    // Failures of the grey command are reported in the application's box.
    runCommand(btnGray->text(), {true, Report::ApplicationBox}, [this] { greyWhole(); });
}

void TfrmImageEdit::btnFilmClick()
{
    runCommand(btnFilm->text(), {},
               [this] { applyOperation([](const Image &i) { return imaging::addNoise(i, 40); }); });
}

void TfrmImageEdit::btnSimpleClick()
{
    runCommand(btnSimple->text(), {}, [this] {
        // Uses the band 82 to 255 with black inside and white outside, the same kind of values the
        // intensity dialog starts with at 128.
        applyOperation([](const Image &i) { return imaging::intensityDetect(i, 82, 255, 0x000000, kWhite); });
    });
}

void TfrmImageEdit::btnRedEyeClick()
{
    runCommand(btnRedEye->text(), {true}, [this] {
        runDialog(KitDialogKind::RemoveRedeye, 12, [](KitDialogValues &v) {
            v.colour = 0x808080;
            v.threshold = 0;
            v.lightness = 100;
        });
    });
}

void TfrmImageEdit::btnImageCutClick()
{
    // The crop reports its failures in its own box.
    runCommand(btnImageCut->text(), {true, Report::CropBox}, [this] { cropToRegion(); });
}

void TfrmImageEdit::btnResizeClick()
{
    // Resizing keeps the current page and handles only the kit's exceptions.
    runCommand(btnResize->text(), {false, Report::Box, false}, [this] { resizeByDialog(); });
}

// ---- Bar "이미지" -------------------------------------------------------------

void TfrmImageEdit::pnImageItemsClick(int item)
{
    auto *control = tbEditDetail->findChild<QPushButton *>("pnImageItems" + QString::number(item));
    // Without the button the caption is empty.
    const QString caption = control ? control->text() : QString();
    switch (item) {
    case 0:
        runCommand(caption, {true}, [this] { applyOperation(imaging::reverse); });
        break;
    case 1:
        runCommand(caption, {true}, [this] { applyOperation(imaging::flip); });
        break;
    case 2:
    case 3: {
        // Without a button, item 2 gives tag 102 and item 3 gives tag 103. Tag 102 turns by 90 and
        // any other tag turns by 270, inside the command's snapshot.
        const int tag = control ? control->property("Tag").toInt() : 102 + item - 2;
        runCommand(caption, {true}, [this, tag] { RotateImage(tag == 102 ? 90 : 270); });
        break;
    }
    case 4:
        runCommand(caption, {}, [this] {
            // The rotate dialog starts at angle 0 with enlarging on.
            runDialog(KitDialogKind::Rotate, 28, [](KitDialogValues &v) {
                v.angle = 0;
                v.enlarge = true;
            });
        });
        break;
    case 5:
        runCommand(caption, {}, [this] {
            // The shear dialog starts at angle 0 and horizontal.
            runDialog(KitDialogKind::Shear, 4, [](KitDialogValues &v) {
                v.angle = 0;
                v.horizontal = true;
            });
        });
        break;
    default:
        break;
    }
}
