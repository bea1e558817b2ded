// The design step's object and surface pop-up menus, the property dialog
// on a selection, in-place text editing, fit and centre on the album page,
// the rulers, the action states and the window's resize, through the album
// window.
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/ruler.h"
#include "designlib/objects/image.h"
#include "designlib/objects/memobox.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabel.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QApplication>
#include <QFontComboBox>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The tooltip that the image edit item must carry while a GIF photo, not clip art, is selected.
const QString kGifHint = QStringLiteral("GIF이미지 편집은 라이센스 문제 때문에 지원하지 않습니다.");

class AlbumPopupsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumPopupsTest()
    {
        // Each modal dialog is counted and answered with the current value of answer, which starts
        // as Rejected.
        DialogKit::setModalRunner([this](QDialog &) {
            ++dialogs;
            return answer;
        });
        // A fixed 1200 x 820 window, so that clicks at fixed points and the grabs see the same
        // layout each run.
        openWindow(QSize(1200, 820));
        toPageDesigner();
        fillAlbum(page(), w->vlCvDesigner->Model());
        QApplication::processEvents();
        dialogs = 0; // the start window
    }
    ~AlbumPopupsTest() override
    {
        // Both pop-up menus are hidden before the window closes, so that a menu left open by a
        // test does not stay shown.
        for (QMenu *menu : {w->DesignCommands().PMObject, w->DesignCommands().PMDesigner})
            menu->hide();
        closeWindow();
    }
    TVLDesignerModel &page() { return w->vlPgDesigner->Model(); }
    template <typename T> T *add(Extended left, Extended top, Extended width = 30, Extended height = 12)
    {
        // The object is created as T and added to the page, so the cast back is to its own type;
        // the default size is 30 x 12 mm, placed relative to the sheet.
        auto *object = static_cast<T *>(page().AddObject(std::make_unique<T>(&page())));
        object->SetObjectBounds(page().Sheet().LeftMM() + left, page().Sheet().TopMM() + top, width, height);
        return object;
    }
    void selectOnly(std::initializer_list<TVLGraphic *> objects)
    {
        page().ClearSelection();
        for (TVLGraphic *object : objects)
            page().SelectObject(object);
    }
    // A right click on the page designer: on an object (its menu) or on
    // the empty surface.
    void rightClick(QPoint pos)
    {
        // The position is in the viewport's coordinates; processEvents lets the menu for that
        // point appear before the test looks at it.
        QTest::mouseClick(w->vlPgDesigner->viewport(), Qt::RightButton, {}, pos);
        QApplication::processEvents();
    }
    void rightClickOn(const TVLGraphic *object) { rightClick(object->GetObjectBounds().center()); }
    static QAction *item(QMenu *menu, const char *name)
    {
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // pointer.
        auto *a = menu->findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Clicks an item of the open menu, as the user does.
    static void choose(QMenu *menu, const char *name)
    {
        ASSERT_TRUE(menu->isVisible()) << name;
        QAction *a = item(menu, name);
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << name;
        // A mouse click at the centre of the item's geometry instead of trigger(), so the menu
        // handles the click as it would from a user.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QApplication::processEvents();
    }
    // The window with the open menu drawn where it shows.
    QImage grabWithMenu(QMenu *menu)
    {
        QImage shot = w->grab().toImage();
        QPainter painter(&shot);
        // A popup menu is its own top-level window and is not in the window's grab, so it is drawn
        // in at its position mapped into the window.
        painter.drawPixmap(w->mapFromGlobal(menu->pos()), menu->grab());
        return shot;
    }

    int dialogs = 0;
    int answer = QDialog::Rejected;
};

TEST_F(AlbumPopupsTest, PropertiesRestyleTheOthersOnlyAfterOK)
{
    page().DeleteAllObjects();
    auto *first = add<TVLRect>(5, 5);
    auto *second = add<TVLRect>(5, 25);
    auto *third = add<TVLEllipse>(5, 45);
    // The first object's pen (blue, solid, width 3) is the one that the accepted dialog carries
    // over to the other two selected objects.
    first->SetPen(GraphicPen{clBlue, PenStyle::Solid, 3});
    second->SetPen(GraphicPen{clRed, PenStyle::Dash, 1});
    third->SetPen(GraphicPen{clGreen, PenStyle::Solid, 1});
    page().SelectAll();
    auto *button = w->findChild<QToolButton *>(QStringLiteral("tbProperty"));
    ASSERT_TRUE(button->isEnabled());

    // The click lands near the button's left edge, at half its height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_EQ(dialogs, 1);
    // After a rejected dialog the others keep their red and green pens.
    EXPECT_EQ(second->Pen().color, clRed);
    EXPECT_EQ(third->Pen().color, clGreen);

    answer = QDialog::Accepted;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_EQ(dialogs, 2);
    for (const TVLGraphic *other : {static_cast<TVLGraphic *>(second), static_cast<TVLGraphic *>(third)}) {
        EXPECT_EQ(other->Pen().color, clBlue);
        EXPECT_EQ(other->Pen().style, PenStyle::Solid);
    }
}

TEST_F(AlbumPopupsTest, ObjectMenuFollowsTheSelection)
{
    auto *gif = add<TVLImage>(5, 40, 30, 30);
    gif->SetPicture(Picture::fromBytes(PictureKind::Gif, samplepictures::redGif()));
    selectOnly({gif});
    rightClickOn(gif);
    ASSERT_TRUE(w->DesignCommands().PMObject->isVisible());
    // The same item is checked in each later menu, so its state must be set again every time the
    // menu opens.
    QAction *imageEdit = item(w->DesignCommands().PMObject, "mnImageEdit");
    EXPECT_TRUE(imageEdit->isVisible());
    EXPECT_FALSE(imageEdit->isEnabled());
    EXPECT_EQ(imageEdit->toolTip(), kGifHint);
    // U1 appears only for a single text object, as the text case below shows.
    EXPECT_FALSE(item(w->DesignCommands().PMObject, "U1")->isVisible());
    EXPECT_EQ(item(w->DesignCommands().PMObject, "pmProperty")->text(),
              gif->KindName() + QStringLiteral(" 등록정보(&G)..."));
    EXPECT_TRUE(
        keepGrab(grabWithMenu(w->DesignCommands().PMObject), QStringLiteral("album-object-menu-gif")));
    w->DesignCommands().PMObject->hide();

    // A clip-art GIF may be edited.
    auto *clipArt = static_cast<TVLImage *>(page().AddObject(page().CreateObject(TObjectType::otClipArt)));
    clipArt->SetObjectBounds(page().Sheet().LeftMM() + 40, page().Sheet().TopMM() + 40, 30, 30);
    clipArt->SetPicture(Picture::fromBytes(PictureKind::Gif, samplepictures::redGif()));
    selectOnly({clipArt});
    rightClickOn(clipArt);
    ASSERT_TRUE(clipArt->ClipArt());
    EXPECT_TRUE(imageEdit->isVisible());
    EXPECT_TRUE(imageEdit->isEnabled());
    EXPECT_EQ(imageEdit->toolTip(), QStringLiteral("이미지 편집"));
    w->DesignCommands().PMObject->hide();

    // A text: its own editing item; two objects: neither item, grouping on.
    auto *text = add<TVLLabel>(40, 5);
    text->SetCaption(QStringLiteral("봄 소풍"));
    selectOnly({text});
    rightClickOn(text);
    EXPECT_TRUE(item(w->DesignCommands().PMObject, "U1")->isVisible());
    EXPECT_FALSE(imageEdit->isVisible());
    EXPECT_FALSE(item(w->DesignCommands().PMObject, "MenuItem21")->isEnabled());
    EXPECT_TRUE(
        keepGrab(grabWithMenu(w->DesignCommands().PMObject), QStringLiteral("album-object-menu-text")));
    // Choosing U1 puts a TVLMemoBox into the page designer; the edit is ended in place before the
    // next selection.
    choose(w->DesignCommands().PMObject, "U1");
    EXPECT_NE(w->vlPgDesigner->findChild<TVLMemoBox *>(), nullptr);
    text->Edit(EditAction::EndInPlace);

    // With two objects neither U1 nor the image edit item shows, the property item loses the kind
    // name, and MenuItem21 makes exactly one group.
    selectOnly({text, gif});
    rightClickOn(text);
    EXPECT_FALSE(item(w->DesignCommands().PMObject, "U1")->isVisible());
    EXPECT_FALSE(imageEdit->isVisible());
    EXPECT_EQ(item(w->DesignCommands().PMObject, "pmProperty")->text(), QStringLiteral("등록정보(&G)..."));
    EXPECT_TRUE(item(w->DesignCommands().PMObject, "MenuItem21")->isEnabled());
    choose(w->DesignCommands().PMObject, "MenuItem21");
    EXPECT_EQ(page().Groups().Count(), 1);
}

TEST_F(AlbumPopupsTest, FitAndCentreOnTheAlbumPageRefreshTheCell)
{
    auto *rect = add<TVLRect>(3, 4, 20, 10);
    selectOnly({rect});
    rightClickOn(rect);
    // MenuItem17 puts the centre of the 20 x 10 mm box at the sheet's centre, within 0.5 mm;
    // MenuItem16 then gives it the sheet's width and height.
    choose(w->DesignCommands().PMObject, "MenuItem17");
    const TVLSheet &sheet = page().Sheet();
    EXPECT_NEAR(rect->ObjectLeftMM() + rect->ObjectWidthMM() / 2, sheet.LeftMM() + sheet.WidthMM() / 2, 0.5);
    EXPECT_NEAR(rect->ObjectTopMM() + rect->ObjectHeightMM() / 2, sheet.TopMM() + sheet.HeightMM() / 2, 0.5);

    rightClickOn(rect);
    choose(w->DesignCommands().PMObject, "MenuItem16");
    EXPECT_NEAR(rect->ObjectWidthMM(), sheet.WidthMM(), 0.5);
    EXPECT_NEAR(rect->ObjectHeightMM(), sheet.HeightMM(), 0.5);
    // The cell of the label shows the label as it is now.
    EXPECT_EQ(w->PageThumbDesigner(PageOfLabel(page().CurrentLabel))->LabelImage(1),
              page().LabelImage(page().CurrentLabel));

    // Alignment from the menu's sub-menu: tops of two objects.
    auto *other = add<TVLEllipse>(30, 40, 10, 10);
    selectOnly({other, rect});
    rightClickOn(other);
    auto *align = w->DesignCommands().PMObject->findChild<QMenu *>(QStringLiteral("N147"));
    ASSERT_NE(align, nullptr);
    // The item is triggered directly because the alignment sub-menu is not opened; afterwards the
    // two objects' tops match.
    item(align, "N153")->trigger();
    EXPECT_EQ(rect->Top(), other->Top());
}

TEST_F(AlbumPopupsTest, SurfaceMenuSavesOneObjectAndSwitchesTheShownDesignersRulers)
{
    page().ClearSelection();
    // A right click at (4, 4) with nothing selected opens the surface menu, where MenuItem11 stays
    // disabled until one object is selected.
    rightClick(QPoint(4, 4));
    ASSERT_TRUE(w->DesignCommands().PMDesigner->isVisible());
    EXPECT_FALSE(item(w->DesignCommands().PMDesigner, "MenuItem11")->isEnabled());
    EXPECT_TRUE(item(w->DesignCommands().PMDesigner, "R1")->isChecked());
    EXPECT_TRUE(
        keepGrab(grabWithMenu(w->DesignCommands().PMDesigner), QStringLiteral("album-designer-menu")));
    // R1 is checked while the page's ruler is shown; choosing it hides the ruler and its top ruler
    // widget.
    choose(w->DesignCommands().PMDesigner, "R1");
    EXPECT_FALSE(page().ShowRuler());
    EXPECT_FALSE(w->vlPgRulerTop->isVisible());

    // The cover's rulers are its own; the check mark shows them.
    w->pgDesigner->setCurrentWidget(w->tbCoverDesigner);
    QApplication::processEvents();
    // The click goes to the cover's viewport directly, because rightClick always targets the page
    // designer.
    QTest::mouseClick(w->vlCvDesigner->viewport(), Qt::RightButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    ASSERT_TRUE(w->DesignCommands().PMDesigner->isVisible());
    // The cover's R1 is still checked while the page's ruler is off, which shows that the check
    // follows the designer on display.
    EXPECT_TRUE(item(w->DesignCommands().PMDesigner, "R1")->isChecked());
    choose(w->DesignCommands().PMDesigner, "R1");
    EXPECT_FALSE(w->vlCvDesigner->Model().ShowRuler());
    EXPECT_FALSE(page().ShowRuler());
    w->pgDesigner->setCurrentWidget(w->tbPageDesigner);
    QApplication::processEvents();

    rightClick(QPoint(4, 4));
    // Back on the page, R1 turns the page's ruler on again.
    choose(w->DesignCommands().PMDesigner, "R1");
    EXPECT_TRUE(page().ShowRuler());
    EXPECT_TRUE(w->vlPgRulerTop->isVisible());

    // One object selected on the page: the clip file may be saved.
    page().SelectObject(page().Objects().first());
    rightClick(QPoint(4, 4));
    EXPECT_TRUE(item(w->DesignCommands().PMDesigner, "MenuItem11")->isEnabled());
}

TEST_F(AlbumPopupsTest, ActionsFollowTheStepTheAlbumNameAndTheModifiedFlags)
{
    struct Case
    {
        QWidget *step;
        bool named;
        bool modified;
        bool save, insert, zoom;
    };
    // Rows: a named, modified album on step 3 enables everything; without changes saving is off;
    // with no name both saves and inserting are off while zoom stays on; step 4 allows saving
    // only; step 2 allows inserting only.
    const Case cases[] = {
        {w->tbStep3, true, true, true, true, true},    {w->tbStep3, true, false, false, true, true},
        {w->tbStep3, false, true, false, false, true}, {w->tbStep4, true, true, true, false, false},
        {w->tbStep2, true, false, false, true, false},
    };
    for (const Case &c : cases) {
        w->pgMain->setCurrentWidget(c.step);
        w->FileName = c.named ? w->DesignDir + QStringLiteral("가을.mfb") : QString();
        page().SetModified(c.modified);
        // The cover is left unmodified in every row, so the page's flag alone decides whether
        // saving is enabled.
        w->vlCvDesigner->Model().SetModified(false);
        w->UpdateActions();
        // The row's index, from its place in the array, to name the failing row.
        const int row = int(&c - cases);
        EXPECT_EQ(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled(), c.save) << row;
        EXPECT_EQ(w->Action(QStringLiteral("FileSaveAsCmd"))->isEnabled(), c.named) << row;
        for (const char *name : {"VLWordartCmd", "VLClipartCmd", "VLFrameCmd", "VLImageCmd"})
            EXPECT_EQ(w->Action(QLatin1String(name))->isEnabled(), c.insert) << row << name;
        for (const char *name : {"ViewZinCmd", "ViewZoutCmd", "ViewZrealCmd"})
            EXPECT_EQ(w->Action(QLatin1String(name))->isEnabled(), c.zoom) << row << name;
        EXPECT_EQ(w->findChild<QToolButton *>(QStringLiteral("tbZin"))->isEnabled(), c.zoom) << row;
    }
}

TEST_F(AlbumPopupsTest, AResizedWindowRedrawsTheCellsAndKeepsTheDesign)
{
    QByteArray before;
    // The design is written out before and after the resize, and the two must be byte for byte
    // equal.
    ByteWriter out(&before);
    page().WriteAllObjects(out);
    w->resize(1000, 700);
    QApplication::processEvents();
    QByteArray after;
    ByteWriter again(&after);
    page().WriteAllObjects(again);
    EXPECT_EQ(after, before);
    // After the resize the cell must still equal the label's image.
    const QImage cell = w->PageThumbDesigner(1)->LabelImage(1);
    EXPECT_EQ(cell, page().LabelImage(1));
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-design-resized")));
}

} // namespace

namespace {

TEST_F(AlbumPopupsTest, GroupsOfActionsGoOnAndOffWithTheirButtonsAndMenuItems)
{
    const auto widget = [this](const char *name) { return w->findChild<QWidget *>(QLatin1String(name)); };
    const auto menuEntry = [this](const char *name) { return w->findChild<QAction *>(QLatin1String(name)); };
    // Off, on, off again, so that both switching on and switching off after on are checked.
    for (const bool on : {false, true, false}) {
        w->DesignCommands().EnableEditActions(on);
        w->DesignCommands().EnableImageActions(on);
        w->DesignCommands().EnableFontActions(on);
        // Each group's actions, toolbar widgets and menu entries must follow the same on or off
        // value.
        for (const char *name : {"EditCancelCmd", "EditCutCmd", "EditCopyCmd", "EditPasteCmd",
                                 "EditDeleteCmd", "EditPropertyCmd", "ImageEditCmd", "Image90CWCmd",
                                 "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd", "FontNameCmd"})
            EXPECT_EQ(w->Action(QLatin1String(name))->isEnabled(), on) << name;
        for (const char *name : {"tbCancel", "tbCut", "tbCopy", "tbPaste", "tbDelete", "tbProperty",
                                 "btnImageEdit", "tb90CW", "tb90CRW", "tbVFlip", "tbHFlip", "CBFontName",
                                 "CBFontSize", "tbBold", "tbItalic", "tbUnderLine"})
            EXPECT_EQ(widget(name)->isEnabled(), on) << name;
        for (const char *name : {"N902", "N9", "N17"})
            EXPECT_EQ(menuEntry(name)->isEnabled(), on) << name;
        // While the font actions are off, the font box's text is drawn grey (192, 192, 192); while
        // they are on it is any other colour.
        EXPECT_EQ(w->CBFontName->palette().color(QPalette::Text) == QColor(192, 192, 192), !on);
    }
}

} // namespace
