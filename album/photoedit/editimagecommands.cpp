// The album photo editor's commands: the codes of the menu labels (Tag +
// 5000) with their operation, values and failure class, the labels of
// "재미기능" and the revert.
#include "album/photoedit/editimage.h"

#include "platform/imaging/colour.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"

#include <QLabel>

using imaging::Image;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

namespace {

constexpr TColor kWhite = 0xFFFFFF;

bool isTurnOrFlip(int code)
{
    return code == 5026 || code == 5027 || (code >= 5029 && code <= 5031);
}

std::function<void(KitDialogValues &)> startAt(int value)
{
    return [value](KitDialogValues &v) { v.value = value; };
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
    if (code >= 5029 && code <= 5031)
        RotateAngle = code == 5029 ? 90 : code == 5030 ? 270 : 180;
    runCode(code, nullptr);
}

void TfrmEditImage::MenuLabelClick(int tag)
{
    QLabel *label = MenuLabel(tag);
    if (tag >= 8 && tag <= 12) {
        runMenuCommand(tag);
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
    // The failure classes: A and C the kit's failures, B every failure, D
    // every failure without a message, E every failure in the application's box.
    const CommandStyle A{false, Report::Box}, B{true, Report::Box}, C{false, Report::Box};
    const CommandStyle D{true, Report::Silent};
    const QString caption = captionOf(code, sender);
    const auto operation = [this](Operation op) { return [this, op] { applyOperation(op); }; };
    const auto dialog = [this](KitDialogKind kind, unsigned flags,
                               std::function<void(KitDialogValues &)> start) {
        return [this, kind, flags, start] { runDialog(kind, flags, start); };
    };
    const auto filter = [&](KitDialogKind kind, int start) {
        runCommand(caption, A, dialog(kind, 12, [start](KitDialogValues &v) {
                       v.value = start;
                       v.direction = 0;
                       v.depth = 0;
                   }));
    };
    switch (code) {
    case 5015:
    case 5016:
    case 5017:
    case 5018:
    case 5019:
    case 5020:
        SetRegionTool(code);
        break;
    case 5022:
    case 5023:
    case 5024:
        SetRegionFrame(code);
        break;
    case 5026:
        runCommand(caption, B, operation(imaging::reverse));
        break;
    case 5027:
        runCommand(caption, B, operation(imaging::flip));
        break;
    case 5029:
    case 5030:
    case 5031: {
        const int angle = RotateAngle * 100;
        runCommand(caption, B,
                   operation([angle](const Image &i) { return imaging::rotate(i, angle, true, kWhite); }));
        break;
    }
    case 5032:
        runCommand(caption, A, dialog(KitDialogKind::Rotate, 28, [](KitDialogValues &v) {
                       v.angle = 0;
                       v.enlarge = true;
                   }));
        break;
    case 5033:
        runCommand(caption, A, dialog(KitDialogKind::Shear, 4, [](KitDialogValues &v) {
                       v.angle = 0;
                       v.horizontal = true;
                   }));
        break;
    case 5034:
        runCommand(caption, A, [this] { resizeByDialog(); });
        break;
    case 5035:
        runCommand(caption, {true, Report::CropBox}, [this] { cropToRegion(); });
        break;
    case 5037:
        runCommand(caption, A, dialog(KitDialogKind::Posterize, 12, startAt(2)));
        break;
    case 5038:
        runCommand(caption, A, dialog(KitDialogKind::Mosaic, 12, startAt(3)));
        break;
    case 5039:
        runCommand(caption, A, dialog(KitDialogKind::Average, 12, startAt(3)));
        break;
    case 5040:
        runCommand(caption, A, dialog(KitDialogKind::Median, 12, startAt(3)));
        break;
    case 5041:
        runCommand(caption, A, dialog(KitDialogKind::Sharpen, 12, startAt(0)));
        break;
    case 5042:
        runCommand(caption, D, operation(imaging::despeckle));
        break;
    case 5043:
        runCommand(caption, A, dialog(KitDialogKind::AddNoise, 12, [](KitDialogValues &v) {
                       v.range = 100;
                       v.channel = imaging::Channel::Master;
                   }));
        break;
    case 5044:
        runCommand(caption, A, dialog(KitDialogKind::Oilify, 12, startAt(3)));
        break;
    case 5046:
        filter(KitDialogKind::Emboss, 0);
        break;
    case 5047:
        filter(KitDialogKind::GradientFilter, 8);
        break;
    case 5048:
        filter(KitDialogKind::LaplacianFilter, 16);
        break;
    case 5049:
        filter(KitDialogKind::SobelFilter, 22);
        break;
    case 5050:
        filter(KitDialogKind::PrewittFilter, 24);
        break;
    case 5051:
        filter(KitDialogKind::ShiftDifferenceFilter, 26);
        break;
    case 5052:
        filter(KitDialogKind::LineSegmentFilter, 29);
        break;
    case 5054:
        runCommand(caption, B, [this] { turnPictureGrey(); });
        break;
    case 5055:
        runCommand(caption, A, [this] { changeColourResolution(); });
        break;
    case 5056:
        runCommand(caption, A, dialog(KitDialogKind::Brightness, 12, startAt(0)));
        break;
    case 5057:
    case 5063:
        runCommand(caption, B, dialog(KitDialogKind::HistoContrast, 12, startAt(0)));
        break;
    case 5058:
        runCommand(caption, A, dialog(KitDialogKind::RemapHue, 12, {}));
        break;
    case 5059:
        runCommand(caption, A, dialog(KitDialogKind::Saturation, 12, startAt(0)));
        break;
    case 5060:
        runCommand(caption, A, dialog(KitDialogKind::Gamma, 28, [](KitDialogValues &v) {
                       v.gamma = {150, 150, 150};
                   }));
        break;
    case 5062:
        runCommand(caption, C, operation([](const Image &i) { return imaging::histoEqualize(i, 4); }));
        break;
    case 5065:
        runCommand(caption, C, operation(imaging::stretchIntensity));
        break;
    case 5066:
        runCommand(caption, A, dialog(KitDialogKind::IntensityDetect, 12, [](KitDialogValues &v) {
                       v.low = 128;
                       v.high = 255;
                       v.inside = 0x000000;
                       v.outside = kWhite;
                       v.channel = imaging::Channel::Master;
                   }));
        break;
    case 5067:
        runCommand(caption, B, operation(imaging::invert));
        break;
    case 5068:
        // The colour dialog changes no picture itself; without the hourglass.
        runCommand(caption, {false, Report::Box, true, false}, [this] { fillWithChosenColour(); });
        break;
    case 5069:
        runCommand(caption, A, dialog(KitDialogKind::Solarize, 12, startAt(0)));
        break;
    default:
        break;
    }
}

void TfrmEditImage::runMenuCommand(int tag)
{
    QLabel *label = MenuLabel(tag);
    const QString caption = label ? label->text() : QString();
    switch (tag) {
    case 8:
        setWindowTitle("Velmora Data - " + caption);
        centreMenuPanel();
        runCommand(caption, {true, Report::Box}, [this] { softFocus(); });
        break;
    case 9:
        InsertFrameClick();
        break;
    case 10:
        runCommand(caption, {true, Report::Box}, [this] {
            applyOperation(
                [](const Image &i) { return imaging::colouredGrey(i, 250, 625, 125, 300, 200, 100); });
        });
        break;
    case 11:
        setWindowTitle("Velmora Data - " + caption);
        centreMenuPanel();
        runCommand(caption, {true, Report::ApplicationBox}, [this] { greyWhole(); });
        break;
    case 12:
        runCommand(caption, {true, Report::Box}, [this] {
            runDialog(KitDialogKind::RemoveRedeye, 12, [](KitDialogValues &v) {
                v.colour = 0x808080;
                v.threshold = 0;
                v.lightness = 100;
            });
        });
        break;
    default:
        break;
    }
}
