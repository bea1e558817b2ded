// Every command of the design step is on exactly where it acts: for each
// kind of selection on the page designer the photo, editing, font and
// arranging commands are read from the window's actions, tool buttons,
// menu items and pop-up items, which agree, and each command that is on is
// run once to see that it changes the page, fills the clipboard or opens
// its dialog.
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/designstep/designstep.h"
#include "albumwindowfixture.h"
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/tests/commandstates.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/imaging/qtedge.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <cstring>
#include <optional>

namespace {

using commandstates::Command;
using commandstates::Selection;

const Command kCommands[] = {
    {'E', "사진 편집", {"ImageEditCmd", "btnImageEdit", "menu:mmImage1"}, "btnImageEdit"},
    {'r', "회전..", {"menu:N27"}, "menu:N27"},
    {'s', "기울이기...", {"menu:N138"}, "menu:N138"},
    {'z', "크기..", {"menu:N33"}, "menu:N33"},
    {'f', "액자삽입", {"menu:N34"}, "menu:N34"},
    {'l', "뽀샤시", {"menu:N36"}, "menu:N36"},
    {'R', "오른쪽으로 90도 회전", {"Image90CWCmd", "tb90CW", "menu:N901"}, "menu:N901"},
    {'L', "왼쪽으로 90도 회전", {"Image90CRWCmd", "tb90CRW", "menu:N902"}, "tb90CRW"},
    {'H', "좌우 뒤집기", {"ImageHFlipCmd", "tbHFlip", "menu:N17"}, "menu:N17"},
    {'V', "상하 뒤집기", {"ImageVFlipCmd", "tbVFlip", "menu:N9"}, "tbVFlip"},
    {'S', "사진 파일로 저장", {"ImageSaveFileCmd", "menu:N19", "pop:MenuItem14"}, "pop:MenuItem14"},
    {'X', "잘라내기", {"EditCutCmd", "tbCut", "pop:T1"}, "pop:T1"},
    {'C', "복사", {"EditCopyCmd", "tbCopy", "pop:C1"}, "tbCopy"},
    {'D', "삭제", {"EditDeleteCmd", "tbDelete", "pop:D3"}, "pop:D3"},
    {'P', "등록정보", {"EditPropertyCmd", "tbProperty", "menu:N16", "pop:pmProperty"}, "pop:pmProperty"},
    {'B', "굵게", {"FontNameCmd", "tbBold", "CBFontName", "CBFontSize"}, "tbBold"},
    {'K', "글꼴 색", {"pnColorSelect"}, "pnColorSelect"},
    {'U', "그룹 해제", {"pop:MenuItem22"}, "pop:MenuItem22"},
    {'G', "그룹", {"pop:MenuItem21"}, "pop:MenuItem21"},
    {'Q', "왼쪽 맞춤", {"pop:N148"}, "pop:N148"},
};

// The keys of the commands that act on each of the shared selections.
const std::vector<Selection> kSelections = commandstates::Selections({
    "",
    "ErszflRLHVSXCDP",
    "ErszflRLHVSXCDP",
    "XCDP",
    "XCDPBK",
    "XCDPBK",
    "XCDP",
    "XCDU",
    "RLXCDPBKGQ",
    "ErszflRLHVSXCDPGQ",
});

// Red in the top left quarter, blue elsewhere: every flip and turn shows.
QImage twoColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

class AlbumCommandStatesTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumCommandStatesTest()
    {
        DialogKit::setModalRunner([this](QDialog &) {
            if (probe)
                ++probe->dialogs;
            return int(QDialog::Rejected);
        });
        SetPictureSaveDialogRunner([this](QWidget *, const QString &, const QString &) {
            if (probe)
                ++probe->dialogs;
            return QString();
        });
        openWindow(QSize(1200, 820));
        toPageDesigner();
        fillAlbum(page(), w->DesignStep().vlCvDesigner->Model());
        probe = std::make_unique<commandstates::Probe>(
            *w, page(), *w->DesignStep().pnColorSelect, prompts.prompter(),
            [this](const QString &place) { return actionAt(place); },
            [this] { w->DesignCommands().PMObjectPopup(); },
            [this](const char *name) { click(w->findChild<QToolButton *>(QLatin1String(name))); });
        buildPage();
    }
    ~AlbumCommandStatesTest() override
    {
        closeWindow();
        SetPictureSaveDialogRunner(nullptr);
    }
    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }

    void buildPage()
    {
        page().DeleteAllObjects();
        const QString bmp = env.path(QStringLiteral("two.bmp"));
        const QString gif = env.path(QStringLiteral("two.gif"));
        ASSERT_TRUE(twoColours(40, 20).save(bmp, "BMP"));
        imaging::save(imaging::fromQImage(twoColours(16, 8)), gif, imaging::FileFormat::Gif);
        const auto place = [&](TObjectType kind, Extended left, Extended top) {
            TVLGraphic *o = page().AddObject(page().CreateObject(kind));
            o->SetObjectBounds(page().Sheet().LeftMM() + left, page().Sheet().TopMM() + top, 20, 10);
            return o;
        };
        static_cast<TVLImage *>(place(TObjectType::otImage, 2, 2))->SetPicture(Picture::load(bmp));
        static_cast<TVLImage *>(place(TObjectType::otImage, 30, 2))->SetPicture(Picture::load(gif));
        place(TObjectType::otImage, 58, 2);
        static_cast<TVLLabel *>(place(TObjectType::otLabel, 6, 20))->SetCaption(QStringLiteral("여름 바다"));
        place(TObjectType::otWordArt, 34, 20);
        place(TObjectType::otRect, 62, 20);
        page().ClearSelection();
        page().SelectObject(place(TObjectType::otRect, 4, 40));
        page().SelectObject(place(TObjectType::otRect, 30, 45));
        page().GroupSelection();
        probe->Keep();
    }
    QAction *actionAt(const QString &place) const
    {
        if (place.startsWith(QLatin1String("pop:")))
            return w->DesignCommands().PMObject->findChild<QAction *>(place.mid(4));
        if (place.startsWith(QLatin1String("menu:")))
            return w->menuBar()->findChild<QAction *>(place.mid(5));
        return w->Action(place);
    }
    void reset(const Selection &selection, int before) { probe->Reset(selection, before); }

    ScriptedPrompterGuard prompts;
    std::unique_ptr<commandstates::Probe> probe;
};

TEST_F(AlbumCommandStatesTest, EachCommandIsOnExactlyWhereItActs)
{
    // After a photo, then after a label: what they switched on goes off
    // again where it has nothing to act on.
    probe->ExpectEachCommandOnWhereItActs(kSelections, kCommands, {0, 3});
}

TEST_F(AlbumCommandStatesTest, CommandsFollowTheDesignerShown)
{
    // The album's pages and cover in the design step, a photo selected on
    // the page, nothing on the cover but an undo step.
    w->pgMain->setCurrentWidget(w->tbStep3);
    reset(kSelections[1], 0);
    TVLDesignerModel &cover = w->DesignStep().vlCvDesigner->Model();
    cover.ClearUndo();
    page().ClearUndo();
    cover.RecordGeometryUndo(cover.Objects());
    const auto on = [this](const char *name) { return w->Action(QLatin1String(name))->isEnabled(); };
    ASSERT_TRUE(on("ImageEditCmd"));
    ASSERT_FALSE(on("EditCancelCmd"));

    // Slid to the cover: nothing there to edit or cut, one step to undo.
    click(w->DesignStep().pnDrawBtn2);
    ASSERT_EQ(w->DesignStep().ActiveDesigner(), w->DesignStep().vlCvDesigner);
    for (const char *name : {"ImageEditCmd", "Image90CWCmd", "EditCutCmd", "EditPropertyCmd"})
        EXPECT_FALSE(on(name)) << name;
    EXPECT_FALSE(w->menuBar()->findChild<QAction *>(QStringLiteral("N27"))->isEnabled());
    EXPECT_TRUE(on("EditCancelCmd"));
    // The page's selection changing meanwhile leaves them to the cover.
    page().ClearSelection();
    page().SelectObject(page().Objects().first());
    EXPECT_FALSE(on("ImageEditCmd"));

    // Back on the page: its photo again, and nothing to undo.
    click(w->DesignStep().pnDrawBtn2);
    ASSERT_EQ(w->DesignStep().ActiveDesigner(), w->DesignStep().vlPgDesigner);
    for (const char *name : {"ImageEditCmd", "Image90CWCmd", "EditCutCmd", "EditPropertyCmd"})
        EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(on("EditCancelCmd"));
}

TEST_F(AlbumCommandStatesTest, ClipFilesAreReadAndWrittenInTheDesignStepOnly)
{
    QAction *open = w->menuBar()->findChild<QAction *>(QStringLiteral("N105"));
    QAction *save = w->menuBar()->findChild<QAction *>(QStringLiteral("N45"));
    toPhotoStep();
    w->UpdateActions();
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(save->isEnabled());

    onePhotoToDesignStep();
    EXPECT_TRUE(open->isEnabled());
    page().ClearSelection();
    EXPECT_FALSE(save->isEnabled());
    page().SelectObject(page().Objects().first());
    EXPECT_TRUE(save->isEnabled());

    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(AlbumCommandStatesTest, PasteAndTheSurfaceMenuFollowTheShownDesigner)
{
    reset(kSelections[1], 0);
    QAction *paste = w->Action(QStringLiteral("EditPasteCmd"));
    QAction *objectPaste = actionAt(QStringLiteral("pop:P2"));
    QAction *surfacePaste = w->DesignCommands().PMDesigner->findChild<QAction *>(QStringLiteral("N32"));
    paste->setEnabled(false);
    EXPECT_FALSE(objectPaste->isEnabled());
    EXPECT_FALSE(surfacePaste->isEnabled());
    probe->Run("tbCopy");
    EXPECT_TRUE(objectPaste->isEnabled());
    EXPECT_TRUE(surfacePaste->isEnabled());
    const int count = page().ObjectCount();
    surfacePaste->trigger();
    EXPECT_EQ(page().ObjectCount(), count + 1);

    // The clip file is saved from the shown designer's one object: with
    // the cover shown and nothing selected on it, there is nothing to save.
    QAction *saveClip = w->DesignCommands().PMDesigner->findChild<QAction *>(QStringLiteral("MenuItem11"));
    page().ClearSelection();
    page().SelectObject(page().Objects().first());
    w->DesignCommands().PMDesignerPopup();
    EXPECT_TRUE(saveClip->isEnabled());
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbCoverDesigner);
    w->DesignStep().vlCvDesigner->Model().ClearSelection();
    w->DesignCommands().PMDesignerPopup();
    EXPECT_FALSE(saveClip->isEnabled());
    page().SetModified(false);
}

} // namespace
