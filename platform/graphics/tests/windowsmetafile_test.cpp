#include "platform/graphics/windowsmetafile.h"

#include "platform/graphics/tests/samplemetafiles.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using samplemetafiles::redSquareEmf;
using samplemetafiles::redSquareWmf;

namespace {

int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

} // namespace

TEST(WindowsMetafile, DrawsWmfAndEmfThroughSvgAndKeepsTheBytes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        WindowsMetafileKind kind;
    };
    const Case cases[] = {
        {"wmf", redSquareWmf(), WindowsMetafileKind::Wmf},
        {"emf", redSquareEmf(), WindowsMetafileKind::Emf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = WindowsMetafile::fromBytes(c.bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->kind(), c.kind);
        EXPECT_EQ(picture->bytes(), c.bytes);
        EXPECT_EQ(picture->size(), QSize(96, 96));
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            picture->clone()->draw(painter, QRect(0, 0, 100, 100));
        }
        EXPECT_GT(redPixels(image), 1000);
    }
}

// Bytes that are no metafile, or declare a size beyond the limits, give no
// picture; a cut-off one draws nothing and takes nothing down with it.
TEST(WindowsMetafile, RefusesWhatIsNoneOrTooLargeAndSurvivesTruncation)
{
    EXPECT_FALSE(WindowsMetafile::fromBytes(QByteArray()));
    EXPECT_FALSE(WindowsMetafile::fromBytes(QByteArray("not a metafile at all, not at all")));
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareWmf(32767, 1)));        // 3 million pixels wide
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareWmf(-5)));              // negative width
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareEmf(0x7FFFFFFF)));      // frame far past the limit
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareEmf(-0x7FFFFFFF - 1))); // and the other way
    for (const QByteArray &whole : {redSquareWmf(), redSquareEmf()}) {
        for (qsizetype cut = 0; cut < whole.size(); cut += 7) {
            const auto picture = WindowsMetafile::fromBytes(whole.left(cut));
            if (!picture)
                continue;
            QImage image(20, 20, QImage::Format_RGB32);
            QPainter painter(&image);
            picture->draw(painter, QRect(0, 0, 20, 20));
        }
    }
}
