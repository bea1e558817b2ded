/*
 * Shared checks that drive one program's editor window through the editor command table. A table
 * gives, per command code, the dialog expected, a check of that dialog's start values and a
 * function computing the expected picture. Helpers build a test picture and flatten a picture to
 * RGB values. expectEveryCommandRuns first clicks every offered command to check its undo-list
 * label, then runs each table entry twice, on the whole picture and on a rectangular region,
 * comparing the recorded dialog and the pixels. The caller's modal runner must append to the shown
 * vector during each click; expectUndoAfterAnyTwoCommands runs every ordered pair of offered
 * commands and undoes both steps.
 */
#include "appkit/photoedit/tests/editorcommandcases.h"

#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace editorcases {

using imaging::Image;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

// Built once, on the first call, as a function-local static and returned by reference. An empty
// dialog means the command must open none, an empty start means its start values go unchecked, and
// an empty Op means the result is only required to differ from the input.
const std::vector<Expectation> &expectations()
{
    using namespace imaging;
    // Identity result for commands whose dialog, confirmed with its start values (angle 0, or
    // resize as opened), must leave every pixel as it was.
    const auto same = [](const Image &i) { return i; };
    static const std::vector<Expectation> cases = {
        {5001, {}, {}, [](const Image &i) { return sharpen(i, 800); }},
        {5002, {}, {}, {}},
        {5003, {}, {}, [](const Image &i) { return intensityDetect(i, 82, 255, 0, 0xFFFFFF); }},
        {5010, {}, {}, [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, 200, 100); }},
        {5012, KitDialogKind::RemoveRedeye,
         [](const KitDialogValues &v) {
             // The runner confirms the dialog unchanged, so the expected operation below uses
             // these same start values.
             EXPECT_TRUE(v.colour == 0x808080 && v.threshold == 0 && v.lightness == 100);
         },
         [](const Image &i) { return removeRedeye(i, 0x808080, 0, 100); }},
        {5026, {}, {}, reverse},
        {5027, {}, {}, flip},
        {5032, KitDialogKind::Rotate,
         [](const KitDialogValues &v) { EXPECT_TRUE(v.angle == 0 && v.enlarge); }, same},
        {5033, KitDialogKind::Shear,
         [](const KitDialogValues &v) { EXPECT_TRUE(v.angle == 0 && v.horizontal); }, same},
        {5034, KitDialogKind::Resize, {}, same},
        {5037, KitDialogKind::Posterize, [](const KitDialogValues &v) { EXPECT_EQ(v.value, 2); },
         [](const Image &i) { return posterize(i, 2); }},
        {5038, KitDialogKind::Mosaic, {}, [](const Image &i) { return mosaic(i, 3); }},
        {5039, KitDialogKind::Average, {}, [](const Image &i) { return averageFilter(i, 3); }},
        {5040, KitDialogKind::Median, {}, [](const Image &i) { return medianFilter(i, 3); }},
        {5041, KitDialogKind::Sharpen, {}, [](const Image &i) { return sharpen(i, 0); }},
        {5042, {}, {}, despeckle},
        {5043, KitDialogKind::AddNoise, [](const KitDialogValues &v) { EXPECT_EQ(v.range, 100); }, {}},
        {5044, KitDialogKind::Oilify, {}, [](const Image &i) { return oilify(i, 3); }},
        {5046, KitDialogKind::Emboss, {}, [](const Image &i) { return emboss(i, 0, 0); }},
        {5047, KitDialogKind::GradientFilter, {}, [](const Image &i) { return spatialFilter(i, 8); }},
        {5048, KitDialogKind::LaplacianFilter, {}, [](const Image &i) { return spatialFilter(i, 16); }},
        {5049, KitDialogKind::SobelFilter, {}, [](const Image &i) { return spatialFilter(i, 22); }},
        {5050, KitDialogKind::PrewittFilter, {}, [](const Image &i) { return spatialFilter(i, 24); }},
        {5051, KitDialogKind::ShiftDifferenceFilter, {}, [](const Image &i) { return spatialFilter(i, 26); }},
        {5052, KitDialogKind::LineSegmentFilter, {}, [](const Image &i) { return spatialFilter(i, 29); }},
        {5056, KitDialogKind::Brightness, [](const KitDialogValues &v) { EXPECT_EQ(v.value, 0); },
         [](const Image &i) { return changeIntensity(i, 0); }},
        {5057, KitDialogKind::HistoContrast, {}, [](const Image &i) { return histoContrast(i, 0); }},
        {5058,
         KitDialogKind::RemapHue,
         {},
         [](const Image &i) { return remapHue(i, HueTables::identity(360)); }},
        {5059, KitDialogKind::Saturation, {}, [](const Image &i) { return changeSaturation(i, 0); }},
        {5060, KitDialogKind::Gamma,
         [](const KitDialogValues &v) {
             // One gamma value per channel; all three are 150, so the single-value gammaCorrect
             // call below gives the same result.
             EXPECT_EQ(v.gamma, (std::array<int, 3>{150, 150, 150}));
         },
         [](const Image &i) { return gammaCorrect(i, 150); }},
        {5062, {}, {}, [](const Image &i) { return histoEqualize(i, 4); }},
        {5063, KitDialogKind::HistoContrast, {}, [](const Image &i) { return histoContrast(i, 0); }},
        {5065, {}, {}, stretchIntensity},
        {5066, KitDialogKind::IntensityDetect,
         [](const KitDialogValues &v) {
             EXPECT_TRUE(v.low == 128 && v.high == 255 && v.inside == 0 && v.outside == 0xFFFFFF);
         },
         [](const Image &i) { return intensityDetect(i, 128, 255, 0, 0xFFFFFF); }},
        {5067, {}, {}, invert},
        {5068, KitDialogKind::Color, [](const KitDialogValues &v) { EXPECT_EQ(v.colour, 0xFFFFFFu); },
         [](const Image &i) { return fill(i, 0xFFFFFF); }},
        {5069, KitDialogKind::Solarize, {}, [](const Image &i) { return solarize(i, 0); }},
    };
    return cases;
}

// regionBounds gives the rectangle around the region, the operation runs on regionWorkCopy of the
// picture, and combine pastes that result into the picture at the rectangle with offset (0, 0).
Image onRegion(const Image &picture, const Op &op)
{
    const QRect b = imaging::regionBounds(picture);
    return imaging::combine(picture, b, op(imaging::regionWorkCopy(picture)), {0, 0});
}

// Each channel is a different linear mix of x and y modulo 256. For example, pixel (0, 0) is (0,
// 0, 60) and pixel (1, 0) is (37, 5, 77).
Image photo(int width, int height)
{
    QImage q(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            q.setPixel(x, y,
                       qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * 17 + y * 3 + 60) % 256));
    Image image = imaging::fromQImage(q);
    image.setFormat(imaging::FileFormat::Bmp);
    return image;
}

// Converted to RGB32, with alpha masked off by 0xFFFFFF so that comparisons see only colour.
// Values are in row-major order, width times height of them.
std::vector<QRgb> pixels(const Image &image)
{
    const QImage q = imaging::toQImage(image).convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> out;
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x)
            out.push_back(q.pixel(x, y) & 0xFFFFFF);
    return out;
}

void expectEveryCommandRuns(Window &window, std::vector<Shown> &shown)
{
    PhotoEditorBase &editor = window.editor();
    const Image original = photo();
    // Every command of the table that the window offers has its case, and
    // the window shows the table's label for it.
    for (const EditorCommand &c : EditorCommands()) {
        // A command without a label is not offered by this window and is skipped, both here and in
        // the loop below.
        if (!window.label(c))
            continue;
        // Every command starts from the same picture with an empty list, and undo is cleared
        // afterwards so snapshots do not pile up across the loop.
        editor.imgBase->setPicture(original);
        editor.lstImgEdit->clear();
        ASSERT_TRUE(window.click(c.code)) << c.code << " has no control";
        ASSERT_GE(editor.lstImgEdit->count(), 1) << c.code;
        // The first entry of the undo list must carry the label the window shows for the command.
        EXPECT_EQ(editor.lstImgEdit->item(0)->text(), QString::fromUtf8(window.label(c))) << c.code;
        editor.ClearUndo();
    }
    // Each entry runs first on the whole picture, then with a region set, so both paths of every
    // command are checked.
    for (bool withRegion : {false, true}) {
        for (const Expectation &c : expectations()) {
            const EditorCommand *command = FindEditorCommand(c.code);
            // Every code in the expectations must exist in the command table; an unknown code
            // stops the test.
            ASSERT_NE(command, nullptr) << c.code;
            if (!window.label(*command))
                continue;
            SCOPED_TRACE(std::to_string(c.code) + (withRegion ? " on a region" : ""));
            editor.imgBase->setPicture(original);
            // The region QRect(6, 5, 20, 14) spans x 6..25 and y 5..18, which lies inside the
            // default 48x36 photo.
            if (withRegion)
                editor.imgBase->setPicture(imaging::setRegion(original, imaging::rectRegion({6, 5, 20, 14})));
            // Taken after the region is set, so the expected picture is computed from the same
            // picture the command saw.
            const Image before = editor.imgBase->picture();
            shown.clear();
            editor.lstImgEdit->clear();
            ASSERT_TRUE(window.click(c.code));
            ASSERT_EQ(editor.lstImgEdit->count(), 1);
            // Exactly one dialog when the entry names a kind, otherwise none at all.
            ASSERT_EQ(shown.size(), c.dialog ? 1u : 0u);
            if (c.dialog) {
                EXPECT_EQ(shown[0].kind, *c.dialog);
                if (command->work == EditorWork::Dialog)
                    EXPECT_EQ(shown[0].flags, command->flags + (withRegion ? 0 : 1));
                if (c.start)
                    c.start(shown[0].start);
            }
            const Image &after = editor.imgBase->picture();
            // Entries without an expected result, such as the noise command, need only change some
            // pixel.
            if (!c.expected) {
                EXPECT_NE(pixels(after), pixels(before));
                continue;
            }
            // On a region the expected picture comes from onRegion, so pixels outside the bounding
            // rectangle stay as before.
            const Image expected = withRegion ? onRegion(before, c.expected) : c.expected(before);
            EXPECT_EQ(pixels(after), pixels(expected));
        }
    }
}

namespace {

// What one undo step must restore: pixels, bits per pixel and the window's status text.
struct State
{
    std::vector<QRgb> pixels;
    int bits;
    QString status;
};

State stateOf(Window &window)
{
    const Image &picture = window.editor().imgBase->picture();
    return {pixels(picture), picture.bitsPerPixel(), window.status()};
}

// Pixels are compared as a single boolean, so a mismatch reports only `what` and not both whole
// vectors.
void expectState(const State &now, const State &then, const char *what)
{
    EXPECT_TRUE(now.pixels == then.pixels) << what;
    EXPECT_EQ(now.bits, then.bits) << what;
    EXPECT_EQ(now.status, then.status) << what;
}

} // namespace

// Crop commands are left out. With n offered codes, n*n ordered pairs run, including each command
// followed by itself.
void expectUndoAfterAnyTwoCommands(Window &window, const Image &original)
{
    PhotoEditorBase &editor = window.editor();
    std::vector<int> codes;
    for (const EditorCommand &c : EditorCommands())
        if (window.label(c) && c.work != EditorWork::Crop)
            codes.push_back(c.code);
    for (int first : codes) {
        for (int second : codes) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
            // Each pair starts with an empty undo history and the original picture.
            editor.ClearUndo();
            editor.imgBase->setPicture(original);
            const State before = stateOf(window);
            window.click(first);
            const State between = stateOf(window);
            window.click(second);
            window.undo();
            // The first undo must restore the state after the first command; the second must
            // restore the starting state.
            expectState(stateOf(window), between, "one undo");
            window.undo();
            expectState(stateOf(window), before, "two undos");
        }
    }
}

// An empty caption means the failure must show no box; otherwise exactly one prompt with the given
// caption, text and owner.
void expectFailureBox(const QList<ScriptedPrompter::Call> &calls, const QString &caption, const QString &text,
                      const QWidget *owner)
{
    if (caption.isEmpty()) {
        EXPECT_TRUE(calls.isEmpty());
        return;
    }
    // ASSERT stops the test before calls[0] is read when the count is not 1.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].caption, caption);
    EXPECT_EQ(calls[0].text, text);
    EXPECT_EQ(calls[0].owner, owner);
}

} // namespace editorcases
