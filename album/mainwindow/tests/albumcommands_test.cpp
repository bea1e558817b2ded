// The album's file commands through the real window: New, Open, Close,
// Save, Save As, the print step's temp design and the recent lists, with
// scripted questions and file dialogs.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/selecttask.h"
#include "albumwindowfixture.h"
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/wordart.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"
#include "platform/core/tests/mountedfolder.h"
#include "platform/core/tests/nonregularfiles.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontComboBox>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");
const QString kSaveError = QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.");
const QString kNotAlbum = QStringLiteral("앨범 디자인 파일이 아닙니다.");
const QString kNoTempDesign = QStringLiteral("인쇄 단계의 임시 디자인이 없습니다.");
const QString kNotWritten = QStringLiteral("디자인을 기록하지 못했습니다.");
const QString kOpenRefused = QStringLiteral("디자인 파일을 열 수 없습니다.");

class AlbumCommandsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumCommandsTest()
    {
        DialogKit::setModalRunner([this](QDialog &d) {
            modals.append(d.objectName());
            return onModal ? onModal(d) : int(QDialog::Rejected);
        });
        SetFileDialogRunner(
            [this](QWidget *, const QString &, const QString &start, const QString &, bool save) {
                ++fileDialogs;
                dialogStarts.append(start);
                if (save)
                    return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
                return openName;
            });
    }
    ~AlbumCommandsTest() override { SetFileDialogRunner(nullptr); }
    // A named album on the design step: objects on both designers, frames
    // on pages 1 and 12 and on label 11 (page 5), unsaved.
    void designAlbum(TfrmMain &w, const QString &name = QStringLiteral("여름.mfb"))
    {
        w.FileName = w.DesignDir + name;
        w.pgMain->setCurrentWidget(w.tbStep3);
        fillAlbum(w.DesignStep().vlPgDesigner->Model(), w.DesignStep().vlCvDesigner->Model());
        QStringList frames(12, QString());
        frames[0] = QStringLiteral("rose_.wmf");
        frames[4] = QStringLiteral("shell_.wmf");
        frames[11] = QStringLiteral("leaf_.wmf");
        ASSERT_TRUE(WriteFrameEntries(w.AlbumDir, frames));
        // As naming an album through its commands does.
        w.UpdateActions();
    }
    QStringList frameEntries(const TfrmMain &w) const
    {
        const IniFile ini(w.AlbumDir + kWorkingIniName);
        QStringList values;
        for (int label = 1; label <= 12; ++label)
            values.append(ini.readString(QStringLiteral("Frame"), QString::number(label)));
        return values;
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A tool button of the main tool bar, clicked.
    static void tool(TfrmMain &w, const char *name)
    {
        auto *b = w.findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // An entry of the File menu, clicked in the open menu.
    static void fileMenu(TfrmMain &w, const char *action)
    {
        auto *menu = w.findChild<QMenu *>(QStringLiteral("mmFile"));
        QAction *entry = w.Action(QLatin1String(action));
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QApplication::processEvents();
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts.prompter().calls())
            out.append(call.text);
        return out;
    }

    ScriptedPrompterGuard prompts;
    QStringList modals;
    std::function<int(QDialog &)> onModal;
    QStringList saveNames, dialogStarts;
    QString openName;
    int fileDialogs = 0;
};

TEST_F(AlbumCommandsTest, SaveCloseOpenSaveKeepsTheBytesAndTheFrames)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString album = w.DesignDir + QStringLiteral("여름.mfb");
    const QStringList frames = frameEntries(w);

    tool(w, "tbSave");
    const QByteArray saved = readAll(album);
    ASSERT_NE(saved, "<missing>");
    EXPECT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());
    EXPECT_FALSE(w.DesignStep().vlCvDesigner->Model().Modified());
    EXPECT_EQ(fileDialogs, 0);

    // Nothing unsaved: Close asks nothing, forgets the frames and brings
    // back the start window.
    modals.clear();
    fileMenu(w, "FileCloseCmd");
    QApplication::processEvents();
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep1);
    EXPECT_TRUE(w.FileName.isEmpty());
    EXPECT_EQ(frameEntries(w), QStringList(12, QString()));
    EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});

    openName = album;
    tool(w, "tbOpen");
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro [여름.mfb]"));
    EXPECT_EQ(frameEntries(w), frames);
    EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);
    EXPECT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());
    EXPECT_TRUE(prompts->calls().isEmpty());
    // The font box names the design step's face, installed or not.
    EXPECT_EQ(w.DesignStep().CBFontName->currentText(), QStringLiteral("바탕"));
    EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-opened")));

    saveNames = {env.docs() + QStringLiteral("사본.mfb")};
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(readAll(env.docs() + QStringLiteral("사본.mfb")), saved);
    EXPECT_EQ(w.FileName, env.docs() + QStringLiteral("사본.mfb"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro [사본.mfb]"));
    EXPECT_EQ(readAll(album), saved);
}

TEST_F(AlbumCommandsTest, ThePrintStepStoresThePagesAsTheyWereBeforeTheirTurn)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    TVLDesignerModel &page = w.DesignStep().vlPgDesigner->Model();
    const QString album = w.DesignDir + QStringLiteral("여름.mfb");

    // Entering the print step: the temp design first, then the pages are
    // turned for printing (here: a shape that the turn would move).
    w.SaveTempDesign();
    ASSERT_FALSE(w.TempDesignFile.isEmpty());
    EXPECT_TRUE(w.TempDesignFile.endsWith(QStringLiteral(".$$$")));
    EXPECT_TRUE(QFileInfo(w.TempDesignFile).isFile());
    EXPECT_TRUE(page.Modified()); // not saved by it: closing must still ask
    w.pgMain->setCurrentWidget(w.tbStep4);
    ASSERT_TRUE(page.SwitchToLabel(2));
    TVLGraphic *turned = page.AddObject(std::make_unique<TVLRect>(&page));
    turned->SetObjectBounds(page.Sheet().LeftMM() + 30, page.Sheet().TopMM() + 30, 9, 9);
    page.SetModified(true);

    tool(w, "tbSave");
    const QByteArray inPrintStep = readAll(album);
    EXPECT_EQ(inPrintStep, readAll(w.TempDesignFile));
    EXPECT_TRUE(QFileInfo(w.TempDesignFile).isFile()); // kept for the next save
    EXPECT_FALSE(page.Modified());
    EXPECT_EQ(w.MRUDesign->Strings(), QStringList{album});

    // Save As in the print step stores the same pages.
    saveNames = {env.docs() + QStringLiteral("인쇄.mfb")};
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(readAll(env.docs() + QStringLiteral("인쇄.mfb")), inPrintStep);

    // Back on the design step, the turn undone: a save stores the same.
    page.SelectObject(turned);
    page.DeleteSelection();
    ASSERT_TRUE(page.SwitchToLabel(1));
    QFile::remove(w.TempDesignFile);
    w.pgMain->setCurrentWidget(w.tbStep3);
    w.FileName = album;
    page.SetModified(true);
    tool(w, "tbSave");
    EXPECT_EQ(readAll(album), inPrintStep);
}

TEST_F(AlbumCommandsTest, ANewAlbumSavedInThePrintStepAsksForANameAndClosingStillAsks)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w, QStringLiteral("새 디자인.mfb"));
    w.SaveTempDesign();
    w.pgMain->setCurrentWidget(w.tbStep4);

    // The temp design did not save the album.
    prompts->enqueue(Prompter::Answer::Cancel);
    fileMenu(w, "FileCloseCmd");
    EXPECT_EQ(texts(), QStringList{kQuestion});
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep4);

    // A name without the album's extension gets it.
    saveNames = {env.docs() + QStringLiteral("바다")};
    tool(w, "tbSave");
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(w.FileName, env.docs() + QStringLiteral("바다.mfb"));
    EXPECT_EQ(readAll(w.FileName), readAll(w.TempDesignFile));
    EXPECT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());

    // The temp design's file taken by a cleaner of the working folder: the
    // print step stores the pages all the same, from the copy it holds.
    const QByteArray temp = readAll(w.TempDesignFile);
    QFile::remove(w.TempDesignFile);
    prompts->clear();
    w.DesignStep().vlPgDesigner->Model().SetModified(true);
    tool(w, "tbSave");
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(readAll(w.FileName), temp);
    EXPECT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());
    saveNames = {env.docs() + QStringLiteral("물결.mfb")};
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(fileDialogs, 2);
    EXPECT_EQ(w.FileName, env.docs() + QStringLiteral("물결.mfb"));
    EXPECT_EQ(readAll(w.FileName), temp);

    // Without a temp design at all (the disk had no room for it on the way
    // in) the print step cannot store the pages: said.
    {
        const FullDisk disk(0);
        w.SaveTempDesign();
    }
    prompts->clear();
    w.DesignStep().vlPgDesigner->Model().SetModified(true);
    tool(w, "tbSave");
    const QString noTemp = FileMessage(kSaveError, w.FileName, kNoTempDesign);
    EXPECT_EQ(texts(), QStringList{noTemp});
    EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
    // Save As says so before asking for a name.
    const QString named = w.FileName;
    saveNames = {env.docs() + QStringLiteral("파도.mfb")};
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(texts(), (QStringList{noTemp, noTemp}));
    EXPECT_EQ(fileDialogs, 2);
    EXPECT_EQ(w.FileName, named);
    EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
}

TEST_F(AlbumCommandsTest, AFailedSaveKeepsTheOldFileAndTheUnsavedWork)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    tool(w, "tbSave");
    const QByteArray saved = readAll(w.FileName);

    TVLDesignerModel &cover = w.DesignStep().vlCvDesigner->Model();
    cover.AddObject(std::make_unique<TVLRect>(&cover));
    cover.SetModified(true);
    // The cover's label file cannot be written: its part fails, and the
    // message names the designer's folder and why.
    cover.TempDir = env.path(QStringLiteral("gone/"));
    tool(w, "tbSave");
    const QString why =
        kNotWritten + u'\n' + QDir::toNativeSeparators(cover.TempDir) + u'\n' + FileFailureReason(ENOENT);
    const QString notWritten = FileMessage(kSaveError, w.FileName, why);
    EXPECT_EQ(texts(), QStringList{notWritten});
    EXPECT_EQ(readAll(w.FileName), saved);
    EXPECT_TRUE(cover.Modified());
    EXPECT_TRUE(w.Action(QStringLiteral("FileSaveCmd"))->isEnabled());

    // Save As fails the same way and keeps the album's name.
    saveNames = {env.docs() + QStringLiteral("새 이름.mfb")};
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(
        texts(),
        (QStringList{notWritten, FileMessage(kSaveError, env.docs() + QStringLiteral("새 이름.mfb"), why)}));
    EXPECT_FALSE(QFile::exists(env.docs() + QStringLiteral("새 이름.mfb")));
    EXPECT_EQ(w.FileName, w.DesignDir + QStringLiteral("여름.mfb"));

    // Yes in Close's question with the save failing: the album stays.
    prompts->clear();
    prompts->enqueue(Prompter::Answer::Yes);
    fileMenu(w, "FileCloseCmd");
    EXPECT_EQ(texts(), (QStringList{kQuestion, notWritten}));
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_EQ(cover.ObjectCount(), 2);
    EXPECT_FALSE(w.FileName.isEmpty());
}

TEST_F(AlbumCommandsTest, OpenAsksOnceAboutUnsavedWorkFromTheMenuAndTheToolBar)
{
    const struct
    {
        const char *way;
        bool menu;
        Prompter::Answer answer;
        bool written; // the unsaved album written before it goes
    } cases[] = {
        {"menu, no", true, Prompter::Answer::No, false},
        {"menu, yes", true, Prompter::Answer::Yes, true},
        {"tool bar, no", false, Prompter::Answer::No, false},
        {"tool bar, yes", false, Prompter::Answer::Yes, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        auto forms = start();
        TfrmMain &w = *forms->main;
        designAlbum(w, QStringLiteral("다른 앨범.mfb"));
        const QString other = w.FileName;
        tool(w, "tbSave");
        ASSERT_TRUE(QFile::exists(other));
        designAlbum(w);
        const QString album = w.FileName;
        QFile::remove(album);
        prompts->clear();
        prompts->enqueue(c.answer);
        openName = other;
        if (c.menu)
            fileMenu(w, "FileOpenCmd");
        else
            tool(w, "tbOpen");
        EXPECT_EQ(texts(), QStringList{kQuestion});
        EXPECT_EQ(w.FileName, other);
        EXPECT_EQ(QFile::exists(album), c.written);
    }
}

TEST_F(AlbumCommandsTest, TextsTheFileCannotHoldAreNamedBeforeSavingAndNoKeepsTheAlbumUnsaved)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString album = w.FileName;
    TVLDesignerModel &page = w.DesignStep().vlPgDesigner->Model();
    TVLDesignerModel &cover = w.DesignStep().vlCvDesigner->Model();
    // Word art on label 5 (the album's page 7), left for label 1; a label
    // on the cover.
    ASSERT_TRUE(page.SwitchToLabel(5));
    auto art = std::make_unique<TVLWordArt>(&page);
    art->SetCaption(QStringLiteral("여름 Sea 😀"));
    page.AddObject(std::move(art))
        ->SetObjectBounds(page.Sheet().LeftMM() + 5, page.Sheet().TopMM() + 50, 60, 30);
    ASSERT_TRUE(page.SwitchToLabel(1));
    auto label = std::make_unique<TVLLabel>(&cover);
    label->SetCaption(QStringLiteral("Crème"));
    cover.AddObject(std::move(label))
        ->SetObjectBounds(cover.Sheet().LeftMM() + 5, cover.Sheet().TopMM() + 5, 40, 9);
    page.SetModified(true);

    // 아니요, from Save and from Save As: nothing written, the album unsaved.
    prompts->enqueue(Prompter::Answer::No);
    tool(w, "tbSave");
    saveNames = {w.DesignDir + QStringLiteral("사본.mfb")};
    prompts->enqueue(Prompter::Answer::No);
    fileMenu(w, "FileSaveAsCmd");
    ASSERT_EQ(prompts->calls().size(), 2);
    for (const auto &call : prompts->calls()) {
        EXPECT_EQ(call.buttons, Prompter::Buttons::YesNo);
        EXPECT_TRUE(call.text.contains(QStringLiteral("페이지 7, 워드아트: \"여름 Sea 😀\"")))
            << call.text.toStdString();
        EXPECT_TRUE(call.text.contains(QStringLiteral("표지, ")) &&
                    call.text.contains(QStringLiteral("Crème")));
        EXPECT_TRUE(call.text.contains(QStringLiteral("'?'")));
    }
    EXPECT_FALSE(QFile::exists(album));
    EXPECT_FALSE(QFile::exists(w.DesignDir + QStringLiteral("사본.mfb")));
    EXPECT_EQ(w.FileName, album);
    EXPECT_TRUE(page.Modified());

    // 예: written, each lost character a "?", and no other question.
    prompts->clear();
    tool(w, "tbSave");
    EXPECT_EQ(prompts->calls().size(), 1);
    ASSERT_TRUE(QFile::exists(album));
    EXPECT_FALSE(page.Modified());

    // In the print step the temp design made on entering it is stored:
    // asked the same way, 아니요 writes nothing.
    page.SetModified(true);
    w.SaveTempDesign();
    w.pgMain->setCurrentWidget(w.tbStep4);
    w.UpdateActions(); // as entering the step does
    QFile::remove(album);
    prompts->clear();
    prompts->enqueue(Prompter::Answer::No);
    tool(w, "tbSave");
    EXPECT_EQ(prompts->calls().size(), 1);
    EXPECT_FALSE(QFile::exists(album));
    EXPECT_TRUE(page.Modified());
    prompts->clear();
    tool(w, "tbSave");
    EXPECT_EQ(prompts->calls().size(), 1);
    ASSERT_TRUE(QFile::exists(album));
    EXPECT_FALSE(page.Modified());
    auto again = start();
    openName = album;
    tool(*again->main, "tbOpen");
    TVLDesignerModel &read = again->main->DesignStep().vlPgDesigner->Model();
    ASSERT_TRUE(read.SwitchToLabel(5));
    QStringList captions;
    for (const TVLGraphic *object : read.Objects())
        if (const auto *text = dynamic_cast<const TVLWordArt *>(object))
            captions.append(text->Caption());
    EXPECT_EQ(captions, QStringList{QStringLiteral("여름 Sea ?")});
}

TEST_F(AlbumCommandsTest, QuestionsAnsweredCancelOrNoKeepTheAlbum)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString album = w.FileName;
    const QString other = env.docs() + QStringLiteral("다른 앨범.mfb");
    writeAll(other, "another album");

    // Open: Cancel in Close's question opens nothing.
    openName = other;
    prompts->enqueue(Prompter::Answer::Cancel);
    tool(w, "tbOpen");
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);
    EXPECT_TRUE(w.DesignStep().vlCvDesigner->Model().Modified());

    // New: Cancel stops it too.
    prompts->enqueue(Prompter::Answer::Cancel);
    tool(w, "tbNew");
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);

    // Save As onto an existing file: No shows the dialog again, Yes replaces.
    writeAll(other, "older album");
    saveNames = {other, other};
    prompts->enqueue(Prompter::Answer::No);
    prompts->enqueue(Prompter::Answer::Yes);
    fileMenu(w, "FileSaveAsCmd");
    EXPECT_EQ(fileDialogs, 3);
    EXPECT_EQ(texts().mid(2),
              (QStringList{QStringLiteral("'다른 앨범.mfb' 파일이 이미 존재합니다. 덮어쓰시겠습니까?"),
                           QStringLiteral("'다른 앨범.mfb' 파일이 이미 존재합니다. 덮어쓰시겠습니까?")}));
    EXPECT_NE(readAll(other), "older album");
    EXPECT_EQ(w.FileName, other);

    // A new album: Yes in New's question asks for a name; cancelling it
    // keeps the album unnamed on its step.
    w.FileName = w.DesignDir + QStringLiteral("새 디자인.mfb");
    w.DesignStep().vlPgDesigner->Model().SetModified(true);
    prompts->enqueue(Prompter::Answer::Yes);
    tool(w, "tbNew");
    EXPECT_EQ(w.FileName, w.DesignDir + QStringLiteral("새 디자인.mfb"));
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
}

TEST_F(AlbumCommandsTest, AFileThatIsNoAlbumIsRefusedUntouchedFromTheStartWindow)
{
    // A photo-sheet design named like an album, damaged albums and another
    // file kind.
    TVLDesignerModel photo;
    ASSERT_EQ(photo.SetSheetInfo(albumPageSheet()), SheetInfoFault::None);
    photo.LayoutMode = 1;
    photo.AddObject(std::make_unique<TVLRect>(&photo));
    QByteArray pelorin;
    {
        DesignerPart part(photo);
        pelorin =
            DesignFile::BuildContainer(DesignFile::kPhotoFormat, {&part}, QStringLiteral("1.0.0.0"), nullptr);
    }
    QByteArray good;
    {
        auto maker = start();
        designAlbum(*maker->main, QStringLiteral("좋은.mfb"));
        tool(*maker->main, "tbSave");
        good = readAll(maker->main->FileName);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"photo.mfb", pelorin, kNotAlbum},
        {"count3.mfb", QByteArray(good).replace(61, 4, QByteArray("\x03\0\0\0", 4)), kNotAlbum},
        {"short.mfb", good.left(good.size() / 2), QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.")},
        {"text.mfb", "plain text", QStringLiteral("Velmora 디자인 파일이 아닙니다.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openName = env.docs() + QLatin1String(c.name);
        writeAll(openName, c.bytes);
        prompts->clear();
        int shown = 0;
        onModal = [&](QDialog &d) {
            if (auto *task = qobject_cast<TfrmSelectTask *>(&d)) {
                ++shown;
                click(task->btnOpen);
                QApplication::processEvents();
            }
            return int(QDialog::Rejected);
        };
        auto forms = start();
        QApplication::processEvents();
        TfrmMain &w = *forms->main;
        EXPECT_EQ(texts(), QStringList{FileMessage(c.message, openName)});
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep1);
        EXPECT_TRUE(w.FileName.isEmpty());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro"));
        EXPECT_EQ(readAll(openName), c.bytes);
        EXPECT_TRUE(w.MRUDesign->Strings().isEmpty());
    }
}

TEST_F(AlbumCommandsTest, AnOpenAlbumStaysWhenTheChosenFileIsNoAlbumName)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString album = w.FileName;
    openName = env.docs() + QStringLiteral("design.dgi");
    writeAll(openName, "a photo-sheet design");
    tool(w, "tbOpen");
    EXPECT_EQ(texts(), QStringList{FileMessage(kNotAlbum, openName)});
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);
    EXPECT_EQ(readAll(openName), "a photo-sheet design");
}

// A FIFO, a folder or a socket chosen under an album's name: refused at
// once (nothing waits for a writer), said once for what it is, and the open
// album stays.
TEST_F(AlbumCommandsTest, AFifoFolderOrSocketChosenToOpenIsSaidForWhatItIs)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString album = w.FileName;
    NotFiles notFiles(env.docs(), QStringLiteral("mfb"));
    ASSERT_TRUE(notFiles.made());
    TVLDesignerModel &cover = w.DesignStep().vlCvDesigner->Model();
    const int objects = cover.ObjectCount();
    // Through 열기, and as an entry of the recent albums' menu.
    const auto recentEntry = [&](const QString &name) -> QAction * {
        auto *menu = w.findChild<QMenu *>(QStringLiteral("pmRecentMfb"));
        if (!menu)
            return nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text().endsWith(QFileInfo(name).fileName()))
                return entry;
        return nullptr;
    };
    for (const bool recent : {false, true}) {
        for (const NotFiles::Case &c : notFiles.cases()) {
            SCOPED_TRACE(recent ? "recent" : "open");
            SCOPED_TRACE(c.what.toStdString());
            prompts->clear();
            if (recent) {
                w.MRUDesign->Add(c.name);
                QAction *entry = recentEntry(c.name);
                ASSERT_NE(entry, nullptr);
                entry->trigger();
            } else {
                openName = c.name;
                tool(w, "tbOpen");
            }
            QApplication::processEvents();
            EXPECT_EQ(texts(), QStringList{FileMessage(kOpenRefused, c.name, c.what)});
            EXPECT_EQ(w.FileName, album);
            EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
            EXPECT_EQ(cover.ObjectCount(), objects);
            EXPECT_TRUE(cover.Modified());
        }
    }
    EXPECT_FALSE(notFiles.waited());
}

TEST_F(AlbumCommandsTest, TheRecentListKeepsNineAlbumsAcrossStarts)
{
    QStringList expected;
    {
        auto forms = start();
        TfrmMain &w = *forms->main;
        designAlbum(w);
        for (int i = 0; i < 10; ++i) {
            const QString name = env.docs() + QStringLiteral("앨범%1").arg(i) +
                                 (i == 3 ? QStringLiteral(".dgi") : QStringLiteral(".mfb"));
            saveNames = {name};
            fileMenu(w, "FileSaveAsCmd");
            expected.prepend(i == 3 ? name + QStringLiteral(".mfb") : name);
        }
        expected.removeLast();
        EXPECT_TRUE(QFile::exists(env.docs() + QStringLiteral("앨범3.dgi.mfb")));
        EXPECT_FALSE(QFile::exists(env.docs() + QStringLiteral("앨범3.dgi")));
        EXPECT_EQ(w.MRUDesign->Strings(), expected);
        EXPECT_EQ(w.MRUDesign2->Strings(), expected);
        EXPECT_EQ(w.mm3->actions().size(), 9);
        EXPECT_EQ(w.pmRecentMfb->actions().size(), 9);
        EXPECT_TRUE(w.pmRecentMfb->actions()[0]->text().endsWith(QStringLiteral("앨범9.mfb")));
    }
    auto files = SettingsStore::open(kAlbumSettingsKey + QStringLiteral("\\DesignFiles"), false);
    ASSERT_TRUE(files);
    for (int i = 1; i <= 9; ++i) {
        const QString stored = files->readString(QString::number(i));
        EXPECT_EQ(stored, expected[i - 1]);
        EXPECT_FALSE(stored.endsWith(QStringLiteral(".dgi")));
    }
    auto again = start();
    EXPECT_EQ(again->main->MRUDesign2->Strings(), expected);
}

TEST_F(AlbumCommandsTest, TheDirectSwitchOpensTheNamedAlbumOnTheDesignStep)
{
    QString album;
    QStringList frames;
    {
        auto maker = start();
        designAlbum(*maker->main);
        frames = frameEntries(*maker->main);
        tool(*maker->main, "tbSave");
        album = maker->main->FileName;
    }
    for (const char *direct : {"album", "design.dgi"}) {
        SCOPED_TRACE(direct);
        const bool isAlbum = QByteArray(direct) == "album";
        const QString name = isAlbum ? album : env.docs() + QLatin1String(direct);
        if (!isAlbum)
            writeAll(name, "a photo-sheet design");
        SettingsStore::open(kAlbumSettingsKey, true)->writeString(QStringLiteral("DirectFileName"), name);
        modals.clear();
        prompts->clear();
        auto forms = start({QStringLiteral("/mj")});
        TfrmMain &w = *forms->main;
        EXPECT_EQ(fileDialogs, 0);
        if (isAlbum) {
            EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro [여름.mfb]"));
            EXPECT_EQ(frameEntries(w), frames);
            EXPECT_TRUE(modals.isEmpty());
            EXPECT_TRUE(prompts->calls().isEmpty());
        } else {
            // Taken for an album, the design would be overwritten by a save.
            EXPECT_EQ(texts(), QStringList{FileMessage(kNotAlbum, name)});
            EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep1);
            EXPECT_TRUE(w.FileName.isEmpty());
            EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});
            EXPECT_EQ(readAll(name), "a photo-sheet design");
        }
    }
}

} // namespace

namespace {

// Rectangles added to a designer's current label, as unsaved work.
void addRects(TVLDesignerModel &designer, int count)
{
    for (int i = 0; i < count; ++i)
        designer.AddObject(std::make_unique<TVLRect>(&designer))
            ->SetObjectBounds(designer.Sheet().LeftMM() + 1 + i % 10, designer.Sheet().TopMM() + 1 + i / 10,
                              5, 3);
    designer.SetModified(true);
}

} // namespace

// A full disk: every save of the album, on the design step and in the print
// step, keeps the file it would replace whole, leaves nothing beside it and
// says which file and why; the work stays unsaved under the album's name.
TEST_F(AlbumCommandsTest, AFullDiskKeepsTheEarlierAlbumAndSaysWhichFileAndWhy)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    tool(w, "tbSave");
    const QString album = w.FileName;
    const QByteArray earlier = readAll(album);
    const QString other = w.DesignDir + QStringLiteral("다른 앨범.mfb");
    ASSERT_TRUE(writeAll(other, earlier));
    // A shape on each of three more pages: each label's own file stays
    // smaller than the earlier album, the album grows past it.
    TVLDesignerModel &page = w.DesignStep().vlPgDesigner->Model();
    for (int label : {2, 3, 4}) {
        ASSERT_TRUE(page.SwitchToLabel(label));
        addRects(page, 1);
    }
    w.UpdateActions();
    // The print step's temp design holds the same work.
    w.SaveTempDesign();
    ASSERT_TRUE(QFileInfo(w.TempDesignFile).isFile());
    const QStringList before = QDir(w.DesignDir).entryList(QDir::Files | QDir::Hidden);

    const struct
    {
        const char *way;
        bool printStep;
        bool saveAs;
        const QString &target;
    } cases[] = {
        {"Save", false, false, album},
        {"Save As", false, true, other},
        {"print step, Save", true, false, album},
        {"print step, Save As", true, true, other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        w.pgMain->setCurrentWidget(c.printStep ? w.tbStep4 : w.tbStep3);
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes); // Save As: overwrite
        saveNames = {c.target};
        w.UpdateActions();
        ASSERT_TRUE(w.Action(QStringLiteral("FileSaveCmd"))->isEnabled());
        {
            FullDisk disk(earlier.size() + 16);
            if (c.saveAs)
                fileMenu(w, "FileSaveAsCmd");
            else
                tool(w, "tbSave");
        }
        EXPECT_EQ(readAll(c.target), earlier);
        EXPECT_EQ(QDir(w.DesignDir).entryList(QDir::Files | QDir::Hidden), before);
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_EQ(texts().last(), FileMessage(kSaveError, c.target, FileFailureReason(EFBIG)));
        EXPECT_TRUE(page.Modified());
        EXPECT_EQ(w.FileName, album);
    }
    // With room again the save goes through.
    w.pgMain->setCurrentWidget(w.tbStep3);
    tool(w, "tbSave");
    EXPECT_GT(readAll(album).size(), earlier.size());
    EXPECT_FALSE(page.Modified());
}

// Saving into a folder that does not take the file (a folder of the
// album's name, a read-only folder): the Korean reason, in its words, under
// the file's name.  A folder of the album's name needs nothing of the
// system, so that case runs as any user; a read-only folder needs a mount,
// which needs root.
namespace {

struct FolderInTheWayTest : AlbumCommandsTest
{
    // Save As onto target, each refused with words; the album keeps its
    // name and its unsaved work.
    void expectRefused(TfrmMain &w, const QString &target, const char *words)
    {
        SCOPED_TRACE(target.toStdString());
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes); // the folder exists: overwrite
        saveNames = {target};
        fileMenu(w, "FileSaveAsCmd");
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_EQ(texts().last(), FileMessage(kSaveError, target, QString::fromUtf8(words)));
        EXPECT_EQ(w.FileName, w.DesignDir + QStringLiteral("여름.mfb"));
        EXPECT_TRUE(w.DesignStep().vlCvDesigner->Model().Modified());
    }
};

} // namespace

TEST_F(FolderInTheWayTest, AFolderOfTheAlbumsNameIsNamedWithTheReason)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString folder = w.DesignDir + QStringLiteral("폴더.mfb");
    ASSERT_TRUE(QDir().mkpath(folder));
    expectRefused(w, folder, "같은 이름의 폴더가 있습니다.");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FolderInTheWayTest, AReadOnlyFolderIsNamedWithTheReason)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    const QString readOnly = w.DesignDir + QStringLiteral("읽기 전용");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const MountedFolder mount(readOnly, MountedFolder::As::ReadOnly);
    if (!mount.mounted())
        GTEST_SKIP() << "a read-only folder needs a mount, which needs root";
    expectRefused(w, readOnly + QStringLiteral("/가을.mfb"), "읽기 전용 디스크입니다.");
    EXPECT_TRUE(QDir(readOnly).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// An album that cannot be read, opened while another is open (saved or
// with unsaved work): said with its name, and the open album stays with its
// name, title, step and work; saved afterwards it writes what it would have.
TEST_F(AlbumCommandsTest, AnAlbumThatCannotBeReadLeavesTheOpenOneAsItWas)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    designAlbum(w);
    tool(w, "tbSave");
    const QString album = w.FileName;
    const QByteArray good = readAll(album);
    // Whole header and index around parts cut in half: only reading the
    // parts finds the damage.
    const QByteArray index = good.right(256).trimmed();
    const QList<QByteArray> entries = index.split('/');
    const qint64 pageAt = entries[0].split(',')[0].toLongLong();
    const qint64 pageLength = entries[0].split(',')[1].toLongLong();
    const qint64 half = pageLength / 2;
    const QByteArray cutParts = good.left(pageAt + half) +
                                good.mid(pageAt + pageLength, good.size() - 260 - pageAt - pageLength) +
                                QByteArray::fromHex("00010000") +
                                (QByteArray::number(pageAt) + ',' + QByteArray::number(half) + '/' +
                                 QByteArray::number(pageAt + half) + ',' + entries[1].split(',')[1] + '/')
                                    .leftJustified(256, ' ');
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } files[] = {
        {"parts cut.mfb", cutParts, QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.")},
        {"head cut.mfb", good.left(80), QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.")},
        {"not a design.mfb", "a photo, not an album", QStringLiteral("Velmora 디자인 파일이 아닙니다.")},
    };
    TVLDesignerModel &cover = w.DesignStep().vlCvDesigner->Model();
    for (const bool modified : {false, true}) {
        if (modified)
            addRects(cover, 2);
        const QString title = w.windowTitle();
        const int objects = cover.ObjectCount();
        for (const auto &f : files) {
            SCOPED_TRACE(f.name);
            openName = w.DesignDir + QString::fromUtf8(f.name);
            ASSERT_TRUE(writeAll(openName, f.bytes));
            prompts->clear();
            modals.clear();
            tool(w, "tbOpen");
            QApplication::processEvents();
            EXPECT_EQ(texts(), QStringList{FileMessage(f.text, openName)});
            EXPECT_EQ(w.FileName, album);
            EXPECT_EQ(w.windowTitle(), title);
            EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
            EXPECT_EQ(cover.ObjectCount(), objects);
            EXPECT_EQ(cover.Modified(), modified);
            EXPECT_TRUE(modals.isEmpty());
            EXPECT_EQ(readAll(openName), f.bytes);
        }
    }
    // The album as it was, written and read again.
    const int objects = cover.ObjectCount();
    tool(w, "tbSave");
    EXPECT_FALSE(cover.Modified());
    fileMenu(w, "FileCloseCmd");
    QApplication::processEvents();
    openName = album;
    tool(w, "tbOpen");
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(cover.ObjectCount(), objects);
}
