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
#include "platform/printing/printdevice.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TiledPreview
{
    explicit TiledPreview(QSize window = {420, 330}, int step = 50)
    {
        preview.resize(window);
        preview.SetMaxZoom(400);
        preview.SetZoomIncrement(step);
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

// The thread is held at the gate with a replay of the old page begun; the
// page changes, then the replay ends: its tiles must never be shown.
TEST(PageTiles, TilesOfAPageThatChangedAreNeverShown)
{
    TiledPreview t;
    const auto gate = std::make_shared<ThreadGate>();
    gate->Close();
    t.control().SetTileGate(gate);
    t.preview.SetZoom(200);
    t.scrollTo(0.4);
    QCoreApplication::processEvents(); // the old page's tiles asked for
    // The step in of the old page, its page checked, waits at the gate.
    ASSERT_TRUE(gate->Arrived(1, 10000));
    // Another page, recorded while that one is drawn.
    t.preview.Clear();
    recordLabels(*t.preview.Canvas(), 60);
    t.preview.UpdatePreview();
    QCoreApplication::processEvents(); // the new page's tiles asked for
    // The old page's step in ends: the thread sends it before it comes to
    // the new page's first replay, which waits.
    gate->Let(1);
    ASSERT_TRUE(gate->Arrived(2, 10000));
    QCoreApplication::processEvents(); // what the thread sent is taken
    t.preview.SetZoom(250);
    t.expectWholePage("the old page's step in arrived");
    // The step asks for its tiles before the thread goes on: the thread
    // then skips what is left of the round before, whatever the load.
    // What it would draw of that round otherwise is the new page's, but
    // tiles of other bounds, whose pixels may differ where a bound cuts an
    // outline.
    const int asked = t.control().TilesAsked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.control().TilesAsked() > asked; }, 10000));
    gate->Open();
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

// A window maximized on a 4K screen, zoomed by the program's steps: every
// step from 300 % shows tiles drawn ahead, and drawing ahead never pushes
// out the tiles on screen (a paint of the view replays nothing).
TEST(PageTiles, AMaximizedWindowOfA4KScreenStepsWithoutReplaying)
{
    TiledPreview t(QSize(3784, 2098), 10);
    t.preview.SetMinZoom(20);
    t.preview.SetZoom(300);
    t.scrollTo(0.5);
    t.settle();
    for (const int zoom : {310, 300, 290}) {
        int replays = t.control().Replays();
        t.preview.SetZoom(zoom);
        t.expectWholePage("a step");
        EXPECT_EQ(t.control().Replays(), replays) << "the step to " << zoom;
        t.settle();
        replays = t.control().Replays();
        t.expectWholePage("drawn ahead since");
        EXPECT_EQ(t.control().Replays(), replays) << "the view at " << zoom;
    }
}

// Pages recorded and sent for a print go by unseen: no tile is asked of
// the thread and nothing is replayed on screen from the print's start to
// its end, also while the pages dropped for the page on show are built
// again; the page on show is shown again after it.
TEST(PageTiles, APrintDrawsNoTiles)
{
    TiledPreview t;
    const auto fourPages = [](TVLPPreview &pages) {
        pages.Clear();
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                pages.NewPage();
            recordLabels(*pages.Canvas(), 30 * i);
        }
        pages.GotoPage(2);
        return true;
    };
    ASSERT_TRUE(t.preview.BuildShownPage(fourPages, 2));
    t.preview.SetZoom(200);
    t.scrollTo(0.3);
    t.settle();
    const int replays = t.control().Replays();
    const int asked = t.control().TilesAsked();
    int moments = 0;
    const auto note = [&] {
        QCoreApplication::processEvents();
        EXPECT_EQ(t.control().Replays(), replays) << moments;
        EXPECT_EQ(t.control().TilesAsked(), asked) << moments;
        ++moments;
    };
    const QMetaObject::Connection built = QObject::connect(&t.preview, &TVLPPreview::OnPageChange, note);
    const QMetaObject::Connection sent = QObject::connect(&t.preview, &TVLPPreview::OnPrintProgress, note);
    ImagePrintDevice device(20, QSizeF(210, 297));
    t.preview.SetPrintDevice(&device);
    EXPECT_TRUE(t.preview.Print());
    QObject::disconnect(built);
    QObject::disconnect(sent);
    EXPECT_EQ(device.pages().size(), 4U);
    EXPECT_GE(moments, 8); // every page built again, then sent
    EXPECT_EQ(t.preview.CurrentPageNumber(), 2);
    t.expectWholePage("after the print");
    EXPECT_EQ(t.control().Replays(), replays);
    // Drawing ahead again.
    t.control().DropTiles();
    t.preview.SetZoom(250);
    t.settle();
    EXPECT_GT(t.control().TilesAsked(), asked);
}

// A part keeps only the tiles it holds whole.  The window decides how many
// bytes stay; the least recently shown tiles go first, and those on screen
// never go for tiles drawn ahead.
TEST(PageTiles, TheCacheKeepsWholeTilesByBytesAndTheViewFirst)
{
    const int tile = PageTileCache::kTile;
    const qint64 tileBytes = qint64(tile) * tile * 4;
    // A window two tiles by one touches at most 3 by 2: those with a ring,
    // and as many again for the steps either way and a zoom to come back to.
    const QSize window(tile * 2, tile);
    EXPECT_EQ(PageTileCache::BudgetFor(window), (5 * 4 + 3 * 6) * tileBytes);
    PageTileCache cache;
    const QSize page(tile * 20 + 10, tile * 20);
    cache.SetView(page, QRect(0, 0, tile * 2, tile), window);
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

    const QRect first(0, tile, tile * 10, tile);
    cache.PutAhead(page, first, QImage(first.size(), QImage::Format_RGB32));
    for (int y = 2; y < 20; ++y) {
        ASSERT_NE(cache.Find(page, QPoint(2, 1)), nullptr) << y; // shown again and again
        const QRect row(0, y * tile, tile * 10, tile);
        cache.PutAhead(page, row, QImage(row.size(), QImage::Format_RGB32));
    }
    EXPECT_LE(cache.Bytes(), cache.Budget());
    EXPECT_GE(cache.Bytes(), cache.Budget() - tileBytes);
    EXPECT_TRUE(cache.Has(page, QPoint(0, 0))); // on screen, never shown again
    EXPECT_TRUE(cache.Has(page, QPoint(1, 0)));
    EXPECT_TRUE(cache.Has(page, QPoint(2, 1)));
    EXPECT_FALSE(cache.Has(page, QPoint(20, 0)));
    EXPECT_FALSE(cache.Has(page, QPoint(3, 1)));
    EXPECT_TRUE(cache.Has(page, QPoint(9, 19)));

    // A view larger than the window allows stays whole; nothing drawn
    // ahead is kept beside it, while a part shown now still is.
    const QRect view(0, 0, tile * 8, tile * 4);
    cache.SetView(page, view, QSize(tile, tile));
    cache.Put(page, view, QImage(view.size(), QImage::Format_RGB32));
    EXPECT_EQ(cache.Count(), 32);
    const QRect ahead(0, tile * 10, tile, tile);
    cache.PutAhead(page, ahead, QImage(ahead.size(), QImage::Format_RGB32));
    EXPECT_FALSE(cache.Has(page, QPoint(0, 10)));
    EXPECT_EQ(cache.Count(), 32);
    cache.Put(page, ahead, QImage(ahead.size(), QImage::Format_RGB32));
    EXPECT_TRUE(cache.Has(page, QPoint(0, 10)));
}

} // namespace
