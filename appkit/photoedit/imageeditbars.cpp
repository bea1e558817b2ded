// The photo editor's bars "색상(Color)", "Image Processing" and "Spatil Filter".
#include "appkit/photoedit/imageedit.h"

#include "platform/imaging/colour.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/palette.h"

#include <QPushButton>
#include <QWidget>

using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

namespace {

QString itemCaption(QWidget *page, const char *prefix, int item)
{
    // The caption is the text of the detail page's push button named by the prefix plus the item
    // number, or empty when no such button exists.
    auto *control = page->findChild<QPushButton *>(QLatin1String(prefix) + QString::number(item));
    return control ? control->text() : QString();
}

// A dialog family whose only start value is value.
std::function<void(KitDialogValues &)> startAt(int value)
{
    // The value is copied into the closure, so the start can run after this call returns.
    return [value](KitDialogValues &v) { v.value = value; };
}

void gammaStart(KitDialogValues &v)
{
    // Each of the three gamma entries starts at 150.
    v.gamma = {150, 150, 150};
}

void intensityDetectStart(KitDialogValues &v)
{
    // The detection band starts at 128 to 255, with black inside and white outside, on the master
    // channel.
    v.low = 128;
    v.high = 255;
    v.inside = 0x000000;
    v.outside = 0xFFFFFF;
    v.channel = imaging::Channel::Master;
}

} // namespace

void TfrmImageEdit::pnColorItemsClick(int item)
{
    const QString caption = itemCaption(tbEditDetail, "pnColorItems", item);
    // kit handles only the kit's exceptions and all handles every exception. Both report in a box,
    // show the edit page and show the hourglass.
    const CommandStyle kit{}, all{true};
    // Each helper turns its arguments into a closure that runCommand runs after its snapshot.
    const auto dialog = [this](KitDialogKind kind, unsigned flags,
                               std::function<void(KitDialogValues &)> start) {
        return [this, kind, flags, start] { runDialog(kind, flags, start); };
    };
    const auto operation = [this](Operation op) { return [this, op] { applyOperation(op); }; };
    switch (item) {
    case 0:
        runCommand(caption, all, [this] { turnPictureGrey(); });
        break;
    case 1:
        runCommand(caption, kit, [this] { changeColourResolution(); });
        break;
    case 2:
        runCommand(caption, kit, dialog(KitDialogKind::Brightness, 12, startAt(0)));
        break;
    case 3:
    case 8:
        // Both contrast items are the histogram contrast.
        runCommand(caption, all, dialog(KitDialogKind::HistoContrast, 12, startAt(0)));
        break;
    case 4:
        runCommand(caption, kit, dialog(KitDialogKind::RemapHue, 12, {}));
        break;
    case 5:
        runCommand(caption, kit, dialog(KitDialogKind::Saturation, 12, startAt(0)));
        break;
    case 6:
        runCommand(caption, kit, dialog(KitDialogKind::Gamma, 28, gammaStart));
        break;
    case 7:
        runCommand(caption, kit, operation([](const Image &i) { return imaging::histoEqualize(i, 4); }));
        break;
    case 9:
        runCommand(caption, kit, operation(imaging::stretchIntensity));
        break;
    case 10:
        runCommand(caption, kit, dialog(KitDialogKind::IntensityDetect, 12, intensityDetectStart));
        break;
    case 11:
        runCommand(caption, all, operation(imaging::invert));
        break;
    case 12:
        // The colour dialog changes no picture itself; without the hourglass.
        runCommand(caption, {false, Report::Box, true, false}, [this] { fillWithChosenColour(); });
        break;
    case 13:
        runCommand(caption, kit, dialog(KitDialogKind::Solarize, 12, startAt(0)));
        break;
    // Other items do nothing and add no history line.
    default:
        break;
    }
}

void TfrmImageEdit::pnImageProcessingItemsClick(int item)
{
    const QString caption = itemCaption(tbEditDetail, "pnImageProcessingItems", item);
    // The entry at each item holds the dialog and its start value, for items 0 to 4.
    static const std::pair<KitDialogKind, int> dialogs[] = {
        {KitDialogKind::Posterize, 2}, {KitDialogKind::Mosaic, 3},  {KitDialogKind::Average, 3},
        {KitDialogKind::Median, 3},    {KitDialogKind::Sharpen, 0},
    };
    // Items below 0 or above 7 do nothing.
    if (item >= 0 && item <= 4) {
        const auto [kind, start] = dialogs[item];
        // The structured bindings are captured through init-captures, since C++17 lambdas cannot
        // capture them by name.
        runCommand(caption, {}, [this, kind = kind, start = start] { runDialog(kind, 12, startAt(start)); });
    } else if (item == 5) {
        // Despeckle handles every exception and reports none.
        runCommand(caption, {true, Report::Silent}, [this] { applyOperation(imaging::despeckle); });
    } else if (item == 6) {
        runCommand(caption, {}, [this] {
            runDialog(KitDialogKind::AddNoise, 12, [](KitDialogValues &v) {
                v.range = 100;
                v.channel = imaging::Channel::Master;
            });
        });
    } else if (item == 7) {
        runCommand(caption, {}, [this] { runDialog(KitDialogKind::Oilify, 12, startAt(3)); });
    }
}

void TfrmImageEdit::pnFilterItemsClick(int item)
{
    const QString caption = itemCaption(tbEditDetail, "pnFilterItems", item);
    // One filter dialog and its start value per item, for items 0 to 6.
    static const std::pair<KitDialogKind, int> filters[] = {
        {KitDialogKind::Emboss, 0},
        {KitDialogKind::GradientFilter, 8},
        {KitDialogKind::LaplacianFilter, 16},
        {KitDialogKind::SobelFilter, 22},
        {KitDialogKind::PrewittFilter, 24},
        {KitDialogKind::ShiftDifferenceFilter, 26},
        {KitDialogKind::LineSegmentFilter, 29},
    };
    // The bound keeps the item inside the table.
    if (item < 0 || item > 6)
        return;
    const auto [kind, start] = filters[item];
    runCommand(caption, {}, [this, kind = kind, start = start] {
        // Direction and depth always start at 0; only the value differs from filter to filter.
        runDialog(kind, 12, [start](KitDialogValues &v) {
            v.value = start;
            v.direction = 0;
            v.depth = 0;
        });
    });
}
