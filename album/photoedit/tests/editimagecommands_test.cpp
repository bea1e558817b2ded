// The album photo editor's commands, each started from its menu label: the
// operation and values by pixels, the dialogs' start values, the failure
// classes, and the commands that work on the whole picture.
#include "album/photoedit/tests/editortest.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/dialogkit.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

namespace {

using editortest::photo;
using editortest::pixels;
using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;
using Op = std::function<Image(const Image &)>;

class EditImageCommands : public editortest::AlbumEditor
{
protected:
    void SetUp() override
    {
        AlbumEditor::SetUp();
        DialogKit::setModalRunner([this](QDialog &d) {
            auto &dialog = static_cast<KitDialog &>(d);
            shown.push_back({dialog.kind(), dialog.values, dialog.flags});
            return answer(dialog);
        });
    }
    struct Shown
    {
        KitDialogKind kind;
        KitDialogValues start;
        unsigned flags;
    };
    std::vector<Shown> shown;
    std::function<int(KitDialog &)> answer = [](KitDialog &) { return int(QDialog::Accepted); };
};

// The operation of a command on a region: on the region's bounding
// rectangle, put back inside the region.
Image onRegion(const Image &picture, const Op &op)
{
    const QRect b = imaging::regionBounds(picture);
    return imaging::combine(picture, b, op(imaging::regionWorkCopy(picture)), {0, 0});
}

struct CodeCase
{
    int tag; // the menu label; its code is Tag + 5000
    const char *caption;
    std::optional<KitDialogKind> dialog;
    std::function<void(const KitDialogValues &)> start;
    Op expected; // empty: not deterministic, only checked to change something
};

const std::vector<CodeCase> &codeCases()
{
    using namespace imaging;
    const auto same = [](const Image &i) { return i; };
    static const std::vector<CodeCase> cases = {
        {10,
         "빛바랜 사진 만들기",
         {},
         {},
         [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, 200, 100); }},
        {12, "적목제거(Remove Redeye)", KitDialogKind::RemoveRedeye,
         [](const KitDialogValues &v) {
             EXPECT_TRUE(v.colour == 0x808080 && v.threshold == 0 && v.lightness == 100);
         },
         [](const Image &i) { return removeRedeye(i, 0x808080, 0, 100); }},
        {26, "수평 뒤집기(Horizontal Flip)", {}, {}, reverse},
        {27, "수직 뒤집기(Vertical Flip)", {}, {}, flip},
        {32, "임의", KitDialogKind::Rotate,
         [](const KitDialogValues &v) { EXPECT_TRUE(v.angle == 0 && v.enlarge); }, same},
        {33, "기울이기(Shear)...", KitDialogKind::Shear,
         [](const KitDialogValues &v) { EXPECT_TRUE(v.angle == 0 && v.horizontal); }, same},
        {34, "크기(Resize)...", KitDialogKind::Resize, {}, same},
        {37, "Posterize..", KitDialogKind::Posterize, [](const KitDialogValues &v) { EXPECT_EQ(v.value, 2); },
         [](const Image &i) { return posterize(i, 2); }},
        {38, "Mosaic...", KitDialogKind::Mosaic, {}, [](const Image &i) { return mosaic(i, 3); }},
        {39, "Average...", KitDialogKind::Average, {}, [](const Image &i) { return averageFilter(i, 3); }},
        {40, "Median...", KitDialogKind::Median, {}, [](const Image &i) { return medianFilter(i, 3); }},
        {41, "Sharpen...", KitDialogKind::Sharpen, {}, [](const Image &i) { return sharpen(i, 0); }},
        {42, "Despeckle...", {}, {}, despeckle},
        {43,
         "Add Noise...",
         KitDialogKind::AddNoise,
         [](const KitDialogValues &v) { EXPECT_EQ(v.range, 100); },
         {}},
        {44, "Qilify...", KitDialogKind::Oilify, {}, [](const Image &i) { return oilify(i, 3); }},
        {46, "Emboss...", KitDialogKind::Emboss, {}, [](const Image &i) { return emboss(i, 0, 0); }},
        {47,
         "Gradient...",
         KitDialogKind::GradientFilter,
         {},
         [](const Image &i) { return spatialFilter(i, 8); }},
        {48,
         "Laplacian...",
         KitDialogKind::LaplacianFilter,
         {},
         [](const Image &i) { return spatialFilter(i, 16); }},
        {49, "Sobel...", KitDialogKind::SobelFilter, {}, [](const Image &i) { return spatialFilter(i, 22); }},
        {50,
         "Prewitt...",
         KitDialogKind::PrewittFilter,
         {},
         [](const Image &i) { return spatialFilter(i, 24); }},
        {51,
         "Shift and Difference...",
         KitDialogKind::ShiftDifferenceFilter,
         {},
         [](const Image &i) { return spatialFilter(i, 26); }},
        {52,
         "Line Segment...",
         KitDialogKind::LineSegmentFilter,
         {},
         [](const Image &i) { return spatialFilter(i, 29); }},
        {56, "밝기(Brightness)...", KitDialogKind::Brightness,
         [](const KitDialogValues &v) { EXPECT_EQ(v.value, 0); },
         [](const Image &i) { return changeIntensity(i, 0); }},
        {57,
         "대비(Contrast)...",
         KitDialogKind::HistoContrast,
         {},
         [](const Image &i) { return histoContrast(i, 0); }},
        {58,
         "색조(Hue)...",
         KitDialogKind::RemapHue,
         {},
         [](const Image &i) { return remapHue(i, HueTables::identity(360)); }},
        {59,
         "채도(Saturation)...",
         KitDialogKind::Saturation,
         {},
         [](const Image &i) { return changeSaturation(i, 0); }},
        {60, "감마(Gamma Correct)...", KitDialogKind::Gamma,
         [](const KitDialogValues &v) {
             EXPECT_EQ(v.gamma, (std::array<int, 3>{150, 150, 150}));
         },
         [](const Image &i) { return gammaCorrect(i, 150); }},
        {62, "Equalize", {}, {}, [](const Image &i) { return histoEqualize(i, 4); }},
        {63,
         "Contrast...",
         KitDialogKind::HistoContrast,
         {},
         [](const Image &i) { return histoContrast(i, 0); }},
        {65, "Stretch", {}, {}, stretchIntensity},
        {66, "Detect...", KitDialogKind::IntensityDetect,
         [](const KitDialogValues &v) {
             EXPECT_TRUE(v.low == 128 && v.high == 255 && v.inside == 0 && v.outside == 0xFFFFFF);
         },
         [](const Image &i) { return intensityDetect(i, 128, 255, 0, 0xFFFFFF); }},
        {67, "반전(Invert)", {}, {}, invert},
        {68, "색 채우기(Fill)...", KitDialogKind::Color,
         [](const KitDialogValues &v) { EXPECT_EQ(v.colour, 0xFFFFFFu); },
         [](const Image &i) { return fill(i, 0xFFFFFF); }},
        {69,
         "햇볕 노출(Solarize)",
         KitDialogKind::Solarize,
         {},
         [](const Image &i) { return solarize(i, 0); }},
    };
    return cases;
}

TEST_F(EditImageCommands, EveryLabelRunsItsOperationWithAndWithoutARegion)
{
    const Image original = photo();
    for (bool withRegion : {false, true}) {
        for (const CodeCase &c : codeCases()) {
            SCOPED_TRACE(std::to_string(c.tag) + (withRegion ? " on a region" : ""));
            frm->imgBase->setPicture(original);
            if (withRegion)
                mark({6, 5, 20, 14});
            const Image before = picture();
            shown.clear();
            frm->lstImgEdit->clear();
            click(c.tag);

            ASSERT_EQ(frm->lstImgEdit->count(), 1);
            EXPECT_EQ(frm->lstImgEdit->item(0)->text(), QString::fromUtf8(c.caption));
            EXPECT_TRUE(prompts->calls().isEmpty());
            ASSERT_EQ(shown.size(), c.dialog ? 1u : 0u);
            if (c.dialog) {
                EXPECT_EQ(shown[0].kind, *c.dialog);
                if (c.start)
                    c.start(shown[0].start);
            }
            if (!c.expected) {
                EXPECT_NE(pixels(picture()), pixels(before));
                continue;
            }
            const Image expected = withRegion ? onRegion(before, c.expected) : c.expected(before);
            EXPECT_EQ(pixels(picture()), pixels(expected));
        }
    }
}

TEST_F(EditImageCommands, TurnsTakeASnapshotAndTheirAngleFromTheLabel)
{
    frm->imgBase->setPicture(photo(30, 20));
    const Image before = picture();
    for (const auto &[tag, degrees, caption] : std::initializer_list<std::tuple<int, int, const char *>>{
             {29, 90, "90도 시계 방향"}, {30, 270, "90도 반시계 방향"}, {31, 180, "180도 회전"}}) {
        click(tag);
        EXPECT_EQ(frm->RotateAngle, degrees);
        EXPECT_EQ(pixels(picture()), pixels(imaging::rotate(before, degrees * 100, true, 0xFFFFFF))) << tag;
        EXPECT_EQ(frm->lstImgEdit->item(frm->lstImgEdit->count() - 1)->text(), caption);
        frm->tbUndo->click();
        EXPECT_EQ(pixels(picture()), pixels(before)) << tag;
    }
    // A region turned comes back turned on its old centre.
    frm->imgBase->setPicture(photo(300, 200));
    mark({40, 60, 200, 100});
    click(29);
    EXPECT_EQ(picture().rect().size(), QSize(300, 200));
    EXPECT_EQ(imaging::regionBounds(picture()), QRect(90, 10, 100, 200));
}

TEST_F(EditImageCommands, ACancelledDialogOnARegionKeepsSnapshotHistoryAndPixels)
{
    mark({4, 4, 30, 20});
    const Image before = picture();
    answer = [](KitDialog &d) {
        if (auto *value = d.findChild<QSpinBox *>("seValue"))
            value->setValue(700);
        return int(QDialog::Rejected);
    };
    click(56);
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
    EXPECT_EQ(frm->UndoList.size(), 1u);
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_TRUE(frm->imgBase->hasFloater()) << "the copy was made and put back unchanged";
    frm->tbUndo->click();
    EXPECT_EQ(pixels(picture()), pixels(before));

    // The colour resolution asks first and then touches nothing.
    mark({4, 4, 30, 20});
    click(55);
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_FALSE(frm->imgBase->hasFloater());
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
}

TEST_F(EditImageCommands, EachFailureClassReportsAsItSays)
{
    const QString kitText = imaging::failureText(imaging::Failure::Processing);
    const struct
    {
        const char *what;
        int tag; // 0: the tool button "잘라내기"
        bool owned;
        QString caption, text; // empty caption: no box
    } cases[] = {
        {"A", 56, true, "오류", "Error: " + kitText},
        {"B", 67, true, "오류", "Error: " + kitText},
        {"C", 62, true, "오류", "Error: " + kitText},
        {"D", 42, false, "", ""},
        {"E", 11, false, "오류", "Error: " + kitText},
        {"crop", 0, false, "Error", "An error occured in your application, \n" + kitText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frm->imgBase->setPicture(photo());
        mark({2, 2, 20, 20});
        frm->PushUndo("earlier");
        const Image before = picture();
        prompts->clear();
        int calls = 0;
        imaging::setFailureHook([&] { return calls++ == 0; });
        if (c.tag)
            click(c.tag);
        else
            frm->tbCut->click();
        imaging::setFailureHook(nullptr);
        EXPECT_EQ(pixels(picture()), pixels(before));
        EXPECT_EQ(frm->UndoList.size(), 1u) << "the command's snapshot is taken back";
        EXPECT_EQ(frm->lstImgEdit->count(), 1);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(prompts->calls().isEmpty());
        } else {
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_EQ(prompts->calls()[0].caption, c.caption);
            EXPECT_EQ(prompts->calls()[0].text, c.text);
            EXPECT_EQ(prompts->calls()[0].owner, c.owned ? frm.get() : nullptr);
        }
        frm->PopUndo(false);
    }
}

TEST_F(EditImageCommands, SoftFocusAndBlackAndWhiteWorkOnTheWholePicture)
{
    frm->imgBase->setPicture(photo(400, 300));
    mark({5, 5, 10, 10});
    const Image before = imaging::freeRegion(picture());
    click(8);
    Image expected = imaging::motionBlur(before, 2, 0, false);
    expected = imaging::changeIntensity(imaging::changeContrast(expected, 300), 85);
    expected = imaging::alphaBlend(expected, before.rect(), before, {0, 0}, 2);
    EXPECT_EQ(pixels(picture()), pixels(expected));
    EXPECT_EQ(frm->windowTitle(), "Velmora Data - 뽀샤시 만들기");

    for (int tag : {11, 54}) {
        frm->imgBase->setPicture(photo());
        mark({5, 5, 10, 10});
        click(tag);
        for (QRgb p : pixels(picture()))
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << tag;
    }
    EXPECT_EQ(frm->windowTitle(), "Velmora Data - 흑백사진 만들기");
}

TEST_F(EditImageCommands, CropTakesTheRegionCopyAndFillsTheClipboard)
{
    mark({4, 6, 30, 20});
    const Image before = picture();
    frm->tbCut->click();
    EXPECT_EQ(picture().rect().size(), QSize(30, 20));
    EXPECT_EQ(picture().pixel(15, 10), before.pixel(19, 16));
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "잘라내기");
    EXPECT_TRUE(frm->Modified);
    EXPECT_TRUE(prompts->calls().isEmpty());
    ASSERT_TRUE(imaging::clipboardReady());
    EXPECT_EQ(pixels(imaging::pasteClipboard()), pixels(picture()));
    // The label "잘라내기" has no click action of its own.
    mark({4, 6, 10, 10});
    click(35);
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
}

} // namespace
