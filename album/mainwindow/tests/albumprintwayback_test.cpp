// The print step's way back where the working folder, or what lies in it,
// went or changed while the step showed (a cleaner of temporary folders, a
// user tidying up), through the real window: the print step's saves write
// the album whole, 이전 brings every page back as it was at 다음, an edit
// since the last save included, and the folder is made again.
#include "albumturnsfixture.h"
#include "platform/core/savefile.h"

#include <QToolButton>

namespace {

class AlbumWayBackTest : public AlbumTurnsTest
{
protected:
    // The album as saved opened again; then page 2 (label 4) moved and page
    // 1 shown, so page 2 has an edit no file holds.
    void reopenedWithAnEdit()
    {
        ASSERT_TRUE(SaveFileWhole(album, saved));
        openAlbum(album);
        ASSERT_EQ(w->FileName, album);
        openPage(2);
        ASSERT_EQ(pages().CurrentLabel, 4);
        nudgePage();
        ASSERT_TRUE(pages().Modified());
        openPage(1);
    }
    void clickSave()
    {
        auto *save = w->findChild<QToolButton *>(QStringLiteral("tbSave"));
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
        QApplication::processEvents();
    }
};

enum class Loss { Folder, Files, LabelFiles, FolderInALabelsPlace };

// Whatever went from the working folder while step 4 showed, Save there
// writes the album with page 2's edit and the pages upright, and Save As
// the same bytes; 이전 says nothing and brings every page back as at 다음,
// with the folder made again for its owner; a page switch works; Save As
// afterwards writes the album as the print step saved it, and opened again
// every page is as at 다음.
TEST_F(AlbumWayBackTest, WhateverGoesFromTheWorkingFolderThePagesComeBackAndSaveWhole)
{
    const struct
    {
        const char *name;
        Loss loss;
    } cases[] = {
        {"the folder removed", Loss::Folder},
        {"every working file of the folder deleted", Loss::Files},
        {"the label files deleted", Loss::LabelFiles},
        {"a folder in page 7's label file's place", Loss::FolderInALabelsPlace},
    };
    savedAlbum();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reopenedWithAnEdit();
        const Pages atNext = now();
        BoxWatch watch;
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        QDir temp(w->TempDir);
        switch (c.loss) {
        case Loss::Folder:
            ASSERT_TRUE(removeFolder(w->TempDir));
            break;
        case Loss::Files:
            for (const QString &name : temp.entryList({QStringLiteral("*.$$$")}, QDir::Files | QDir::Hidden))
                ASSERT_TRUE(temp.remove(name)) << name.toStdString();
            break;
        case Loss::LabelFiles:
            for (int label = 1; label <= 12; ++label)
                QFile::remove(pages().LabelFileName(label));
            break;
        case Loss::FolderInALabelsPlace:
            ASSERT_TRUE(QFile::remove(pages().LabelFileName(5)));
            ASSERT_TRUE(QDir().mkdir(pages().LabelFileName(5)));
            break;
        }
        clickSave();
        const QByteArray stored = readAll(album);
        const QString named = w->DesignDir + QStringLiteral("여름 인쇄.mfb");
        saveAs(named);
        ASSERT_EQ(w->FileName, named);
        EXPECT_TRUE(readAll(named) == stored);

        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_EQ(texts(watch), QStringList{});
        EXPECT_TRUE(QFileInfo(w->TempDir).isDir());
        expectSame(atNext, now(), 1, Files::Any);
        for (int page = 5; page <= 8; ++page)
            EXPECT_EQ(standIn(cells()[static_cast<std::size_t>(page - 1)]), Stand::Upright)
                << "page " << page;
        openPage(5);
        EXPECT_EQ(pages().CurrentLabel, 11);
        openPage(1);

        const QString copy = w->DesignDir + QStringLiteral("여름 사본.mfb");
        saveAs(copy);
        ASSERT_EQ(w->FileName, copy);
        EXPECT_TRUE(readAll(copy) == stored);
        // What took page 7's file's place goes before the album is opened
        // again, which writes every page's file.
        if (c.loss == Loss::FolderInALabelsPlace)
            ASSERT_TRUE(QDir().rmdir(pages().LabelFileName(5)));
        openAlbum(copy);
        ASSERT_EQ(w->FileName, copy);
        openPage(1);
        expectSame(atNext, now(), 1, Files::Any);
        EXPECT_EQ(texts(watch), QStringList{}) << texts(watch).join(u'|').toStdString();
        ASSERT_TRUE(QFile::remove(named));
        ASSERT_TRUE(QFile::remove(copy));
    }
}

} // namespace
