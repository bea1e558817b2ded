// A page with a frame from the frame picker laid over its photo and text:
// the mouse and the keys still reach what shows through the frame, through
// the album window.
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/memobox.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FramedPageTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    FramedPageTest()
    {
        openWindow(QSize(1200, 820));
        toPhotoStep();
        onePhotoToDesignStep();
        photo = onlyPhoto();
        text = static_cast<TVLLabel *>(page().AddObject(std::make_unique<TVLLabel>(&page())));
        text->SetCaption(QStringLiteral("봄 소풍"));
        const QRect p = photo->GetObjectBounds();
        // A caption on the photo, in its lower half.
        text->SetBoundsRect({p.left() + 30, p.center().y() + 20, p.left() + 150, p.center().y() + 50});
        // The first sample frame of the template folder, picked as the user
        // picks it: it covers the whole label, on top.
        w->Action(QStringLiteral("VLFrameCmd"))->trigger();
        QListWidget *list = w->DesignStep().lstSelectFrame;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        frame = page().Objects().last();
        page().ClearSelection();
        QApplication::processEvents();
    }
    ~FramedPageTest() override { closeWindow(); }

    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    QWidget *surface() { return w->DesignStep().vlPgDesigner->viewport(); }
    TVLImage *onlyPhoto()
    {
        TVLImage *found = nullptr;
        for (TVLGraphic *object : page().Objects())
            if (auto *image = dynamic_cast<TVLImage *>(object); image && !image->ClipArt()) {
                EXPECT_EQ(found, nullptr);
                found = image;
            }
        return found;
    }
    QList<TVLGraphic *> selected() const
    {
        return w->DesignStep().vlPgDesigner->Model().GetSelectedObjects();
    }
    void click(QPoint pos, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(surface(), Qt::LeftButton, modifiers, pos);
        QApplication::processEvents();
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(surface(), Qt::LeftButton, {}, from);
        QTest::mouseMove(surface(), (from + to) / 2);
        QTest::mouseMove(surface(), to);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }
    void key(int code, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(w->DesignStep().vlPgDesigner, Qt::Key(code), modifiers);
        QApplication::processEvents();
    }
    // A point on the frame's border: the middle of its left bar.
    QPoint onBorder() const
    {
        const QRect f = frame->GetObjectBounds();
        return {f.left() + f.width() / 40, f.center().y()};
    }

    ScriptedPrompterGuard prompts;
    TVLImage *photo = nullptr;
    TVLLabel *text = nullptr;
    TVLGraphic *frame = nullptr;
};

TEST_F(FramedPageTest, TheFrameLiesOverThePhotoAndTextAndShowsThemThrough)
{
    ASSERT_NE(photo, nullptr);
    const auto *image = dynamic_cast<const TVLImage *>(frame);
    ASSERT_TRUE(image && image->ClipArt());
    EXPECT_EQ(page().Objects(), (QList<TVLGraphic *>{photo, text, frame}));
    EXPECT_TRUE(frame->GetObjectBounds().contains(photo->GetObjectBounds()));
    EXPECT_TRUE(frame->GetObjectBounds().contains(text->GetObjectBounds()));
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("framed-page")));
}

TEST_F(FramedPageTest, AClickThroughTheFrameSelectsThePhotoAndADragMovesIt)
{
    const QRect before = photo->GetObjectBounds();
    const QRect frameBefore = frame->GetObjectBounds();
    click(before.center());
    EXPECT_EQ(selected(), QList<TVLGraphic *>{photo});

    drag(before.center(), before.center() + QPoint(25, 15));
    EXPECT_EQ(photo->GetObjectBounds().topLeft(), before.topLeft() + QPoint(25, 15));
    EXPECT_EQ(frame->GetObjectBounds(), frameBefore);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("framed-page-photo-moved")));
    EXPECT_EQ(selected(), QList<TVLGraphic *>{photo});
    // Its pop-up menu, with the photo's own commands.
    QTest::mouseClick(surface(), Qt::RightButton, {}, photo->GetObjectBounds().center());
    QApplication::processEvents();
    EXPECT_EQ(selected(), QList<TVLGraphic *>{photo});
    EXPECT_TRUE(w->DesignCommands().PMObject->isVisible());
    w->DesignCommands().PMObject->hide();

    // The text too, and a double click on it opens its editor over the frame.
    click(text->GetObjectBounds().center());
    EXPECT_EQ(selected(), QList<TVLGraphic *>{text});
    QTest::mouseDClick(surface(), Qt::LeftButton, {}, text->GetObjectBounds().center());
    QApplication::processEvents();
    EXPECT_TRUE(text->IsEditing());
    text->Edit(EditAction::EndInPlace);

    // The frame's border is the frame's.
    click(onBorder());
    EXPECT_EQ(selected(), QList<TVLGraphic *>{frame});
}

TEST_F(FramedPageTest, TabStepsThroughEveryObjectOfThePageAndRoundAgain)
{
    click(onBorder());
    ASSERT_EQ(selected(), QList<TVLGraphic *>{frame});
    // Bottom-most first, going round; Shift+Tab goes back.
    for (TVLGraphic *expected : {static_cast<TVLGraphic *>(photo), static_cast<TVLGraphic *>(text), frame,
                                 static_cast<TVLGraphic *>(photo)}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(selected(), QList<TVLGraphic *>{expected});
    }
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<TVLGraphic *>{frame});
    EXPECT_TRUE(w->DesignStep().vlPgDesigner->hasFocus());
    // With nothing selected, Tab begins at the bottom.
    key(Qt::Key_Escape);
    ASSERT_TRUE(selected().isEmpty());
    key(Qt::Key_Tab);
    EXPECT_EQ(selected(), QList<TVLGraphic *>{photo});
}

TEST_F(FramedPageTest, ShiftClickAfterARubberBandTogglesWhatTheUserSees)
{
    // A band from the grey surface around the whole label holds all three.
    const QRect f = frame->GetObjectBounds();
    drag(f.topLeft() - QPoint(20, 20), f.bottomRight() + QPoint(20, 20));
    ASSERT_EQ(selected().size(), 3);

    click(photo->GetObjectBounds().center(), Qt::ShiftModifier);
    EXPECT_EQ(selected().size(), 2);
    EXPECT_FALSE(selected().contains(photo));
    EXPECT_TRUE(selected().contains(frame));

    click(onBorder(), Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<TVLGraphic *>{text});
    click(photo->GetObjectBounds().center(), Qt::ShiftModifier);
    EXPECT_EQ(selected().size(), 2);
    EXPECT_TRUE(selected().contains(photo));
}

} // namespace
