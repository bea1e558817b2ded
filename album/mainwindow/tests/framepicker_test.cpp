// The design step's frame picker, driven through the album window.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/image.h"
#include "platform/core/inifile.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The fixture opens the window, empties the template folder and moves one photo on to the design
// step, so each test fills the template folder itself with frame().
class FramePickerTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    FramePickerTest()
    {
        openWindow();
        emptyTemplateFolder();
        toPhotoStep();
        onePhotoToDesignStep();
    }
    ~FramePickerTest() override { closeWindow(); }
    // A frame of the template folder: its bitmap and the metafiles asked for.
    void frame(const QString &base, bool upright = true, bool turned = true, int side = 80)
    {
        // The bitmap's blue channel is side, so frames of different sides get different bitmaps;
        // the upright metafile is a red square of side and the turned one, suffix _, of side - 10.
        QImage bitmap(122, 94, QImage::Format_RGB32);
        bitmap.fill(QColor(40, 120, side));
        ASSERT_TRUE(bitmap.save(w->TemplateDir + base + QStringLiteral(".bmp"), "BMP"));
        if (upright)
            writeAll(w->TemplateDir + base + QStringLiteral(".wmf"), samplemetafiles::redSquareWmf(side));
        if (turned)
            writeAll(w->TemplateDir + base + QStringLiteral("_.wmf"),
                     samplemetafiles::redSquareWmf(side - 10));
    }
    // Each list item's tooltip holds its bitmap's file name, so listed answers the offered names
    // in list order.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < w->DesignStep().lstSelectFrame->count(); ++i)
            out.append(w->DesignStep().lstSelectFrame->item(i)->toolTip());
        return out;
    }
    void pick(int row)
    {
        QListWidgetItem *item = w->DesignStep().lstSelectFrame->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(w->DesignStep().lstSelectFrame->viewport(), Qt::LeftButton, {},
                          w->DesignStep().lstSelectFrame->visualItemRect(item).center());
    }
    QList<const TVLImage *> clipArt() const
    {
        QList<const TVLImage *> out;
        for (const TVLGraphic *object : w->DesignStep().vlPgDesigner->Model().Objects())
            if (const auto *image = dynamic_cast<const TVLImage *>(object); image && image->ClipArt())
                out.append(image);
        return out;
    }
    // Reads the label's entry in the Frame section of the working INI, where picking a frame
    // records the turned metafile's name.
    QString frameEntry(int label) const
    {
        return IniFile(w->AlbumDir + kWorkingIniName)
            .readString(QStringLiteral("Frame"), QString::number(label));
    }

    ScriptedPrompterGuard prompts;
};

TEST_F(FramePickerTest, OnlyFramesWithBothMetafilesAreOfferedAndEachOpeningRefillsTheList)
{
    // Only flower01 and Bamboo have both metafiles: noturn lacks _.wmf, noupright lacks .wmf and
    // lonely has no bitmap, so none of the last three may be offered.
    frame(QStringLiteral("flower01"));
    frame(QStringLiteral("Bamboo"));
    frame(QStringLiteral("noturn"), true, false);
    frame(QStringLiteral("noupright"), false, true);
    writeAll(w->TemplateDir + QStringLiteral("lonely.wmf"), samplemetafiles::redSquareWmf());

    w->Action(QStringLiteral("VLFrameCmd"))->trigger();
    EXPECT_EQ(w->DesignStep().pnAlbumFrame->width(), 150);
    // Both complete frames are listed in sorted name order, the first row current, with the panel
    // opened to 150 pixels.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Bamboo.bmp"), QStringLiteral("flower01.bmp")}));
    EXPECT_EQ(w->DesignStep().lstSelectFrame->currentRow(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(w->DesignStep().lstSelectFrame->isVisible());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("frame-picker")));

    // Closing leaves the list; opening again reads the folder afresh.
    click(w->DesignStep().btnCloseDsp);
    // Closing shrinks the panel to zero width but keeps its items; only the next opening reads the
    // folder again.
    EXPECT_EQ(w->DesignStep().pnAlbumFrame->width(), 0);
    EXPECT_EQ(w->DesignStep().lstSelectFrame->count(), 2);
    // Removing one turned metafile makes Bamboo incomplete, so the next opening drops it.
    QFile::remove(w->TemplateDir + QStringLiteral("Bamboo_.wmf"));
    w->Action(QStringLiteral("VLFrameCmd"))->trigger();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("flower01.bmp")});
}

TEST_F(FramePickerTest, PickingAFramePutsItsMetafileOnTheLabelAndRecordsTheTurnedOne)
{
    frame(QStringLiteral("flower01"), true, true, 80);
    frame(QStringLiteral("leaf"), true, true, 60);
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    click(w->DesignStep().shpLbl[6]); // page 7: label 5
    // CurrentLabel is the number frameEntry is read with below.
    ASSERT_EQ(m.CurrentLabel, 5);

    // A photo grouped with a first frame: replacing the frame keeps the photo.
    const QString old = env.path(QStringLiteral("old.wmf"));
    writeAll(old, samplemetafiles::redSquareWmf(90));
    // A photo and an older clip-art frame grouped together, so picking a frame must find the old
    // frame inside the group and replace only it.
    TVLGraphic *photo = m.AddObjectFromFile(TObjectType::otImage, env.path(QStringLiteral("photos/a.jpg")),
                                            DeviceRect{0, 0, 40, 30});
    TVLGraphic *oldFrame = m.AddObjectFromFile(TObjectType::otClipArt, old, DeviceRect{0, 0, 40, 30});
    ASSERT_TRUE(photo && oldFrame);
    m.ClearSelection();
    m.SelectObject(photo);
    m.SelectObject(oldFrame);
    m.GroupSelection();

    w->Action(QStringLiteral("VLFrameCmd"))->trigger();
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("flower01.bmp"), QStringLiteral("leaf.bmp")}));
    pick(0);
    QList<const TVLImage *> frames = clipArt();
    ASSERT_EQ(frames.size(), 1);
    // The label gets the upright metafile's bytes, while the INI records the turned metafile's
    // name.
    EXPECT_EQ(frames.first()->GetPicture().bytes(), readAll(w->TemplateDir + QStringLiteral("flower01.wmf")));
    EXPECT_EQ(frameEntry(5), QStringLiteral("flower01_.wmf"));
    // The frame covers the label.
    EXPECT_NEAR(frames.first()->ObjectWidthMM(), m.GetLabelWidth(), 1.0);
    const QList<TVLGraphic *> objects = m.Objects();
    // Counts images that are not clip art, to show the grouped photo survived the old frame's
    // replacement.
    const auto photos = std::count_if(objects.begin(), objects.end(), [](const TVLGraphic *o) {
        const auto *image = dynamic_cast<const TVLImage *>(o);
        return image && !image->ClipArt();
    });
    EXPECT_EQ(photos, 1);

    // A second frame on the same label replaces the first.
    pick(1);
    frames = clipArt();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first()->GetPicture().bytes(), readAll(w->TemplateDir + QStringLiteral("leaf.wmf")));
    EXPECT_EQ(frameEntry(5), QStringLiteral("leaf_.wmf"));
}

// The chosen frame shows in its own colours, marked around; the view's own
// drawing tinted it with the selection colour (a pink frame with peach dots
// showed purple with green dots).
TEST_F(FramePickerTest, TheChosenFrameKeepsItsColoursWithAMarkAroundIt)
{
    // A pink bitmap with peach squares every 14 pixels, so any tint laid over the chosen item
    // shows in the comparison below.
    QImage dotted(122, 94, QImage::Format_RGB32);
    dotted.fill(QColor(255, 150, 200));
    QPainter dots(&dotted);
    for (int y = 4; y < dotted.height(); y += 14)
        for (int x = 4; x < dotted.width(); x += 14)
            dots.fillRect(x, y, 6, 6, QColor(255, 214, 170));
    dots.end();
    frame(QStringLiteral("dotted"));
    // Saved after frame() wrote its plain bitmap, so this dotted one replaces it.
    ASSERT_TRUE(dotted.save(w->TemplateDir + QStringLiteral("dotted.bmp"), "BMP"));
    frame(QStringLiteral("plain"));
    w->Action(QStringLiteral("VLFrameCmd"))->trigger();
    QListWidget *list = w->DesignStep().lstSelectFrame;
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("dotted.bmp"), QStringLiteral("plain.bmp")}));
    pick(0);
    ASSERT_TRUE(list->item(0)->isSelected());
    QApplication::processEvents();
    // Converted to RGB32 so it compares pixel for pixel with the saved bitmaps.
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(keepGrab(shot, QStringLiteral("frame-picker-chosen")));

    // The mark around the chosen item must be drawn in the active highlight colour.
    const QRgb mark = list->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // For both rows the picture must appear unchanged and centred in its item, and only row 0, the
    // chosen one, has highlight pixels just outside each of its four sides.
    for (int row : {0, 1}) {
        // The picture lies in the middle of its item.
        QRect box(QPoint(), dotted.size());
        // A box of the bitmap's size centred on the item is where the picture must lie.
        box.moveCenter(list->visualItemRect(list->item(row)).center());
        const QImage own =
            row == 0
                ? dotted
                : QImage(w->TemplateDir + QStringLiteral("plain.bmp")).convertToFormat(QImage::Format_RGB32);
        // Equal images show the chosen item is drawn without a tint.
        EXPECT_EQ(shot.copy(box), own) << row;
        // Only the chosen one is marked, on all four sides.
        for (const QPoint &p :
             {QPoint(box.center().x(), box.top() - 1), QPoint(box.center().x(), box.bottom() + 2),
              QPoint(box.left() - 2, box.center().y()), QPoint(box.right() + 1, box.center().y())})
            EXPECT_EQ(shot.pixel(p) == mark, row == 0) << row << " " << p.x() << "," << p.y();
    }
}

// The help line names the step shown: the design step, then back to the
// photo step.
TEST_F(FramePickerTest, TheStepHelpFollowsTheStepShown)
{
    // The help line for the design step, where the fixture left the window.
    EXPECT_TRUE(
        w->lblInfo->text().startsWith(QStringLiteral("선택한 이미지를 바탕으로 사용자가 원하는 세부사항을 "
                                                     "편집할 수 있습니다.\r\n")));
    ASSERT_FALSE(w->imgStp->pixmap().isNull());
    // The step picture is kept so the change of step can be shown to change it.
    const QImage step3 = w->imgStp->pixmap().toImage();
    // Prev from the design step returns to tbStep2, the photo step.
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep2);
    EXPECT_TRUE(
        w->lblInfo->text().startsWith(QStringLiteral("앨범을 제작하기 위하여 필요한 이미지 12개를 선택하여 "
                                                     "주십시요.\r\n왼쪽의 디렉토리에서")));
    // The photo step shows a different step picture.
    EXPECT_NE(w->imgStp->pixmap().toImage(), step3);
}

} // namespace
