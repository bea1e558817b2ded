// Label images drawn aside: a view asking for the images of labels with
// large photos is never kept waiting for them.  The photos are decoded on
// the decoder's thread, held at a gate where a test needs the moment, and
// each label is drawn as LabelImage draws it, from what the label is when
// it is drawn.
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/image.h"
#include "platform/graphics/tests/samplepictures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kLabels = 4;
constexpr int kWaitMs = 20000;

// A 2 × 2 sheet drawn aside: every label with a photo of its own colour,
// larger than the decoder leaves to a drawing, and a rectangle; label 1
// current.
struct FourPhotoLabels : StreamDesign
{
    FourPhotoLabels()
    {
        EXPECT_EQ(model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        model.LayoutMode = 5;
        model.DrawsLabelImagesAside = true;
        model.SetImageBoxSize(200, 200);
        model.CurrentLabel = 1;
        for (int n = 1; n <= kLabels; ++n) {
            if (n > 1)
                EXPECT_TRUE(model.SwitchToLabel(n));
            const QImage pixels = samplepictures::filled(1200, 1000, QColor(60 * n, 200 - 40 * n, 90));
            auto photo = std::make_unique<TVLImage>(&model);
            photo->SetPicture(Picture::fromBytes(PictureKind::Jpeg, samplepictures::encoded(pixels, "jpeg")));
            photo->SetSizeMode(TVLImage::Stretch);
            photo->SetObjectBounds(model.Sheet().LeftMM() + 2, model.Sheet().TopMM() + 2, 30, 20);
            model.AddObject(std::move(photo));
            add(20 + 3 * n, 15, 10, 8)->SetBrush(CanvasBrush{clBlue, BrushStyle::Solid});
        }
        EXPECT_TRUE(model.SwitchToLabel(1));
        gate->Close();
        model.SetLabelPictureGate(gate);
    }
    // The labels drawn (as their images were drawn again) since spy began.
    static QList<int> labelsOf(const QSignalSpy &spy)
    {
        QList<int> labels;
        for (const QList<QVariant> &call : spy)
            labels.append(call.front().toInt());
        return labels;
    }
    std::shared_ptr<ThreadGate> gate = std::make_shared<ThreadGate>();
};

TEST(LabelImagesAside, AViewIsNotKeptWaitingAndGetsThePicturesLabelImageDraws)
{
    FourPhotoLabels d;
    const QList<QImage> before = d.drawnCurrent(kLabels);
    // Another scale: every other label is to be drawn again.
    d.model.SetImageBoxSize(120, 120);
    ASSERT_EQ(d.model.PendingLabelImages(), kLabels - 1);
    QSignalSpy ready(&d.model, &TVLDesignerModel::LabelImageReady);
    for (int n = 2; n <= kLabels; ++n)
        EXPECT_EQ(d.model.ShownLabelImage(n), before[n - 1]) << n;
    ASSERT_TRUE(d.gate->Arrived(1, kWaitMs));
    EXPECT_EQ(d.model.PendingLabelImages(), kLabels - 1);
    EXPECT_TRUE(ready.isEmpty());

    d.gate->Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.model.PendingLabelImages() == 0; }, kWaitMs));
    EXPECT_EQ(FourPhotoLabels::labelsOf(ready), QList<int>({2, 3, 4}));
    QList<QImage> shown;
    for (int n = 1; n <= kLabels; ++n)
        shown.append(d.model.ShownLabelImage(n));
    const QList<QImage> looks = d.drawnCurrent(kLabels);
    for (int n = 2; n <= kLabels; ++n) {
        EXPECT_EQ(shown[n - 1].width(), 60) << n;
        EXPECT_EQ(shown[n - 1], looks[n - 1]) << n;
    }
}

// The decoding is held while the label it is for changes, or while the
// design goes: what comes back late is never drawn, and the label is drawn
// once, as it is now.
TEST(LabelImagesAside, ALabelChangedWhileItsPhotosDecodeIsDrawnAsItIsNow)
{
    FourPhotoLabels d;
    d.model.SetImageBoxSize(120, 120);
    d.model.ShownLabelImage(2);
    ASSERT_TRUE(d.gate->Arrived(1, kWaitMs));
    ASSERT_TRUE(d.model.SwitchToLabel(2));
    d.model.Objects().first()->SetObjectBounds(d.model.Sheet().LeftMM() + 10, d.model.Sheet().TopMM() + 12,
                                               30, 20);
    ASSERT_TRUE(d.model.SwitchToLabel(1));
    d.model.RenderLabelImages();
    ASSERT_EQ(d.model.PendingLabelImages(), kLabels - 1);
    // The view asks again; the decoding it asked for first comes back now.
    QSignalSpy drawn(&d.model, &TVLDesignerModel::LabelImageChanged);
    d.model.ShownLabelImage(2);
    d.gate->Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.model.PendingLabelImages() == kLabels - 2; }, kWaitMs));
    EXPECT_EQ(FourPhotoLabels::labelsOf(drawn), QList<int>({2}));
    const QImage shown = d.model.ShownLabelImage(2);
    EXPECT_EQ(shown, d.drawnCurrent(kLabels)[1]);

    d.gate->Close();
    d.model.SetImageBoxSize(200, 200);
    d.model.ShownLabelImage(3);
    ASSERT_TRUE(d.gate->Arrived(3, kWaitMs));
    d.model.ClearDesign();
    drawn.clear();
    const auto *decoder = d.model.findChild<LabelPictureDecoder *>();
    ASSERT_NE(decoder, nullptr);
    QSignalSpy decoded(decoder, &LabelPictureDecoder::Decoded);
    d.gate->Open();
    ASSERT_TRUE(decoded.wait(kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(drawn.isEmpty());
    EXPECT_TRUE(d.model.LabelImage(3).isNull());
}

// A caller that needs the picture at once (a label copied, the album's
// cells) gets it while the decoder is held, and the decoding that comes
// back afterwards draws nothing again.  A designer that goes while its
// decoder is held stops it.
TEST(LabelImagesAside, LabelImageDrawsAtOnceWhatIsDecodingAside)
{
    FourPhotoLabels d;
    d.model.SetImageBoxSize(120, 120);
    d.model.ShownLabelImage(3);
    ASSERT_TRUE(d.gate->Arrived(1, kWaitMs));
    QSignalSpy drawn(&d.model, &TVLDesignerModel::LabelImageChanged);
    const QImage third = d.model.LabelImage(3);
    EXPECT_EQ(d.model.PendingLabelImages(), kLabels - 2);

    d.gate->Open();
    d.model.ShownLabelImage(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.model.PendingLabelImages() == 1; }, kWaitMs));
    EXPECT_EQ(FourPhotoLabels::labelsOf(drawn), QList<int>({3, 2}));
    EXPECT_EQ(third, d.drawnCurrent(kLabels)[2]);

    // Label 4 held at the gate as its designer goes.
    d.gate->Close();
    d.model.SetImageBoxSize(200, 200);
    d.model.ShownLabelImage(4);
    ASSERT_TRUE(d.gate->Arrived(3, kWaitMs));
}

} // namespace
