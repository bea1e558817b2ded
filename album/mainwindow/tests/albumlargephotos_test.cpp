// Photos of the sizes phones make through the album window's photo step:
// listed with their thumbnails, copied into working photos, shown in the
// slots and placed on the page and the cover; and a photo that cannot be
// taken (beyond the limits, cut short, no picture at all) told by its name
// and the reason.
#include "album/photostep/thumbnails.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photostepfixture.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/tests/bigphotos.h"

#include <QBuffer>
#include <QStackedWidget>

namespace {

using imaging::test::kBigPhotoLeft;
using imaging::test::kBigPhotoRight;
using imaging::test::looksLike;

class AlbumLargePhoto : public PhotoStepFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    // The only picture object of a designer's current label.
    static const TVLImage *photoOn(TVLDesigner &designer)
    {
        const TVLImage *found = nullptr;
        for (TVLGraphic *object : designer.Model().Objects())
            if (auto *image = dynamic_cast<const TVLImage *>(object)) {
                EXPECT_EQ(found, nullptr);
                found = image;
            }
        return found;
    }
};

TEST_P(AlbumLargePhoto, GoesThroughThePhotoStepOntoItsPageAndTheCover)
{
    const QSize size = GetParam();
    const QString shots = folder(QStringLiteral("shots"));
    const QString file = shots + QStringLiteral("/phone.jpg");
    ASSERT_TRUE(imaging::test::writeHalvesJpeg(file, size.width(), size.height()));
    choose(shots);
    waitForList();
    ASSERT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 1);
    // Its thumbnail, not the placeholder: red on the left, blue on the right.
    const QImage thumbnail = w->PhotoStep().ThumbBrowser->Model().Picture(0).toImage();
    const QRect box = ThumbnailBox(size.width(), size.height());
    EXPECT_TRUE(looksLike(thumbnail.pixel(box.left() + 3, box.center().y()), kBigPhotoLeft));
    EXPECT_TRUE(looksLike(thumbnail.pixel(box.right() - 3, box.center().y()), kBigPhotoRight));

    clickItem(0);
    click(w->PhotoStep().btnSelectImageAdd2);
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_TRUE(prompts.prompter().calls().isEmpty())
        << prompts.prompter().calls().first().text.toStdString();
    EXPECT_EQ(pageEntry(1), file);
    // The working photo, 800 pixels wide, and both slots showing the photo.
    const QSize working(800, int(std::nearbyint(800.0 * size.height() / size.width())));
    EXPECT_EQ(QImage(w->TempDir + QStringLiteral("1.jpg")).size(), working);
    for (const ImageBox *slot : {w->PhotoStep().imgPgAdd[0], w->PhotoStep().imgCvAdd1}) {
        const QImage shown = slot->Picture();
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(looksLike(shown.pixel(5, shown.height() / 2), kBigPhotoLeft));
        EXPECT_TRUE(looksLike(shown.pixel(shown.width() - 5, shown.height() / 2), kBigPhotoRight));
    }

    w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    const TVLImage *page = photoOn(*w->DesignStep().vlPgDesigner);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPicture().size(), working);
    // The cover takes the photo itself, held whole in its bytes and drawn
    // from shrunk pixels.
    const TVLImage *cover = photoOn(*w->DesignStep().vlCvDesigner);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetPicture().size(), size);
    const QImage pixels = cover->GetPicture().image();
    EXPECT_LE(qint64(pixels.width()) * pixels.height(), Picture::MaxDecodedPixels);
    EXPECT_TRUE(looksLike(pixels.pixel(10, 10), kBigPhotoLeft));
    EXPECT_TRUE(prompts.prompter().calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SizesPhonesMake, AlbumLargePhoto,
                         ::testing::Values(QSize(12000, 9000), QSize(16000, 12500)), [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

using AlbumPhotoFault = PhotoStepFixture;

// The page and the cover alike: the message names the file and says why,
// in the words the photo-sheet program uses, and the slot stays empty.
TEST_F(AlbumPhotoFault, APhotoThatCannotBeTakenIsToldByNameAndWhy)
{
    const QString shots = folder(QStringLiteral("shots"));
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(small.save(&buffer, "JPEG"));
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString why;
    };
    const Case cases[] = {
        {"a beyond.jpg", imaging::test::jpegClaiming(16001, 12500), imaging::limitText()},
        {"b cut.jpg", jpeg.left(jpeg.size() / 2), QStringLiteral("중간에 끊겨")},
        {"c text.jpg", "not a picture at all", QStringLiteral("읽을 수 있는 그림")},
    };
    for (const Case &c : cases)
        ASSERT_TRUE(writeAll(shots + u'/' + QLatin1String(c.name), c.bytes));
    choose(shots);
    waitForList();
    ASSERT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const Case &c = cases[row];
        SCOPED_TRACE(c.name);
        const QString file = shots + u'/' + QLatin1String(c.name);
        for (ClickPanel *add : {w->PhotoStep().btnSelectImageAdd2, w->PhotoStep().btnSelectImageAdd1}) {
            prompts.prompter().clear();
            clickItem(row);
            click(add);
            ASSERT_EQ(prompts.prompter().calls().size(), 1);
            const QString said = prompts.prompter().calls().first().text;
            EXPECT_TRUE(said.contains(file)) << said.toStdString();
            EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("처리하지 못했습니다"))) << said.toStdString();
        }
        EXPECT_EQ(pageEntry(1), QString());
        EXPECT_TRUE(w->PhotoStep().imgPgAdd[0]->Picture().isNull());
        EXPECT_TRUE(w->PhotoStep().imgCvAdd1->Picture().isNull());
    }
}

} // namespace
