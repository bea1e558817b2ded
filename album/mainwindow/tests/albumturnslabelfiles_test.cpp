// The print step's half turn of the middle column where the pages' label
// files went away behind the program's back (a cleaner of temporary
// folders), through the real window: a label read back from the album file
// or held by the program comes back upright from the print step, and a page
// whose design is nowhere any more keeps the step from being entered, named
// as a page.
#include "albumturnsfixture.h"
#include "platform/core/savefile.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

class AlbumTurnsLabelFilesTest : public AlbumTurnsTest
{
protected:
    void removeLabelFiles(const QList<int> &labels)
    {
        for (int label : labels)
            ASSERT_TRUE(QFile::remove(pages().LabelFileName(label))) << label;
    }
    // What a trip leaves of the pages where the files went: their objects
    // and cells, with page 1 shown.
    void expectPagesAsBefore(const Pages &before)
    {
        expectSame(before, now(), 1, Files::Any);
        for (int page = 5; page <= 8; ++page)
            EXPECT_EQ(standIn(cells()[static_cast<std::size_t>(page - 1)]), Stand::Upright)
                << "page " << page;
    }
};

// The album saved on the design step, then its label files deleted (all of
// them, or only page 7's on label 5): the way into the print step and back
// says nothing and leaves every page's objects and cell as they were, the
// middle column upright; Save As writes the album as it was saved, and
// opened again, every page is as before.
TEST_F(AlbumTurnsLabelFilesTest, LabelsReadBackFromTheAlbumFileComeBackUpright)
{
    savedAlbum();
    const QList<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct
    {
        const char *name;
        QList<int> labels;
    } cases[] = {{"every label file", all}, {"label 5's file", {5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openAlbum(album);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        openPage(1);
        const Pages before = now();
        std::map<int, QList<QByteArray>> upright;
        for (int label : {2, 5, 8, 11})
            upright[label] = photosOf(label);
        removeLabelFiles(c.labels);
        BoxWatch watch;
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        // The print takes the middle column turned: each label holds its
        // photo turned, not the upright one read back.
        for (int label : {2, 5, 8, 11}) {
            EXPECT_EQ(photosOf(label).size(), 1) << label;
            EXPECT_NE(photosOf(label), upright[label]) << label;
        }
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_EQ(texts(watch), QStringList{});
        expectPagesAsBefore(before);
        EXPECT_FALSE(pages().Modified());

        // Saved elsewhere, the album is what was saved, and reads so.
        const QString copy = w->DesignDir + QStringLiteral("여름 사본.mfb");
        saveAs(copy);
        ASSERT_EQ(w->FileName, copy);
        EXPECT_TRUE(readAll(copy) == saved);
        openAlbum(copy);
        ASSERT_EQ(w->FileName, copy);
        openPage(1);
        expectPagesAsBefore(before);
        EXPECT_EQ(texts(watch), QStringList{});
        ASSERT_TRUE(QFile::remove(copy));
    }
}

// A second trip after the first goes and comes back as well: the labels the
// first trip gave back from memory are kept aside and given back again.
TEST_F(AlbumTurnsLabelFilesTest, ASecondTripPutsBackWhatTheFirstGaveBack)
{
    savedAlbum();
    const Pages before = now();
    removeLabelFiles({2, 5, 8, 11});
    BoxWatch watch;
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectPagesAsBefore(before);
    }
    EXPECT_EQ(texts(watch), QStringList{});
    saveAs(w->DesignDir + QStringLiteral("두 번.mfb"));
    EXPECT_TRUE(readAll(w->DesignDir + QStringLiteral("두 번.mfb")) == saved);
}

// Page 1 emptied, the label files deleted, then the album saved from the
// print step (the save button, then Save As, store the temp design as the
// album's file): the labels read back from the album file are read from the file
// just written, so the way back says nothing and Save As writes the album
// as stored; opened again, page 1 holds its change.
TEST_F(AlbumTurnsLabelFilesTest, APrintStepSaveIsWhereLabelsWhoseFilesWentAreReadFrom)
{
    savedAlbum();
    TVLDesigner *designer = w->DesignStep().vlPgDesigner;
    designer->setFocus();
    // Emptied, so the labels after it move in the file written.
    pages().SelectAll();
    QTest::keyClick(designer, Qt::Key_Delete);
    ASSERT_EQ(pages().ObjectCount(), 0);
    ASSERT_TRUE(pages().Modified());
    removeLabelFiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    BoxWatch watch;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    auto *save = w->findChild<QToolButton *>(QStringLiteral("tbSave"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
    // And Save As from the print step, which names the album anew.
    const QString named = w->DesignDir + QStringLiteral("여름 인쇄.mfb");
    saveAs(named);
    ASSERT_EQ(w->FileName, named);
    ASSERT_TRUE(readAll(named) == readAll(album));
    const QByteArray stored = readAll(album);
    ASSERT_FALSE(stored == saved);
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(texts(watch), QStringList{});
    EXPECT_EQ(pages().LostLabels(), QList<int>{});
    const Pages before = now();

    const QString copy = w->DesignDir + QStringLiteral("여름 사본.mfb");
    saveAs(copy);
    EXPECT_EQ(w->FileName, copy);
    EXPECT_TRUE(readAll(copy) == stored);
    openAlbum(copy);
    openPage(1);
    expectPagesAsBefore(before);
    EXPECT_EQ(texts(watch), QStringList{});
}

// The whole temporary folder removed while the album is open: 다음 makes it
// again for its owner alone and enters the print step with no box, 이전
// comes back with every page as it was, and Save As writes the album as it
// was saved.
TEST_F(AlbumTurnsLabelFilesTest, ATemporaryFolderThatIsGoneIsMadeAgainForThePrintStep)
{
    savedAlbum();
    const Pages before = now();
    ASSERT_TRUE(removeFolder(w->TempDir));
    BoxWatch watch;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_TRUE(QFileInfo(w->TempDir).isDir());
    EXPECT_EQ(QFile::permissions(w->TempDir) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions{});
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(texts(watch), QStringList{});
    expectPagesAsBefore(before);
    const QString copy = env.path(QStringLiteral("elsewhere/여름.mfb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    saveAs(copy);
    EXPECT_EQ(w->FileName, copy);
    EXPECT_TRUE(readAll(copy) == saved);
}

// Page 5's photo moved and page 1 opened (label 11 written anew): the page
// is held by the program, and its file is only a copy.  With that file
// deleted, cut short, holding another page's bytes or flipped bytes, page 5
// shows the move, Save As writes the album byte for byte as it does with the
// files in place, the print step goes and comes back with every page as it
// was, and nothing is said.
TEST_F(AlbumTurnsLabelFilesTest, AnEditedPageWhoseFileWentOrChangedIsSavedWithItsEdit)
{
    savedAlbum();
    const auto movePageFive = [&] {
        openPage(5);
        ASSERT_EQ(pages().CurrentLabel, 11);
        nudgePage();
        ASSERT_TRUE(pages().Modified());
        openPage(1);
    };
    // The move with every file in place.
    movePageFive();
    const Pages moved = now();
    const QString reference = w->DesignDir + QStringLiteral("참조.mfb");
    saveAs(reference);
    ASSERT_EQ(w->FileName, reference);
    const QByteArray edited = readAll(reference);
    ASSERT_FALSE(edited == saved);

    const auto spoil = [&](const QString &how) {
        const QString eleven = pages().LabelFileName(11);
        if (how == u"deleted") {
            ASSERT_TRUE(QFile::remove(eleven));
        } else if (how == u"cut") {
            QFile cut(eleven);
            ASSERT_TRUE(cut.resize(cut.size() / 2));
        } else if (how == u"swapped") {
            ASSERT_TRUE(QFile::remove(eleven));
            ASSERT_TRUE(QFile::copy(pages().LabelFileName(3), eleven));
        } else {
            QByteArray bytes = readAll(eleven);
            for (qsizetype at = bytes.size() / 2; at < bytes.size() / 2 + 48; ++at)
                bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
            ASSERT_TRUE(SaveFileWhole(eleven, bytes));
        }
    };
    for (const QString &how : QStringList{"deleted", "cut", "swapped", "flipped"}) {
        SCOPED_TRACE(how.toStdString());
        openAlbum(album);
        ASSERT_EQ(w->FileName, album);
        movePageFive();
        spoil(how);
        BoxWatch watch;
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectSame(moved, now(), 1, Files::Any);
        spoil(how);
        const QString copy = w->DesignDir + QStringLiteral("사본 %1.mfb").arg(how);
        saveAs(copy);
        ASSERT_EQ(w->FileName, copy);
        EXPECT_TRUE(readAll(copy) == edited);
        EXPECT_EQ(texts(watch), QStringList{});
    }
}

// The album file changed since it was opened, at the same size, in page 5's
// block, and the label files deleted: page 5, unchanged since, was held
// nowhere but there, and is nowhere any more.  다음 keeps the design step,
// with one box naming page 5 and the folder; nothing is turned, no temp
// design is left, and the step is never entered to print a blank cell.
TEST_F(AlbumTurnsLabelFilesTest, APageWhoseDesignIsNowhereKeepsThePrintStepFromBeingEntered)
{
    savedAlbum();
    openAlbum(album);
    openPage(1);
    const qsizetype at = labelBlockAt(saved, 11);
    ASSERT_GT(at, 0);
    QByteArray changed = saved;
    changed[at + 48] = static_cast<char>(changed[at + 48] ^ 0x55);
    ASSERT_TRUE(SaveFileWhole(album, changed));
    const Pages before = now();
    const QStringList tempBefore = QDir(w->TempDir).entryList(QDir::Files | QDir::Hidden);
    removeLabelFiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    BoxWatch watch;
    click(w->btnNext);
    EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    const QStringList said = texts(watch);
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].startsWith(
        QStringLiteral("페이지 5의 디자인을 담은 임시 파일이 없어졌거나 다른 내용으로 바뀌었고")))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("인쇄 단계로 넘어가지 않았습니다.")));
    EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(w->TempDir)));
    EXPECT_FALSE(said[0].contains(QStringLiteral("레이블")));
    // Every other page as it was, page 1 shown; page 5 is nowhere to read.
    const Pages after = now();
    for (int label : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(after.labels.at(label).toStdString(), before.labels.at(label).toStdString());
    }
    EXPECT_EQ(after.shown, 1);
    for (std::size_t cell = 0; cell < 12; ++cell)
        EXPECT_TRUE(after.cells[cell] == before.cells[cell]) << "page " << cell + 1;
    // Nothing written meanwhile but the page shown, which the surface holds.
    QStringList tempAfter = QDir(w->TempDir).entryList(QDir::Files | QDir::Hidden);
    tempAfter.removeAll(QFileInfo(pages().LabelFileName(1)).fileName());
    QStringList expected = tempBefore;
    for (int label = 1; label <= 12; ++label)
        expected.removeAll(QFileInfo(pages().LabelFileName(label)).fileName());
    EXPECT_EQ(tempAfter, expected);
}

} // namespace
