// The album's boxes name the page the user sees, never the label of the page
// sheet it lies on: a page switch and a save refused, through the real
// window, and every text the designers word for the album.
#include "albumturnsfixture.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"

#include <QKeyEvent>
#include <stdexcept>

namespace {

class AlbumPageWordsTest : public AlbumTurnsTest
{
protected:
    // Twelve pages saved as "여름.mfb" and page 1 open; then the album file
    // changed in page 5's block (label 11), at the same size, so that page
    // 5 is held nowhere but in a label file that holds what the album file
    // does not.
    void pageFiveChangedInTheAlbumFile()
    {
        fillPages(12, {});
        album = w->DesignDir + QStringLiteral("여름.mfb");
        saveAs(album);
        ASSERT_EQ(w->FileName, album);
        openPage(1);
        ASSERT_EQ(pages().CurrentLabel, 1);
        QByteArray changed = readAll(album);
        const qsizetype at = labelBlockAt(changed, 11);
        ASSERT_GT(at, 0);
        changed[at + 48] = static_cast<char>(changed[at + 48] ^ 0x55);
        ASSERT_TRUE(SaveFileWhole(album, changed));
    }
    void movePhotoRight()
    {
        nudgePage();
        ASSERT_TRUE(pages().Modified());
    }
    void removeLabelFiles()
    {
        for (int label = 1; label <= 12; ++label)
            QFile::remove(pages().LabelFileName(label));
    }
    static void expectPagesNamed(const QStringList &said, const QString &start, const QString &notDone)
    {
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_TRUE(said[0].contains(start)) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(notDone)) << said[0].toStdString();
        EXPECT_FALSE(said[0].contains(QStringLiteral("레이블"))) << said[0].toStdString();
    }
};

// Page 5 changed in the album file since it was saved, then every label
// file deleted: a click on page 5's cell keeps page 1 on the surface and a
// save (page 1 changed) keeps the album file, each in one box naming page 5.
TEST_F(AlbumPageWordsTest, ASwitchAndASaveRefusedForAPageWhoseDesignIsNowhereNameThePage)
{
    pageFiveChangedInTheAlbumFile();
    const QByteArray saved = readAll(album);
    removeLabelFiles();
    const QString lost =
        QStringLiteral("페이지 5의 디자인을 담은 임시 파일이 없어졌거나 다른 내용으로 바뀌었고");
    {
        BoxWatch watch;
        openPage(5);
        EXPECT_EQ(pages().CurrentLabel, 1);
        expectPagesNamed(texts(watch), lost, QStringLiteral("그 페이지로 옮기지 않았습니다."));
    }
    movePhotoRight();
    {
        BoxWatch watch;
        w->Action(QStringLiteral("FileSaveCmd"))->trigger();
        QApplication::processEvents();
        expectPagesNamed(texts(watch), lost, QStringLiteral("디자인을 저장하지 않았습니다."));
        EXPECT_TRUE(readAll(album) == saved);
    }
}

// The page on the surface cannot go to its file (a full disk): a click on
// another page's cell keeps it, and the box says pages, not labels.
TEST_F(AlbumPageWordsTest, ASwitchRefusedForAPageThatCannotBeStoredSaysPages)
{
    fillPages(12, {});
    openPage(5);
    movePhotoRight();
    BoxWatch watch;
    {
        const FullDisk disk(static_cast<rlim_t>(labelFileSize(11) / 2));
        openPage(6);
    }
    EXPECT_EQ(pages().CurrentLabel, 11);
    expectPagesNamed(texts(watch), QStringLiteral("페이지 디자인을 임시 파일에 저장하지 못해"),
                     QStringLiteral("다른 페이지로 옮기지 않았습니다."));
}

// What the window's designers say of their labels: the page designer's
// labels as the pages they hold, in page order, the cover designer's as the
// cover; a label that did not read is said so too.
TEST_F(AlbumPageWordsTest, TheDesignersNameTheirLabelsAsTheAlbumDoes)
{
    TVLDesignerModel &cover = w->DesignStep().vlCvDesigner->Model();
    const struct
    {
        TVLDesignerModel *designer;
        QList<int> labels;
        const char *names;
    } cases[] = {
        {&pages(), {11}, "페이지 5"},
        {&pages(), {0, 2, 11}, "페이지 5, 8, 공통 개체"},
        {&pages(), {1, 4, 7, 10, 11, 8, 5, 2, 3, 6, 9, 12}, "페이지 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"},
        {&cover, {1}, "표지"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.designer->LabelNames(c.labels), QString::fromUtf8(c.names));
    const std::runtime_error fault("cut short");
    EXPECT_EQ(pages().UnreadLabelText(11, fault), QStringLiteral("페이지 5의 디자인을 읽지 못했습니다."));
    EXPECT_EQ(cover.UnreadLabelText(1, fault), QStringLiteral("표지의 디자인을 읽지 못했습니다."));
}

} // namespace
