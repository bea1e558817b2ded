/*
 * Drives the shown main window's tool bar, drop-down menus, object pop-up, properties dialog and
 * turn buttons with real mouse and key events, then checks the designer model they change.
 * ToolsTest starts each test on paper QX-4071. Its helpers place objects from millimetre offsets,
 * click the designer's viewport and read whether a named tool is enabled. Selection, enabled tools
 * and menu items follow the last event handled, so the order of clicks and processEvents calls
 * matters. Dialogs are answered by a modal runner set inside the test, and the picture file dialog
 * by a scripted queue.
 */
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/picturefiledialog.h"
#include "shownwindow.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFontComboBox>
#include <QImageReader>
#include <QPushButton>
#include <QTransform>

namespace {

// Window, prompts and environment come from ShownWindowTest; the constructor prepares the paper,
// so m() already has a sheet when a test body starts.
class ToolsTest : public ShownWindowTest
{
protected:
    ToolsTest() { preparePaper(QStringLiteral("QX-4071")); }

    // An object placed on the label as a drag of the mouse places it, at
    // (dx, dy) mm from the label's corner.
    template <typename T>
    T *place(TObjectType kind, Extended dx, Extended dy, Extended width, Extended height)
    {
        // The model creates the object from kind and takes it through AddObject; the caller must
        // pick a T that matches kind, such as TVLLabel for otLabel.
        auto *o = static_cast<T *>(m().AddObject(m().CreateObject(kind)));
        const QRect sheet = w->Designer().PaintBox().ClientBounds();
        // Millimetres become pixels through the model, then are offset from the sheet's client
        // bounds; for dx 10 and width 40 the box runs from sheet.left()+px(10) to that plus
        // px(40).
        const auto px = [&](Extended mm) { return m().UnitsToPixels(mm); };
        const QPoint at(sheet.left() + px(dx), sheet.top() + px(dy));
        // Bounds are set in device pixels, as a drag sets them, so the object works out its own
        // millimetre values.
        o->SetBoundsRect(DeviceRect{at.x(), at.y(), at.x() + px(width), at.y() + px(height)});
        return o;
    }
    // Where the view shows the middle of an object, away from its handles.
    static QPoint onObject(const TVLGraphic *o)
    {
        // The centre of the device bounds, away from the corner handles; Left 100 and Width 40
        // give x 120.
        return QPoint(o->Left() + o->Width() / 2, o->Top() + o->Height() / 2);
    }
    void clickSurface(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w->Designer().viewport(), button, {}, at);
        // Lets the click's queued reactions, such as selection and tool enabling, finish before
        // the test asserts.
        QCoreApplication::processEvents();
    }
    // A point of the label no object covers.
    QPoint emptyLabelPoint() const
    {
        const QRect sheet = w->Designer().PaintBox().ClientBounds();
        // Ten pixels in from the sheet's bottom-right corner; the tests here place their objects
        // from the top-left.
        return QPoint(sheet.right() - 10, sheet.bottom() - 10);
    }
    bool enabled(const char *name) const
    {
        if (QWidget *b = w->Menus().tool(name))
            return b->isEnabled();
        // A name the menus do not know counts as a disabled tool instead of a null dereference.
        return false;
    }
};

TEST_F(ToolsTest, EachDropDownListsItsOwnToolsAndStaysUsable)
{
    // Choosing an item from the drop-down also inserts it, so the model then holds one rectangle;
    // the returned list holds the menu's items.
    EXPECT_EQ(dropDown("tbShape", QStringLiteral("사각형")),
              QStringList({QStringLiteral("사각형"), QStringLiteral("둥근 사각형"), QStringLiteral("원")}));
    ASSERT_EQ(m().ObjectCount(), 1);
    EXPECT_EQ(m().Objects().last()->ObjectType(), TObjectType::otRect);
    EXPECT_TRUE(enabled("tbLineArrow"));
    EXPECT_EQ(dropDown("tbLineArrow", QStringLiteral("화살표")),
              QStringList({QStringLiteral("선"), QStringLiteral("화살표")}));
    ASSERT_EQ(m().ObjectCount(), 2);
    auto *arrow = dynamic_cast<TVLLine *>(m().Objects().last());
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->HasHeads());
    EXPECT_TRUE(enabled("tbShape"));
    // Opened without choosing, each menu still lists only its own items after both have been used.
    EXPECT_EQ(dropDown("tbShape").size(), 3);
    EXPECT_EQ(dropDown("tbLineArrow").size(), 2);

    // Another paper, the same tools.
    prompts->enqueue(Prompter::Answer::No);
    // The switch to another paper prompts about the open design; the queued No answers it, and the
    // new design starts with no objects.
    preparePaper(QStringLiteral("QX-4012"));
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_EQ(dropDown("tbLineArrow", QStringLiteral("선")).size(), 2);
    EXPECT_EQ(dropDown("tbShape", QStringLiteral("원")).size(), 3);
    EXPECT_EQ(m().ObjectCount(), 2);
    EXPECT_TRUE(enabled("tbLineArrow"));
    EXPECT_TRUE(enabled("tbShape"));
}

// The line and shape buttons share one row of the tool bar: where the menu
// opens, column and row together, says whose items it lists.
TEST_F(ToolsTest, InsertMenuListsTheItemsOfTheButtonItOpensUnder)
{
    QToolButton *line = w->Menus().tool("tbLineArrow");
    QToolButton *shape = w->Menus().tool("tbShape");
    ASSERT_TRUE(line && shape);
    reveal(shape);
    const QPoint lineCorner = line->mapToGlobal(QPoint(0, 0));
    const QPoint shapeCorner = shape->mapToGlobal(QPoint(0, 0));
    // The cases below rely on both buttons sitting on one row with the shape button to the right.
    ASSERT_EQ(lineCorner.y(), shapeCorner.y());
    ASSERT_GT(shapeCorner.x(), lineCorner.x());

    const auto items = [&] {
        QStringList texts;
        for (QAction *a : w->Menus().pmInsert->actions())
            texts << a->text();
        return texts;
    };
    const QStringList lines{QStringLiteral("선"), QStringLiteral("화살표")};
    const QStringList shapes{QStringLiteral("사각형"), QStringLiteral("둥근 사각형"), QStringLiteral("원")};
    const int below = line->height();
    struct Case
    {
        const char *where;
        QPoint at;
        QStringList expected; // from the items the step before left
    };
    // Order matters: at a point under neither button the menu keeps the items the step before
    // left. After "on the line button" leaves the line items, "right of both" and then "far under"
    // still expect the line items.
    const Case cases[] = {
        {"under the shape button", shapeCorner + QPoint(0, below), shapes},
        {"under the line button", lineCorner + QPoint(line->width() - 1, below), lines},
        {"under the shape button's right edge", shapeCorner + QPoint(shape->width() - 1, below), shapes},
        {"on the line button", lineCorner + QPoint(2, 2), lines},
        {"the same row, right of both", shapeCorner + QPoint(shape->width() + 40, below), lines},
        {"far under the shape button", shapeCorner + QPoint(2, below + 60), lines},
    };
    for (const Case &k : cases) {
        // Called directly with a global point, as if the menu were opened there.
        w->Menus().pmInsertPopup(k.at);
        EXPECT_EQ(items(), k.expected) << k.where;
    }

    // Opened from the keyboard, the menu opens under the button with the focus.
    const auto byKeyboard = [&](QToolButton *b) {
        // Returns the item texts of the pop-up that the lambda opens.
        return popupItems([&] {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        });
    };
    EXPECT_EQ(byKeyboard(shape), shapes);
    EXPECT_EQ(byKeyboard(line), lines);
    EXPECT_EQ(dropDown("tbShape"), shapes);
}

TEST_F(ToolsTest, FontToolsFollowTheSelection)
{
    const auto fontTools = [&] {
        return QList<bool>{w->EditPanel().CBFontName->isEnabled(),
                           w->EditPanel().CBFontSize->isEnabled(),
                           enabled("tbBold"),
                           enabled("tbItalic"),
                           enabled("tbUnderLine"),
                           enabled("tbOutLine")};
    };
    // Six flags in the order fontTools reads them: name, size, bold, italic, underline, outline.
    const QList<bool> off(6, false), on(6, true);
    EXPECT_EQ(fontTools(), off);
    EXPECT_EQ(w->EditPanel().CBFontSize->currentText(), QString());

    auto *label = place<TVLLabel>(TObjectType::otLabel, 10, 10, 40, 10);
    label->SetCaption(QStringLiteral("굵은 글"));
    label->SetFontSize(14);
    label->SetFontStyle(FontBold);
    auto *rect = place<TVLGraphic>(TObjectType::otRect, 10, 40, 30, 20);
    clickSurface(onObject(label));
    EXPECT_EQ(fontTools(), on);
    EXPECT_EQ(w->EditPanel().CBFontSize->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(w->Menus().tool("tbBold")->isChecked());
    EXPECT_FALSE(w->Menus().tool("tbItalic")->isChecked());

    // A rectangle has no text to outline.
    clickSurface(QPoint(rect->Left(), rect->Top() + rect->Height() / 2));
    // The click at the rectangle's left edge, at mid height, selects only the rectangle.
    ASSERT_EQ(m().Selection().size(), 1);
    EXPECT_FALSE(enabled("tbOutLine"));

    clickSurface(emptyLabelPoint());
    EXPECT_TRUE(m().Selection().isEmpty());
    EXPECT_EQ(fontTools(), off);
    EXPECT_EQ(w->EditPanel().CBFontSize->currentText(), QString());
    EXPECT_FALSE(w->Menus().tool("tbBold")->isChecked());
}

TEST_F(ToolsTest, APropertiesDialogConfirmedUnchangedChangesNothing)
{
    // A label as a user makes it: the tool, typing, then the bold button.
    click("tbLabel");
    ASSERT_EQ(m().ObjectCount(), 1);
    auto *label = dynamic_cast<TVLLabel *>(m().Objects().first());
    ASSERT_TRUE(label);
    // Typing goes to whichever widget the label tool left focused.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bold text"));
    // Clicking empty label ends the typing, so the caption is in the model before the next check.
    clickSurface(emptyLabelPoint());
    EXPECT_EQ(label->Caption(), QStringLiteral("Bold text"));
    clickSurface(onObject(label));
    click("tbBold");
    ASSERT_EQ(label->GetFontStyle() & FontBold, FontBold);
    // A snapshot of the saved design, compared byte for byte after the dialog.
    const QByteArray before = savedBytes(QStringLiteral("before.dgi"));

    // OK clicked on the dialog as shown.
    DialogKit::setModalRunner([](QDialog &dialog) {
        // Shown so the OK button is laid out and takes a real click; the runner returns whatever
        // result the click gave the dialog.
        dialog.show();
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btOk"));
        EXPECT_TRUE(ok);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        return dialog.result();
    });
    // The object's pop-up opens on the press of the right button.
    const QString property = w->EditPanel().SelectedObjectKindName() + QStringLiteral(" 등록정보(&G)...");
    // The item text is built from the selected object's kind name. The second argument names the
    // pop-up item that is chosen, which opens the properties dialog through the runner above.
    const QStringList items = popupItems(
        [&] { QTest::mousePress(w->Designer().viewport(), Qt::RightButton, {}, onObject(label)); }, property);
    // Releases the right button that was pressed, so the view is not left with a button held down.
    QTest::mouseRelease(w->Designer().viewport(), Qt::RightButton, {}, onObject(label));
    ASSERT_TRUE(items.contains(property)) << items.join(u'|').toStdString();
    EXPECT_EQ(label->GetFontStyle() & FontBold, FontBold);
    EXPECT_TRUE(w->Menus().tool("tbBold")->isChecked());
    // The dialog writes its values back on OK (the label's own ones here)
    // and so marks the design modified.
    EXPECT_TRUE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());
    // -1 means no differing byte: OK on unchanged values leaves the saved file as before, even
    // though Save is enabled.
    EXPECT_EQ(firstDifference(savedBytes(QStringLiteral("after.dgi")), before), -1);
}

TEST_F(ToolsTest, QuarterTurnsSwapWidthAndHeightAroundTheCentre)
{
    const QString file = env.path("wide.jpg");
    // A 400×300 picture in a 50×50 mm box. The assertions then expect 50 mm by 50×300/400 = 37.5
    // mm, the picture's proportions.
    imaging::save(imaging::blankImage(400, 300, clRed), file, imaging::FileFormat::Jpeg);
    auto *image = place<TVLImage>(TObjectType::otImage, 10, 10, 50, 50);
    image->SetPicture(Picture::load(file));
    image->SetBoundsRect(DeviceRect{image->Left(), image->Top(), image->Left() + image->Width(),
                                    image->Top() + image->Height()});
    const Extended w0 = image->ObjectWidthMM(), h0 = image->ObjectHeightMM();
    // The centre is recorded so each turn can be checked to keep it; here cx is the left edge plus
    // 25 mm.
    const Extended cx = image->ObjectLeftMM() + w0 / 2, cy = image->ObjectTopMM() + h0 / 2;
    ASSERT_NEAR(double(w0), 50, 0.3);
    ASSERT_NEAR(double(h0), 37.5, 0.3);
    clickSurface(onObject(image));
    ASSERT_EQ(m().Selection().size(), 1);

    // A quarter turn gives a 300×400 picture and swaps the millimetre width and height about the
    // same centre.
    click("btn90");
    EXPECT_EQ(image->GetPicture().size(), QSize(300, 400));
    EXPECT_NEAR(double(image->ObjectWidthMM()), double(h0), 1e-9);
    EXPECT_NEAR(double(image->ObjectHeightMM()), double(w0), 1e-9);
    EXPECT_NEAR(double(image->ObjectLeftMM() + image->ObjectWidthMM() / 2), double(cx), 1e-9);
    EXPECT_NEAR(double(image->ObjectTopMM() + image->ObjectHeightMM() / 2), double(cy), 1e-9);
    click("btnR90");
    EXPECT_EQ(image->GetPicture().size(), QSize(400, 300));
    EXPECT_NEAR(double(image->ObjectWidthMM()), double(w0), 1e-9);
    EXPECT_NEAR(double(image->ObjectHeightMM()), double(h0), 1e-9);
    EXPECT_NEAR(double(image->ObjectLeftMM() + image->ObjectWidthMM() / 2), double(cx), 1e-9);
    // The turns mark the design modified, which enables Save.
    EXPECT_TRUE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());
}

TEST_F(ToolsTest, APhotoTakenTurnedIsPlacedAsTheCameraHeldIt)
{
    // A camera's picture stored sideways, with the tag that says so.
    QImage stored(40, 20, QImage::Format_RGB32);
    // Each quadrant gets its own colour at index (y≥10 ? 2 : 0) + (x≥20 ? 1 : 0), so the quadrant
    // at (30, 5) is green; any turn or mirror shows in where the colours land.
    const QColor corners[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            stored.setPixelColor(x, y, corners[(y >= 10 ? 2 : 0) + (x >= 20 ? 1 : 0)]);
    // Orientation tag 6 marks the stored 40×20 picture as turned. Qt's auto-transforming reader
    // yields the upright 20×40 image used as the reference.
    const QByteArray bytes = samplepictures::withExifOrientation(samplepictures::encoded(stored, "jpeg"), 6);
    const QString file = env.path("turned.jpg");
    ASSERT_TRUE(writeAll(file, bytes));
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    const QImage upright = reader.read();
    ASSERT_EQ(upright.size(), QSize(20, 40));

    ScriptedPictureFileDialog files;
    files.enqueue(file);
    // The picture dialog answers with the file; the runner accepts any other dialog the image tool
    // shows.
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Accepted); });
    click("tbImage");
    ASSERT_EQ(m().ObjectCount(), 1);
    auto *image = dynamic_cast<TVLImage *>(m().Objects().first());
    ASSERT_TRUE(image);
    // The file's bytes are kept as loaded, tag included, while the size reported is the upright
    // one.
    EXPECT_EQ(image->GetPicture().bytes(), bytes);
    EXPECT_EQ(image->GetPicture().size(), QSize(20, 40));
    // Upright means about twice as tall as wide (40 over 20); more than 1.9 allows for rounding.
    EXPECT_GT(image->ObjectHeightMM(), image->ObjectWidthMM() * 1.9);

    // With no selection, handles cannot cover the sampled pixels.
    m().ClearSelection();
    const QImage shown = w->Designer().viewport()->grab().toImage();
    const QRect box(image->Left(), image->Top(), image->Width(), image->Height());
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        const QPoint onScreen(box.left() + int(at.x() * box.width()), box.top() + int(at.y() * box.height()));
        const QPoint inPicture(int(at.x() * upright.width()), int(at.y() * upright.height()));
        // nearest maps each sampled colour to one of the four quadrant colours, so JPEG colour
        // loss does not matter.
        EXPECT_EQ(samplepictures::nearest(shown.pixelColor(onScreen), corners),
                  samplepictures::nearest(upright.pixelColor(inPicture), corners))
            << at.x() << "," << at.y();
    }

    // The photo editor turns what the user sees; the result is stored as
    // it is then seen.
    clickSurface(onObject(image));
    click("btn90");
    // The expected result is the upright image turned a further quarter.
    const QImage turned = upright.transformed(QTransform().rotate(90));
    // Orientation 1 after the turn: the picture is stored as it is now seen, with no turn left to
    // apply.
    EXPECT_EQ(image->GetPicture().orientation(), 1);
    ASSERT_EQ(image->GetPicture().size(), turned.size());
    const QImage result = image->GetPicture().image();
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        const QPoint p(int(at.x() * turned.width()), int(at.y() * turned.height()));
        EXPECT_EQ(samplepictures::nearest(result.pixelColor(p), corners),
                  samplepictures::nearest(turned.pixelColor(p), corners))
            << at.x() << "," << at.y();
    }
}

} // namespace

namespace {

// A clip art of a 12-pixel border round a see-through middle, as a PNG.
QByteArray hollowClipArt()
{
    // 100×80 opaque green with a see-through middle from 12 to 88 across and 12 to 68 down,
    // leaving a 12-pixel border.
    QImage pixels(100, 80, QImage::Format_ARGB32);
    pixels.fill(QColor(30, 120, 60));
    for (int y = 12; y < 68; ++y)
        for (int x = 12; x < 88; ++x)
            pixels.setPixel(x, y, qRgba(0, 0, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    return png;
}

} // namespace

// A clip art laid over a text leaves the text in reach of the mouse through
// its see-through middle; over empty label the clip art keeps the click.
// Tab steps from one to the other.
TEST_F(ToolsTest, AClickThroughAHollowClipArtReachesTheTextBeneath)
{
    auto *text = place<TVLLabel>(TObjectType::otLabel, 15, 12, 18, 6);
    text->SetCaption(QStringLiteral("가을"));
    // Placed after the text, so it lies over it: the text's 15–33 by 12–18 mm lies inside the clip
    // art's 5–55 by 5–45 mm.
    auto *clipArt = place<TVLImage>(TObjectType::otClipArt, 5, 5, 50, 40);
    clipArt->SetPicture(Picture::fromBytes(PictureKind::Png, hollowClipArt()));
    m().ClearSelection();
    QCoreApplication::processEvents();

    // The text's centre falls in the clip art's see-through middle, so the text gets the click.
    clickSurface(onObject(text));
    EXPECT_EQ(m().GetSelectedObjects(), QList<TVLGraphic *>{text});
    // Three quarters across, 75%, is inside the see-through span of 12% to 88%, but over empty
    // label (42.5 mm, right of the text's 33 mm), so the clip art keeps this click.
    clickSurface(QPoint(clipArt->Left() + clipArt->Width() - clipArt->Width() / 4, onObject(clipArt).y()));
    EXPECT_EQ(m().GetSelectedObjects(), QList<TVLGraphic *>{clipArt});
    // Tab sent to the designer moves the selection from the clip art to the text.
    QTest::keyClick(&w->Designer(), Qt::Key_Tab);
    EXPECT_EQ(m().GetSelectedObjects(), QList<TVLGraphic *>{text});
}
