// The design step's insert commands through the window's tool buttons:
// word art at the default place, clip art with and without its folder, a
// drawing type the designer sets itself, and picture files dropped on a
// designer.
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/settings/environment.h"
#include "albumwindowfixture.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/wordart.h"
#include "platform/graphics/canvas.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The modal runner accepts every dialog except the settings dialog, such as an object's own dialog
// when the object is created. The settings dialog is rejected unless a test sets driveSettings;
// then it is shown, driven by that function, and its own result is returned.
class AlbumInsertTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumInsertTest()
    {
        DialogKit::setModalRunner([this](QDialog &d) {
            auto *settings = qobject_cast<TfrmEnvironment *>(&d);
            if (!settings)
                return int(QDialog::Accepted); // an object's own dialog on its creation
            if (!driveSettings)
                return int(QDialog::Rejected);
            settings->show();
            driveSettings(*settings);
            return settings->result();
        });
        // The window is opened on the page designer with an album filled in. The three insert
        // actions are enabled directly, so their tool buttons can be clicked whatever state the
        // step leaves them in.
        openWindow();
        toPageDesigner();
        fillAlbum(page(), w->DesignStep().vlCvDesigner->Model());
        for (const char *name : {"VLWordartCmd", "VLImageCmd", "VLClipartCmd"})
            w->Action(QLatin1String(name))->setEnabled(true);
    }
    // The drop point source is cleared so a later test never gets this test's fixed point.
    ~AlbumInsertTest() override
    {
        closeWindow();
        SetDropPointSource(nullptr);
    }
    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    // Finds the tool button by its object name and clicks it; if no button has that name, the
    // ASSERT ends only this helper.
    void click(const char *button)
    {
        auto *b = w->findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    ScriptedPrompterGuard prompts;
    ScriptedPictureFileDialog pictureDialog;
    // Left empty unless a test sets it, which makes any opening of the settings dialog a
    // rejection.
    std::function<void(TfrmEnvironment &)> driveSettings;
};

TEST_F(AlbumInsertTest, WordArtComesCentredBelowTheLabelTop)
{
    ASSERT_EQ(page().Zoom(), 100);
    const int before = page().ObjectCount();
    click("tbWordArt");
    ASSERT_EQ(page().ObjectCount(), before + 1);
    TVLGraphic *art = page().Objects().last();
    EXPECT_EQ(art->ObjectType(), TObjectType::otWordArt);
    EXPECT_NEAR(art->ObjectWidthMM(), 50, 0.5);
    EXPECT_NEAR(art->ObjectHeightMM(), 40, 0.5);
    // Word art is 50 by 40 mm and is centred across the client width. For example, a client 800
    // pixels wide with 50 mm at 189 pixels gives (800 - 189) / 2 = 305.
    EXPECT_EQ(art->Left(), (page().ClientSize().width() - page().UnitsToPixels(50)) / 2);
    // Top is the sheet's top margin converted to pixels, plus a fixed offset of 19.
    EXPECT_EQ(art->Top(), page().UnitsToPixels(page().Sheet().GetTop()) + 19);
    // One object per command: the designer is back to no drawing type.
    EXPECT_EQ(page().DrawObjectType(), TObjectType::otNone);
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-insert-wordart")));
}

TEST_F(AlbumInsertTest, TurnedWordArtAt28PointsKeepsEveryLetterInsideItsBox)
{
    int angle = 0;
    // The object's own dialog gets the angle for this pass through its seAngle spin box before it
    // is accepted.
    DialogKit::setModalRunner([&](QDialog &d) {
        if (auto *box = d.findChild<QSpinBox *>(QStringLiteral("seAngle")))
            box->setValue(angle);
        return int(QDialog::Accepted);
    });
    page().SetClippingScreen(false); // the page's edge is not the question here
    for (int a : {30, 60, 120, 300}) {
        SCOPED_TRACE(a);
        angle = a;
        click("tbWordArt");
        auto *art = dynamic_cast<TVLWordArt *>(page().Objects().last());
        ASSERT_TRUE(art);
        ASSERT_EQ(art->Angle(), a);
        page().ClearSelection();
        page().SelectObject(art);
        // The size is typed into the font box's line edit and applied with Return, as a user
        // would. This makes the selected word art re-lay out at 28 points.
        QLineEdit *edit = w->DesignStep().CBFontSize->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("28"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(art->Font().size, 28);
        // The designer's own picture of the object: clipped to its box.
        QImage image(art->Width(), art->Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Canvas canvas(&image);
            DeviceRect r{0, 0, art->Width(), art->Height()};
            art->DoDrawText(canvas, r, {});
        }
        int edge = 0, inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFF)
                    ++(x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1 ? edge : inside);
        EXPECT_EQ(edge, 0);
        EXPECT_GT(inside, 0);
    }
}

TEST_F(AlbumInsertTest, WordArtGoesToTheCoverWhenItsTabIsShown)
{
    TVLDesignerModel &cover = w->DesignStep().vlCvDesigner->Model();
    const int pages = page().ObjectCount(), covers = cover.ObjectCount();
    // With the cover tab current, the same action must add to the cover and leave the page's count
    // unchanged.
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbCoverDesigner);
    w->Action(QStringLiteral("VLWordartCmd"))->trigger();
    EXPECT_EQ(cover.ObjectCount(), covers + 1);
    EXPECT_EQ(page().ObjectCount(), pages);
}

TEST_F(AlbumInsertTest, ClipArtWithAMissingFolderMakesNothing)
{
    // Choice 2 fails silently. Choices 1 and 3 each show one box whose opening names the setting,
    // and both end with the same instruction. In every case no object is made and no picture is
    // asked for.
    const struct
    {
        int choice;
        const char *message; // the start of the box's text, or none
    } cases[] = {
        {2, nullptr},
        {1, "클립아트경로가 CD-ROM으로 설정되어 있습니다."},
        {3, "클립아트경로가 임의위치지정으로 설정되어 있습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        prompts->clear();
        w->ClipArtDirGubun = c.choice;
        w->ClipArtFolder = env.path(QStringLiteral("no such folder/"));
        const int before = page().ObjectCount();
        click("tbClipart");
        EXPECT_EQ(page().ObjectCount(), before);
        EXPECT_TRUE(pictureDialog.requests().isEmpty());
        if (!c.message) {
            EXPECT_TRUE(prompts->calls().isEmpty());
            continue;
        }
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_TRUE(prompts->calls().first().text.startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(prompts->calls().first().text.endsWith(
            QStringLiteral("'파일'->'클립아트경로 설정'을 사용하여 변경 하십시요.")));
    }
}

TEST_F(AlbumInsertTest, ClipArtWithItsFolderAsksForThePicture)
{
    // Choice 3 with a folder that exists reaches the picture dialog once, with no box.
    w->ClipArtDirGubun = 3;
    w->ClipArtFolder = env.path(QStringLiteral("clips/"));
    QDir().mkpath(w->ClipArtFolder);
    click("tbClipart");
    EXPECT_EQ(pictureDialog.requests().size(), 1);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(AlbumInsertTest, ClipArtWithoutAChoiceOpensTheSettingsOnItsPage)
{
    w->ClipArtDirGubun = 0;
    int opened = 0;
    bool shownPage = false;
    // Choice 0 shows one box, then the settings dialog on its clip-art page. The radio is clicked
    // 6 pixels from its left so the click lands on its indicator, and OK then makes the choice.
    driveSettings = [&](TfrmEnvironment &settings) {
        ++opened;
        shownPage = settings.pgEnv->currentWidget() == settings.tbEnv3;
        QTest::mouseClick(settings.rbProgramDrive, Qt::LeftButton, {},
                          QPoint(6, settings.rbProgramDrive->height() / 2));
        QTest::mouseClick(settings.btnOK, Qt::LeftButton);
    };
    click("tbClipart");
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(
        prompts->calls().first().text,
        QStringLiteral("클립아트경로가 지정되지 않았습니다.\r\n클립아트를 사용하기 위해서는 먼저 클립아트 "
                       "경로를 설정하여야 합니다."));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shownPage); // the clip-art page
    // A choice was made: the clip art is made at once, without a folder
    // test, and asks for its picture.
    EXPECT_NE(w->ClipArtDirGubun, 0);
    EXPECT_EQ(pictureDialog.requests().size(), 1);
}

TEST_F(AlbumInsertTest, ADrawingTypeTheDesignerSetsIsInsertedAtOnce)
{
    const int before = page().ObjectCount();
    // Setting word art as the drawing type inserts it at once and resets the type to none, which
    // turns the select tool back on.
    page().SetDrawObjectType(TObjectType::otWordArt);
    ASSERT_EQ(page().ObjectCount(), before + 1);
    EXPECT_EQ(page().Objects().last()->ObjectType(), TObjectType::otWordArt);
    EXPECT_EQ(page().DrawObjectType(), TObjectType::otNone);
    EXPECT_TRUE(w->DesignCommands().ToolSelectEnabled());
    // Other types are left to the designer.
    page().SetDrawObjectType(TObjectType::otRect);
    EXPECT_EQ(page().ObjectCount(), before + 1);
    page().SetDrawObjectType(TObjectType::otNone);
}

TEST_F(AlbumInsertTest, DroppedPicturesNeedAnAlbumAndAPictureExtension)
{
    const QString jpg = env.path(QStringLiteral("sea.jpg"));
    imaging::save(imaging::blankImage(40, 20, clBlue), jpg, imaging::FileFormat::Jpeg);
    const QString jpeg = env.path(QStringLiteral("sea.jpeg"));
    QFile::copy(jpg, jpeg);
    // Every drop lands at this point, so the new object's top-left corner can be checked against
    // it.
    SetDropPointSource([] { return QPoint(60, 45); });

    // No album yet: said, nothing made.
    w->FileName.clear();
    const int before = page().ObjectCount();
    page().HandleDroppedFiles({jpg});
    EXPECT_EQ(page().ObjectCount(), before);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().first().text, QStringLiteral("작업중인 디자인이 없습니다."));

    prompts->clear();
    w->FileName = env.path(QStringLiteral("trip.mfb"));
    // A .jpeg file of the same picture makes nothing; only the .jpg drop adds an object.
    page().HandleDroppedFiles({jpeg});
    EXPECT_EQ(page().ObjectCount(), before);
    page().HandleDroppedFiles({jpg});
    ASSERT_EQ(page().ObjectCount(), before + 1);
    TVLGraphic *photo = page().Objects().last();
    EXPECT_EQ(photo->ObjectType(), TObjectType::otImage);
    EXPECT_EQ(QPoint(photo->Left(), photo->Top()), QPoint(60, 45));
    EXPECT_TRUE(page().Modified());

    // A drop on the cover goes to the cover, whichever tab is shown.
    TVLDesignerModel &cover = w->DesignStep().vlCvDesigner->Model();
    const int covers = cover.ObjectCount();
    cover.HandleDroppedFiles({jpg});
    EXPECT_EQ(cover.ObjectCount(), covers + 1);
    EXPECT_EQ(page().ObjectCount(), before + 1);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// A strip a pixel across keeps its proportions and a pixel on the page,
// whether the photo tool makes its 800-pixel working copy of it or it is
// dropped as it is.
TEST_F(AlbumInsertTest, APhotoStripKeepsAPixelOnThePage)
{
    w->FileName = env.path(QStringLiteral("trip.mfb"));
    SetDropPointSource([] { return QPoint(60, 45); });
    struct Case
    {
        const char *how;
        QSize picture;
        bool tall;
    };
    // The wide strip goes through the photo tool, whose 800-pixel-wide working copy scales the
    // height to 1 / 20000 * 800 = 0.04 pixels. The tall strip is dropped as it is. Either way the
    // thin side must stay at 1 pixel while the long side exceeds 50.
    const Case cases[] = {{"photo tool", {20000, 1}, false}, {"dropped", {1, 20000}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        const QString file = env.path(QStringLiteral("strip.bmp"));
        QImage strip(c.picture, QImage::Format_RGB32);
        strip.fill(Qt::red);
        ASSERT_TRUE(strip.save(file, "BMP"));
        const int before = page().ObjectCount();
        if (c.tall) {
            page().HandleDroppedFiles({file});
        } else {
            // The queued file is what the picture dialog hands back when the image button asks for
            // a picture.
            pictureDialog.enqueue(file);
            click("tbImage");
        }
        // If no object was made, the first box's text is printed with the failure.
        ASSERT_EQ(page().ObjectCount(), before + 1) << prompts->calls().value(0).text.toStdString();
        const TVLGraphic *photo = page().Objects().last();
        EXPECT_EQ(c.tall ? photo->Width() : photo->Height(), 1);
        EXPECT_GT(c.tall ? photo->Height() : photo->Width(), 50);
        EXPECT_GT(c.tall ? photo->ObjectWidthMM() : photo->ObjectHeightMM(), 0);
    }
    EXPECT_TRUE(prompts->calls().isEmpty());
}

} // namespace
