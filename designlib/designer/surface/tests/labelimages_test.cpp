// Label images asked for all at once (an open, a zoom, a new paper) are
// drawn when they are first shown, from the labels' files as they were when
// asked for, and not again while nothing they are drawn from changed.
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/labelkinds.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr int kLabels = 4;

void fill(TVLGraphic *object, TColor color)
{
    object->SetBrush(CanvasBrush{color, BrushStyle::Solid});
}

// A 2 × 2 sheet: every label with a rectangle of its own colour and a text
// naming it, and one rectangle common to all of them; label 1 current.
struct FourLabels : StreamDesign
{
    FourLabels()
    {
        EXPECT_EQ(model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        model.LayoutMode = 5;
        model.SetImageBoxSize(200, 200);
        model.CurrentLabel = 1;
        common = add(30, 20, 15, 8);
        common->SetLabelNo(1);
        for (int n = 1; n <= kLabels; ++n) {
            if (n > 1)
                EXPECT_TRUE(model.SwitchToLabel(n));
            fill(add(2 + 3 * n, 2, 10, 6), RGB(60 * n, 200 - 40 * n, 30));
            auto text = std::make_unique<TVLLabel>(&model);
            text->SetObjectBounds(model.Sheet().LeftMM() + 4, model.Sheet().TopMM() + 12, 40, 8);
            text->SetCaption(QStringLiteral("라벨 %1 label").arg(n));
            model.AddObject(std::move(text));
        }
        EXPECT_TRUE(model.SwitchToLabel(1));
        common = model.Objects().front();
    }
    TVLGraphic *common = nullptr;
};

TEST(LabelImages, AskedForTogetherTheyAreDrawnWhenShownAsEachLabelLooks)
{
    FourLabels d;
    const QList<QImage> looks = d.drawnCurrent(kLabels);
    // A new design of the same labels: nothing drawn yet.
    d.model.SetImageBoxSize(100, 100);
    d.model.SetImageBoxSize(200, 200);
    QSignalSpy drawn(&d.model, &TVLDesignerModel::LabelImageChanged);
    d.model.RenderLabelImages();
    EXPECT_EQ(d.model.PendingLabelImages(), kLabels - 1);
    ASSERT_EQ(drawn.count(), 1); // the current label only
    EXPECT_EQ(drawn.front().front().toInt(), 1);
    for (int n = 1; n <= kLabels; ++n) {
        const QImage image = d.model.LabelImage(n);
        ASSERT_FALSE(image.isNull()) << n;
        EXPECT_EQ(image, looks[n - 1]) << n;
    }
    EXPECT_EQ(d.model.PendingLabelImages(), 0);
    EXPECT_EQ(drawn.count(), kLabels);
}

TEST(LabelImages, ADrawnImageStaysUntilItsFilesPaperOrScaleChange)
{
    FourLabels d;
    d.model.RenderLabelImages();
    for (int n = 1; n <= kLabels; ++n)
        d.model.LabelImage(n);
    QSignalSpy drawn(&d.model, &TVLDesignerModel::LabelImageChanged);
    // Images drawn, or still to draw, of labels other than the current one.
    const auto others = [&] {
        int count = d.model.PendingLabelImages();
        for (const QList<QVariant> &call : drawn)
            count += call.front().toInt() != d.model.CurrentLabel ? 1 : 0;
        for (int n = 1; n <= kLabels; ++n)
            d.model.LabelImage(n);
        drawn.clear();
        return count;
    };

    // Zooms and orientations that change nothing of the images.
    d.model.Tag = 1;
    for (int zoom : {130, 400, 40, 100}) {
        d.model.SetZoom(zoom);
        d.model.SetOrientation(0);
    }
    d.model.RenderLabelImages();
    EXPECT_EQ(others(), 0);

    // The common rectangle takes another colour on label 1: every label
    // shows it.
    const QImage before = d.model.LabelImage(3);
    fill(d.common, clBlue);
    ASSERT_TRUE(d.model.SaveCurrentLabel());
    d.model.RenderLabelImages();
    EXPECT_EQ(d.model.PendingLabelImages(), kLabels - 1);
    EXPECT_NE(d.model.LabelImage(3), before);
    const QList<QImage> looks = d.drawnCurrent(kLabels);
    d.model.RenderLabelImages();
    for (int n = 1; n <= kLabels; ++n)
        EXPECT_EQ(d.model.LabelImage(n), looks[n - 1]) << n;
    drawn.clear();

    // Another scale, another orientation: drawn again.
    d.model.SetImageBoxSize(120, 120);
    EXPECT_EQ(others(), kLabels - 1);
    EXPECT_EQ(d.model.LabelImage(2).width(), 60);
    d.model.SetOrientation(1);
    EXPECT_EQ(others(), kLabels - 1);
}

TEST(LabelImages, ALabelWhoseFileNoLongerReadsKeepsItsImageAndTheOthersDraw)
{
    FourLabels d;
    d.model.RenderLabelImages();
    QList<QImage> before;
    for (int n = 1; n <= kLabels; ++n)
        before.append(d.model.LabelImage(n));
    // Label 3's design, as a read gave it, does not read.
    ASSERT_TRUE(d.model.KeepReadLabel(3, ByteSlice(hex("2F01 04 EEEE"))));
    fill(d.common, clBlue);
    ASSERT_TRUE(d.model.SaveCurrentLabel());

    EXPECT_NO_THROW(d.model.RenderLabelImages());
    QImage third;
    EXPECT_NO_THROW(third = d.model.LabelImage(3));
    EXPECT_EQ(third, before[2]);
    EXPECT_NE(d.model.LabelImage(2), before[1]);
    EXPECT_NE(d.model.LabelImage(4), before[3]);
}

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Images keep a fingerprint of the files they are drawn from, never their
// bytes: a label that now holds other bytes of the same length (a read gave
// it another label's block) is drawn again when the images are asked for,
// and one that changed after they were asked for is drawn as it is when
// shown, never as it was.
TEST(LabelImages, AFileChangedToTheSameLengthIsNeverTakenForUnchanged)
{
    FourLabels d;
    const QList<QImage> looks = d.drawnCurrent(kLabels);
    d.model.RenderLabelImages();
    for (int n = 1; n <= kLabels; ++n)
        d.model.LabelImage(n);
    const QString third = d.model.LabelFileName(3);
    const QByteArray thirdBytes = contentOf(third);
    const QByteArray secondBytes = contentOf(d.model.LabelFileName(2));
    ASSERT_EQ(secondBytes.size(), thirdBytes.size());
    ASSERT_NE(secondBytes, thirdBytes);

    // Label 3 holds label 2's design.
    const auto holds = [&](const QByteArray &bytes) {
        ASSERT_TRUE(d.model.KeepReadLabel(3, ByteSlice(bytes)));
    };
    holds(secondBytes);
    d.model.RenderLabelImages();
    EXPECT_EQ(d.model.PendingLabelImages(), 1);
    EXPECT_EQ(d.model.LabelImage(3), looks[1]);

    // Its own design again, asked for; then label 2's before it is shown.
    holds(thirdBytes);
    d.model.RenderLabelImages();
    EXPECT_EQ(d.model.PendingLabelImages(), 1);
    holds(secondBytes);
    EXPECT_EQ(d.model.LabelImage(3), looks[1]);
    EXPECT_EQ(d.model.LabelImage(2), looks[1]);
    EXPECT_EQ(d.model.LabelImage(4), looks[3]);
    // What it was drawn from is what was kept: asked again, nothing to draw.
    d.model.RenderLabelImages();
    EXPECT_EQ(d.model.PendingLabelImages(), 0);
}

// Reading a label file puts the version its start calls for in force; an
// image drawn later does so at once, as reading it then would, and drawing
// it leaves the version as it is.
TEST(LabelImages, TheVersionInForceFollowsTheFilesAsReadingThemWould)
{
    const struct
    {
        std::uint16_t before;
        bool versionWord;
        std::uint16_t after;
    } cases[] = {{301, true, 303}, {303, true, 303}, {303, false, 301}, {302, false, 302}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.versionWord ? " with" : " without") << " word");
        FourLabels d;
        // The record as the version it is read at writes it.
        designLibState().ReadVersion = c.after;
        const QByteArray record = d.item(*d.add(3, 3));
        // The common objects' too: each label reads them first.
        for (int n : {0, 2, 3, 4})
            ASSERT_TRUE(d.model.KeepReadLabel(n, ByteSlice(c.versionWord ? hex("2F01") + record : record)));
        designLibState().ReadVersion = c.before;
        d.model.RenderLabelImages();
        EXPECT_EQ(designLibState().ReadVersion, c.after);
        designLibState().ReadVersion = 303;
        EXPECT_FALSE(d.model.LabelImage(2).isNull());
        EXPECT_EQ(designLibState().ReadVersion, 303);
    }
}

} // namespace
