// The preview's page at a zoom is shown from tiles: kept per zoom, drawn
// ahead on the tile thread, and always the pixels the whole page replayed
// at that size has.
#include "designlib/printengine/measures.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/pagetiles.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/samplepages.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TiledPreview
{
    TiledPreview()
    {
        preview.resize(420, 330);
        preview.SetMaxZoom(400);
        preview.SetZoomIncrement(50);
        HidePageFurniture(preview.Document()); // the margin box is drawn over the page
        recordLabels(*preview.Canvas(), 0);
        preview.UpdatePreview();
        preview.show();
    }
    TVLPPageImage &control() { return *preview.OwnPageImage(); }
    // Until the tile thread has drawn what it was asked for.
    void settle()
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return control().TilesWaiting() == 0; }, 10000));
        QCoreApplication::processEvents();
    }
    void scrollTo(double at)
    {
        for (QScrollBar *bar : {preview.horizontalScrollBar(), preview.verticalScrollBar()})
            bar->setValue(static_cast<int>(bar->maximum() * at));
    }
    // The viewport shows the whole page's pixels, replayed at its size.
    void expectWholePage(const char *where)
    {
        const QRect pageRect = control().PageRect();
        QImage whole(pageRect.size(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            control().Metafile().draw(painter, whole.rect());
        }
        const QImage shown = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint toShown = control().pos() + pageRect.topLeft();
        const QRect onPage = QRect(QPoint(0, 0), shown.size()).translated(-toShown) & whole.rect();
        ASSERT_FALSE(onPage.isEmpty()) << where;
        EXPECT_EQ(shown.copy(onPage.translated(toShown)), whole.copy(onPage)) << where;
    }

    ScreenAt96 screen;
    TVLPPreview preview;
};

TEST(PageTiles, AZoomStepShowsTilesDrawnAheadWithoutReplayingThePage)
{
    TiledPreview t;
    t.preview.SetZoom(100);
    for (const double at : {0.5, 0.0, 1.0}) {
        t.scrollTo(at);
        t.settle();
        for (const int zoom : {150, 100}) {
            const int replays = t.control().Replays();
            t.preview.SetZoom(zoom);
            t.expectWholePage(zoom == 150 ? "drawn ahead" : "kept");
            EXPECT_EQ(t.control().Replays(), replays) << zoom << " " << at;
            t.settle();
        }
    }
    // A step before the thread drew anything replays what it shows.
    t.control().DropTiles();
    const int replays = t.control().Replays();
    t.preview.SetZoom(250);
    t.expectWholePage("replayed");
    EXPECT_EQ(t.control().Replays(), replays + 1);
}

TEST(PageTiles, TilesOfAPageThatChangedAreNeverShown)
{
    TiledPreview t;
    t.preview.SetZoom(200);
    t.scrollTo(0.4);
    QCoreApplication::processEvents(); // the old page's tiles asked for
    // Another page, recorded while those are drawn.
    t.preview.Clear();
    recordLabels(*t.preview.Canvas(), 60);
    t.preview.UpdatePreview();
    t.settle();
    for (const int zoom : {250, 200, 150}) {
        t.preview.SetZoom(zoom);
        t.expectWholePage("after the change");
        t.settle();
    }
}

TEST(PageTiles, APreviewGoesWhileItsTilesAreDrawn)
{
    ScreenAt96 screen;
    for (int round = 0; round < 3; ++round) {
        auto preview = std::make_unique<TVLPPreview>();
        preview->resize(420, 330);
        preview->SetMaxZoom(400);
        recordLabels(*preview->Canvas(), round);
        preview->UpdatePreview();
        preview->show();
        preview->SetZoom(300);
        QCoreApplication::processEvents();
        EXPECT_GT(preview->OwnPageImage()->TilesWaiting(), 0);
        preview.reset(); // stops the thread; nothing it drew arrives
        QCoreApplication::processEvents();
    }
}

// At most kMostTiles tiles stay, those shown last; a part keeps only the
// tiles it holds whole.
TEST(PageTiles, TheCacheKeepsWholeTilesLastShown)
{
    const int tile = PageTileCache::kTile;
    PageTileCache cache;
    const QSize page(tile * 20 + 10, tile * 20);
    const QRect part(0, 0, tile * 2 + 10, tile + 5); // two whole tiles across, and a cut one
    cache.Put(page, part, QImage(part.size(), QImage::Format_RGB32));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(cache.Has(page, QPoint(1, 0)));
    EXPECT_FALSE(cache.Has(page, QPoint(2, 0)));
    EXPECT_FALSE(cache.Has(QSize(page.width() + 1, page.height()), QPoint(0, 0)));
    // The page's last column is narrower: held whole by a part at its edge.
    const QRect edge(tile * 20, 0, 10, tile);
    cache.Put(page, edge, QImage(edge.size(), QImage::Format_RGB32));
    EXPECT_TRUE(cache.Has(page, QPoint(20, 0)));

    for (int y = 1; y < 20; ++y) {
        ASSERT_NE(cache.Find(page, QPoint(0, 0)), nullptr) << y; // shown again and again
        const QRect row(0, y * tile, tile * 10, tile);
        cache.Put(page, row, QImage(row.size(), QImage::Format_RGB32));
    }
    EXPECT_EQ(cache.Count(), PageTileCache::kMostTiles);
    EXPECT_TRUE(cache.Has(page, QPoint(0, 0)));
    EXPECT_FALSE(cache.Has(page, QPoint(1, 0)));
    EXPECT_TRUE(cache.Has(page, QPoint(9, 19)));
}

} // namespace
