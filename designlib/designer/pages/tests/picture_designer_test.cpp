/*
 * Two tests drive an image object on the designer model. The first answers the model's
 * picture-dialog signal with a handler that reads the start folder, writes a picture and size mode
 * and accepts, then checks that editing the image's properties applies them and marks the model
 * modified. The second places one image of each picture kind on a two-label sheet, builds the
 * labels into a preview page, prints it to an image device and samples each picture's centre on
 * both labels.
 */
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/image.h"
#include "designlib/printengine/preview.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/printing/printdevice.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

using samplepictures::encoded;
using samplepictures::filled;

// A progress sink that shows nothing and never aborts, so a page build runs to its end without a
// window.
struct Silent : PageBuildProgress
{
    void Begin() override {}
    void End() override {}
    void ShowStatus(int, int, int) override {}
    bool Aborted() const override { return false; }
};

} // namespace

// The designer serves the picture dialog through its model: whoever shows
// the dialog writes the user's choices back, and the object takes them.
TEST(PictureOnTheDesigner, TheModelCarriesThePictureDialog)
{
    TVLDesignerModel model;
    model.ClipArtFolder = QStringLiteral("/clip-art");
    auto *image = static_cast<TVLImage *>(model.AddObject(std::make_unique<TVLImage>(&model)));
    image->SetClipArt(true);
    image->SetBoundsRect({10, 10, 110, 110});
    const Picture chosen = Picture::fromBytes(PictureKind::Png, encoded(filled(40, 20, Qt::blue), "png"));
    QString startFolder;
    QObject::connect(&model, &TVLDesignerModel::PictureDialogRequested,
                     [&](TVLImage *, PictureDialogValues *values, bool *accepted) {
                         startFolder = values->startFolder;
                         values->picture = chosen;
                         values->sizeMode = TVLImage::KeepRatio;
                         *accepted = true;
                     });
    // Cleared first so the check below shows that the edit itself set the flag.
    model.SetModified(false);
    EXPECT_TRUE(image->Edit(EditAction::Properties));
    EXPECT_EQ(startFolder, QStringLiteral("/clip-art"));
    EXPECT_TRUE(image->GetPicture() == chosen);
    // With the ratio kept, the 40 by 20 picture in a box 100 wide gives a height of 100 * 20 / 40
    // = 50.
    EXPECT_EQ(image->Height(), 50);
    EXPECT_TRUE(model.Modified());
    EXPECT_FALSE(model.TempDir.isEmpty()); // where the album's working copies go
}

// Every kind on the labels of a sheet, built into pages and printed.
TEST(PictureOnTheDesigner, EveryKindPrintsOnEveryLabel)
{
    TVLDesignerModel model;
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 60;
    info.LabelRows = 2; // labels across
    info.LabelCols = 1; // labels down
    info.LeftMargin = info.TopMargin = info.RightMargin = info.BottomMargin = 5;
    info.HoleStyle = TVLHoleStyle::hsNone;
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    model.LayoutMode = 1;
    const LabelShapeInfo shape = model.labelShape();
    const Picture pictures[] = {
        Picture::fromBytes(PictureKind::Bitmap, encoded(filled(20, 20, Qt::red), "bmp")),
        Picture::fromBytes(PictureKind::Jpeg, encoded(filled(20, 20, Qt::red), "jpeg")),
        Picture::fromBytes(PictureKind::Png, encoded(filled(20, 20, Qt::red), "png")),
        Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareWmf()),
        Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareEmf()),
    };
    const int count = static_cast<int>(std::size(pictures));
    const Extended side = 8;
    for (int i = 0; i < count; ++i) {
        auto *image = static_cast<TVLImage *>(model.AddObject(std::make_unique<TVLImage>(&model)));
        image->SetPicture(pictures[i]);
        // Each picture is 8 mm square, one millimetre right of the label's left edge plus one 9 mm
        // step per picture, and two millimetres below its top; picture 4 starts 1 + 4 * 9 = 37 mm
        // in.
        image->SetObjectBounds(shape.Left + 1 + i * (side + 1), shape.Top + 2, side, side);
    }
    TVLPPreview preview;
    Silent progress;
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 2;
    PageBuilder(model, progress).PrintRowsFirst(preview.Document(), false, false, false);
    ASSERT_EQ(preview.Pages().size(), 1u);

    constexpr int dpi = 200;
    ImagePrintDevice device(dpi, QSizeF(100, 60));
    preview.SetPrintDevice(&device);
    ASSERT_TRUE(preview.Print());
    ASSERT_EQ(device.pages().size(), 1u);
    // Converted so that pixel reads a plain RGB value whatever format the device rendered in.
    const QImage page = device.pages()[0].convertToFormat(QImage::Format_RGB32);
    const Extended labelWidth = model.GetLabelWidth();
    for (int label = 0; label < 2; ++label)
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "label " << label << " picture " << i);
            // The centre of picture i on a label: the 5 mm margin, the label's offset, then the
            // placement offsets plus half a side; label 0, picture 0 gives 5 + 0 + 1 + 0 + 4 = 10
            // mm, which at 200 dpi is 10 * 200 / 25.4 ≈ 78.7, truncated to pixel 78.
            const Extended x = 5 + label * labelWidth + 1 + i * (side + 1) + side / 2;
            const Extended y = 5 + 2 + side / 2;
            const QRgb p = page.pixel(static_cast<int>(x * dpi / 25.4L), static_cast<int>(y * dpi / 25.4L));
            // Thresholds rather than an exact red leave room for smoothing and JPEG loss while
            // still requiring a red pixel.
            EXPECT_GT(qRed(p), 200);
            EXPECT_LT(qGreen(p), 60);
        }
}
