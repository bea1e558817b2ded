// The print step's half turn of the middle column where the album's folder
// has no room, through the real window: entering and leaving the step leave
// every page as it was, whichever page was open; the page list marks the
// page shown, and one click says at most one box, naming the pages it could
// not turn (a label not written, or a photo the editor could not turn).
#include "albumturnsfixture.h"
#include "appkit/common/messageboxes.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"

#include <cerrno>

namespace {

class AlbumTurnsFullDiskTest : public AlbumTurnsTest
{
};

// The pages open for each try: 1 (left column), 5 and 6 (turned, on labels
// 11 and 8) and 12 (right column).
constexpr int kOpenPages[] = {1, 5, 6, 12};

// The album's folder full when 다음 is clicked: the step is not entered,
// the pages, frames and photos stay as they were, the page open stays open
// and marked, and one box names the label that could not be written.
// A second try once there is room goes and comes back as ever.
TEST_F(AlbumTurnsFullDiskTest, EnteringOnAFullDiskLeavesEveryPageAsItWas)
{
    twelveFramedPages(8);
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const int label = kPageLabels[static_cast<std::size_t>(page - 1)];
        ASSERT_EQ(pages().CurrentLabel, label);
        const Pages before = now();
        keepGrab(w->grab().toImage(), QStringLiteral("turns-enter-before-%1").arg(page));
        QStringList entering, leaving;
        {
            const FullDisk disk(0);
            BoxWatch watch;
            click(w->btnNext);
            entering = texts(watch);
            if (w->pgMain->currentWidget() == w->tbStep4) {
                watch.seen.clear();
                click(w->btnPrev);
                leaving = texts(watch);
            }
        }
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        keepGrab(w->grab().toImage(), QStringLiteral("turns-enter-after-%1").arg(page));
        expectSame(before, now(), label);
        // One box, about the pages: not the temp design the step would
        // have kept for its saves, which reads as if the album were not saved.
        EXPECT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
        EXPECT_EQ(namedPages(entering.value(0)), QList<int>{page}) << entering.value(0).toStdString();
        EXPECT_FALSE(entering.value(0).contains(QStringLiteral("레이블")));
        EXPECT_FALSE(entering.value(0).contains(QStringLiteral("디자인 파일을 저장 하는중")));
        EXPECT_FALSE(entering.value(0).contains(QStringLiteral("임시 디자인")));
        EXPECT_TRUE(leaving.isEmpty()) << leaving.join(u'|').toStdString();

        // With room again the trip turns and puts back every page.
        BoxWatch quiet;
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_TRUE(quiet.seen.isEmpty()) << texts(quiet).join(u'|').toStdString();
        // The way back shows page 1.
        expectSame(before, now(), 1);
    }
}

// The folder full on the way back: every label the print step turned is put
// back as it was before the print step, with no box, and page 1 is shown
// and marked.  A turned label's file that cannot be written over is gone
// (the upright label is held in memory), never left turned.
TEST_F(AlbumTurnsFullDiskTest, LeavingOnAFullDiskPutsBackEveryPage)
{
    twelveFramedPages(8);
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const Pages before = now();
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        QStringList leaving;
        {
            const FullDisk disk(0);
            BoxWatch watch;
            click(w->btnPrev);
            leaving = texts(watch);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_TRUE(leaving.isEmpty()) << leaving.join(u'|').toStdString();
        // Page 1 is shown on the way back, as after every trip.
        const Pages after = now();
        expectSame(before, after, 1, Files::SameOrGone);
    }
}

// The folder fills on the way in: the labels turned and written before the
// large page 6 (label 8) could not be are put back (their files, which held
// them turned and cannot be written over, gone), and so is the surface;
// the box names page 6 alone (with page 6 open, as the page shown that
// could not be stored first).  The photo editor keeps no snapshots here, so
// its files are no larger than the photos and the small pages turn.
TEST_F(AlbumTurnsFullDiskTest, EnteringOnADiskThatFillsHalfWayPutsBackWhatWasTurned)
{
    w->MaxImageUndoLevel = 0;
    twelveFramedPages(6);
    const qint64 limit = labelFileSize(8) / 2;
    for (int label : {1, 2, 5, 11})
        ASSERT_LT(labelFileSize(label) * 2, limit) << label;
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const int label = kPageLabels[static_cast<std::size_t>(page - 1)];
        const Pages before = now();
        QStringList entering;
        {
            const FullDisk disk(limit);
            BoxWatch watch;
            click(w->btnNext);
            entering = texts(watch);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectSame(before, now(), label, Files::SameOrGone);
        EXPECT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
        EXPECT_EQ(namedPages(entering.value(0)), QList<int>{6}) << entering.value(0).toStdString();
    }
}

// Rooms between what the labels take and what the photo editor's files
// take (no file may grow past the limit: every label fits, the editor's
// snapshot of page 6's large photo does not): the entry is refused as one
// that cannot write a label, every page as it was, in one box of the
// album's words naming the pages, the folder and why, the editor saying
// nothing of its own.  Where the room takes the editor's files too, the
// step is entered with every photo of the middle column turned as with
// room, and the way back leaves every page as it was.
TEST_F(AlbumTurnsFullDiskTest, APhotoTheEditorCannotTurnKeepsTheStepFromBeingEntered)
{
    twelveFramedPages(6);
    // With room: the photos turned, and the largest label file either way.
    const Pages before = now();
    qint64 largestLabel = largestLabelFile();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    std::map<int, QList<QByteArray>> turned;
    for (int label : {2, 5, 8, 11}) {
        turned[label] = photosOf(label);
        largestLabel = std::max(largestLabel, labelFileSize(label));
    }
    click(w->btnPrev);
    expectSame(before, now(), 1);
    // The editor's undo snapshot of the 800 x 600 photo: a 24-bit bitmap.
    const qint64 snapshot = 54 + 800 * 600 * 3;
    ASSERT_LT(largestLabel, snapshot);
    const QString why = FileFailureReason(EFBIG);
    for (const qint64 limit :
         {largestLabel + 1, (largestLabel + snapshot) / 2, snapshot - 1, snapshot + 1, 2 * snapshot}) {
        SCOPED_TRACE(limit);
        QStringList entering, leaving;
        bool entered = false;
        {
            const FullDisk disk(static_cast<rlim_t>(limit));
            BoxWatch watch;
            click(w->btnNext);
            entering = texts(watch);
            entered = w->pgMain->currentWidget() == w->tbStep4;
            if (entered) {
                for (int label : {2, 5, 8, 11})
                    EXPECT_EQ(photosOf(label), turned[label]) << label;
                watch.seen.clear();
                click(w->btnPrev);
                leaving = texts(watch);
            }
        }
        EXPECT_EQ(entered, limit > snapshot);
        expectSame(before, now(), 1);
        EXPECT_TRUE(leaving.isEmpty()) << leaving.join(u'|').toStdString();
        if (entered) {
            // At most the word that the print step's saves have no temp
            // design, where the whole album does not fit.
            EXPECT_LE(entering.size(), 1);
            for (const QString &box : entering)
                EXPECT_TRUE(
                    box.startsWith(QStringLiteral("인쇄 단계에서 앨범을 저장할 때 쓰는 임시 디자인을")))
                    << box.toStdString();
            continue;
        }
        ASSERT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
        const QString &box = entering[0];
        EXPECT_TRUE(namedPages(box).contains(6)) << box.toStdString();
        EXPECT_TRUE(
            box.contains(QStringLiteral("인쇄 단계로 넘어가지 않았습니다. 모든 페이지는 그대로 있습니다.")));
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(w->TempDir))) << box.toStdString();
        EXPECT_TRUE(box.endsWith(why)) << box.toStdString();
        for (const char *editorWords : {"파일을 쓰는 중 오류가 발생했습니다", "편집 전의 이미지", "레이블"})
            EXPECT_FALSE(box.contains(QString::fromUtf8(editorWords))) << editorWords;
    }
}

// Room for every label and the editor's files (it keeps no snapshots here)
// but not for the whole album, whose two large photos are more than any
// label holds: the step is entered, and its one box says what did not fit
// is the copy the print step keeps for its saves, never that the album was
// not saved.
TEST_F(AlbumTurnsFullDiskTest, ATempDesignThatDoesNotFitIsSaidForWhatItIs)
{
    w->MaxImageUndoLevel = 0;
    twelveFramedPages({6, 7});
    const Pages before = now();
    qint64 largestLabel = largestLabelFile();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    // The turned labels' files too.
    largestLabel = largestLabelFile(largestLabel);
    click(w->btnPrev);
    QStringList entering;
    {
        const FullDisk disk(static_cast<rlim_t>(largestLabel + 1));
        BoxWatch watch;
        click(w->btnNext);
        entering = texts(watch);
    }
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    ASSERT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
    EXPECT_EQ(entering[0],
              FileMessage(QStringLiteral("인쇄 단계에서 앨범을 저장할 때 쓰는 임시 디자인을 만들지 못해 "
                                         "인쇄 단계에서는 저장할 수 없습니다. 앨범 파일은 그대로 "
                                         "있으며, 이전 단계로 돌아가면 저장할 수 있습니다."),
                          w->TempDir, FileFailureReason(EFBIG)));
    click(w->btnPrev);
    expectSame(before, now(), 1);
}

// Texts the file's code page cannot hold are kept whole beside a label's
// file; they go aside with the upright file of a turned label and come
// back with it, so a trip to the print step leaves the word art whole.
TEST_F(AlbumTurnsFullDiskTest, TextsKeptWholeComeBackWithTheUprightLabel)
{
    fillPages(12, 0);
    openPage(8); // label 2, turned for printing
    ASSERT_EQ(pages().CurrentLabel, 2);
    auto art = std::make_unique<TVLWordArt>(&pages());
    art->SetCaption(QStringLiteral("여름 Sea 😀"));
    pages()
        .AddObject(std::move(art))
        ->SetObjectBounds(pages().Sheet().LeftMM() + 5, pages().Sheet().TopMM() + 5, 40, 20);
    openPage(1);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    openPage(8);
    QStringList captions;
    for (const TVLGraphic *object : pages().Objects())
        if (const auto *wordArt = dynamic_cast<const TVLWordArt *>(object))
            captions << wordArt->Caption();
    EXPECT_EQ(captions, QStringList{QStringLiteral("여름 Sea 😀")});
}

} // namespace
