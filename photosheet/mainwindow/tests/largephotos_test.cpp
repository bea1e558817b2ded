// Photos of any size on a label through the window's own picture tool and
// the real picture dialog: the largest photos phones make are shown and
// printed from shrunk pixels, a strip one pixel across stays on the label,
// a photo beyond the limits is refused by name, a photo its device padded
// is placed while damage in the padding's place is refused, and one photo
// on every label of a sheet is held and printed once.
#include "designlib/designer/dialogs/imageinfo.h"
#include "designlib/objects/image.h"
#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagepictures.h"
#include "designlib/printengine/tests/pdfpages.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/tests/bigphotos.h"
#include "platform/ui/picturefiledialog.h"
#include "shownwindow.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <set>

namespace {

class LargePhotoTest : public ShownWindowTest
{
protected:
    explicit LargePhotoTest(const QString &paper = QStringLiteral("QX-4071"))
    {
        DialogKit::setModalRunner([this](QDialog &dialog) {
            if (qobject_cast<TfrmImageInfo *>(&dialog)) {
                ++pictureDialogs;
                return int(QDialog::Accepted);
            }
            auto *print = qobject_cast<QPrintDialog *>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdfName);
            return int(QDialog::Accepted);
        });
        preparePaper(paper);
    }
    // The picture tool with file chosen in the open-picture dialog; the
    // object it made, if any.
    TVLImage *insert(const QString &file)
    {
        ScriptedPictureFileDialog files;
        files.enqueue(file);
        const int before = m().ObjectCount();
        click("tbImage");
        if (m().ObjectCount() == before)
            return nullptr;
        m().ClearSelection();
        return dynamic_cast<TVLImage *>(m().Objects().last());
    }
    // The designer as the screen shows it, inside the object's box.
    QImage shownBox(const TVLImage &image)
    {
        const QImage shown = w->Designer().viewport()->grab().toImage();
        return shown.copy(image.Left(), image.Top(), image.Width(), image.Height());
    }
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString pdfName;
    int pictureDialogs = 0;
};

class PhoneSizedPhoto : public LargePhotoTest, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(PhoneSizedPhoto, IsPlacedShownAndPrintedFromShrunkPixels)
{
    const QSize size = GetParam();
    const QString file = env.path(QStringLiteral("phone.jpg"));
    ASSERT_TRUE(imaging::test::writeHalvesJpeg(file, size.width(), size.height()));
    TVLImage *image = insert(file);
    ASSERT_NE(image, nullptr) << prompts->calls().value(0).text.toStdString();
    EXPECT_EQ(pictureDialogs, 1);
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_EQ(image->GetPicture().size(), size);
    EXPECT_LE(qint64(image->GetPicture().image().width()) * image->GetPicture().image().height(),
              Picture::MaxDecodedPixels);
    // Kept in proportion on the label, red on its left and blue on its right.
    EXPECT_NEAR(double(image->Width()) / image->Height(), double(size.width()) / size.height(), 0.02);
    const QImage box = shownBox(*image);
    EXPECT_TRUE(
        imaging::test::looksLike(box.pixel(box.width() / 4, box.height() / 2), imaging::test::kBigPhotoLeft));
    EXPECT_TRUE(imaging::test::looksLike(box.pixel(box.width() * 3 / 4, box.height() / 2),
                                         imaging::test::kBigPhotoRight));

    pdfName = env.path(QStringLiteral("photo.pdf"));
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    ASSERT_TRUE(w->FilePrintCmdExecute()) << prompts->calls().value(0).text.toStdString();
    ASSERT_TRUE(QFile::exists(pdfName));
    // The page holds the photo in shrunk pixels, and shows both halves.
    int largest = 0;
    for (const QSize image : pdfImageObjects(pdfName)) {
        EXPECT_LE(qint64(image.width()) * image.height(), Picture::MaxDecodedPixels);
        largest = std::max(largest, image.width());
    }
    EXPECT_GT(largest, 1000);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         pdfName, env.path(QStringLiteral("page"))});
    const QImage page(env.path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            red += imaging::test::looksLike(page.pixel(x, y), imaging::test::kBigPhotoLeft);
            blue += imaging::test::looksLike(page.pixel(x, y), imaging::test::kBigPhotoRight);
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

INSTANTIATE_TEST_SUITE_P(SizesPhonesMake, PhoneSizedPhoto,
                         ::testing::Values(QSize(12000, 9000), QSize(16000, 12500)), [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// A picture far narrower or flatter than the box the tool gives it keeps
// its proportions and a pixel across, and it shows there.
TEST_F(LargePhotoTest, AStripOnePixelAcrossStaysOnTheLabel)
{
    struct Case
    {
        QSize picture;
        bool tall;
    };
    const Case cases[] = {{{1, 20000}, true}, {{20000, 1}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height()));
        const QString file = env.path(QStringLiteral("strip.png"));
        ASSERT_TRUE(writeAll(
            file, samplepictures::encoded(
                      samplepictures::filled(c.picture.width(), c.picture.height(), Qt::red), "png")));
        TVLImage *image = insert(file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(c.tall ? image->Width() : image->Height(), 1);
        EXPECT_GT(c.tall ? image->Height() : image->Width(), 100);
        EXPECT_GT(c.tall ? image->ObjectWidthMM() : image->ObjectHeightMM(), 0);
        const QImage box = shownBox(*image);
        int red = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                red += qRed(box.pixel(x, y)) > 200 && qGreen(box.pixel(x, y)) < 80;
        EXPECT_GT(red, 100);
        m().SelectAll();
        m().DeleteSelection();
    }
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// A good photo its device padded (its data ends in a hundred and more zero
// bytes, and 8 zero bytes of padding follow) is placed without a word,
// showing the picture of its file without the padding; random bytes in the
// padding's place are refused as damage, and the design keeps what it had.
TEST_F(LargePhotoTest, APaddedPhotoIsPlacedAndDamageInItsPlaceIsRefused)
{
    const QByteArray padded = readAll(QStringLiteral(VL_TEST_DATA "/zero-padded-good-optimised.jpg"));
    const QByteArray clean = QByteArray(padded).remove(padded.size() - 10, 8);
    const QString file = env.path(QStringLiteral("padded.jpg"));
    ASSERT_TRUE(writeAll(file, padded));
    TVLImage *image = insert(file);
    ASSERT_NE(image, nullptr) << prompts->calls().value(0).text.toStdString();
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_EQ(image->GetPicture().image(), Picture::fromBytes(PictureKind::Jpeg, clean).image());

    const QString damaged = env.path(QStringLiteral("damaged.jpg"));
    ASSERT_TRUE(writeAll(
        damaged, QByteArray(padded).replace(padded.size() - 10, 8, "\x5A\x13\x80\x07\x44\x21\x90\x3C")));
    EXPECT_EQ(insert(damaged), nullptr);
    EXPECT_EQ(m().ObjectCount(), 1);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls().first().text.contains(QStringLiteral("JPEG 파일이 손상되었습니다.")))
        << prompts->calls().first().text.toStdString();
}

class PhotoOnEveryLabel : public LargePhotoTest
{
protected:
    PhotoOnEveryLabel() : LargePhotoTest(QStringLiteral("QX-4012")) {}

    // The bitmaps the preview's page records its pictures with: how many
    // objects draw one, and how many different images they are.
    std::pair<int, int> previewBitmaps(QSize &size)
    {
        int drawn = 0;
        std::set<qint64> images;
        for (const auto &object : w->PrintPanel().VLPreview->Document().CurrentPage()->Objects())
            if (const auto *graphic = dynamic_cast<const TVLPGraphicObject *>(object.get());
                graphic && graphic->Bitmap) {
                ++drawn;
                images.insert(graphic->Bitmap->cacheKey());
                size = graphic->Bitmap->size();
            }
        return {drawn, static_cast<int>(images.size())};
    }
    const PagePictures &previewPictures() const { return w->PrintPanel().VLPreview->Document().Pictures(); }
};

// One camera photo on the twelve rounded labels of a sheet, copied with
// "동일한 사진으로 전체 인쇄": the preview holds it once, in the pixels its
// labels need, the PDF holds it once, and the preview lets it go once it
// is left, by the design page's tab and after printing.
TEST_F(PhotoOnEveryLabel, IsHeldOncePrintedOnceAndLetGoWithThePreview)
{
    const QString file = env.path(QStringLiteral("camera.jpg"));
    ASSERT_TRUE(imaging::test::writeHalvesJpeg(file, 6000, 4000));
    ASSERT_NE(insert(file), nullptr);
    w->findChild<QAction *>(QStringLiteral("mnCopy"))->trigger();
    auto *fill = w->findChild<QPushButton *>(QStringLiteral("btnPasteAll"));
    reveal(fill);
    QTest::mouseClick(fill, Qt::LeftButton);
    ASSERT_EQ(m().PartLabelCount(), 12);
    for (int label = 1; label <= 12; ++label)
        ASSERT_TRUE(m().LabelContent(label)) << label;

    pdfName = env.path(QStringLiteral("sheet.pdf"));
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    QSize shown, none;
    EXPECT_EQ(previewBitmaps(shown), std::make_pair(12, 1));
    // A label about 65 mm across at 600 per inch, not the photo's 6000.
    EXPECT_LE(shown.width(), 1600);
    EXPECT_GE(shown.width(), 1000);
    EXPECT_EQ(previewPictures().count(), 1);

    // Back to the design by its tab: nothing of the photo stays.
    auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tbEditImage"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(previewPictures().count(), 0);
    EXPECT_EQ(previewBitmaps(none), std::make_pair(0, 0));

    EXPECT_FALSE(w->FilePrintCmdExecute());
    ASSERT_TRUE(w->FilePrintCmdExecute()) << prompts->calls().value(0).text.toStdString();
    const std::vector<QSize> images = pdfImageObjects(pdfName);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front(), shown);
    EXPECT_EQ(previewPictures().count(), 0);
    EXPECT_EQ(previewBitmaps(none), std::make_pair(0, 0));
}

TEST_F(LargePhotoTest, APhotoBeyondTheLimitsIsRefusedByNameWithTheLimits)
{
    const QString file = env.path(QStringLiteral("too large.jpg"));
    ASSERT_TRUE(writeAll(file, imaging::test::jpegClaiming(16001, 12500)));
    EXPECT_EQ(insert(file), nullptr);
    EXPECT_EQ(m().ObjectCount(), 0);
    ASSERT_EQ(prompts->calls().size(), 1);
    const QString said = prompts->calls().first().text;
    EXPECT_TRUE(said.contains(file)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("16001 × 12500"))) << said.toStdString();
    EXPECT_TRUE(said.contains(imaging::limitText())) << said.toStdString();
}

} // namespace
