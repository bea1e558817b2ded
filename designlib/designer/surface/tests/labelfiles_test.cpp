/*
 * Tests the label-sheet side of the designer model. When the model switches labels, it writes the
 * current label's own objects to a numbered file in its temporary folder and reads the target
 * label's file back, while objects marked common stay in place. Label images are rendered at a
 * scale that fits the paper into the image box, and landscape images are turned upright. The
 * rotation helpers are checked against QTransform, orientation turns the label and its hole, and
 * the stream version puts a read version in force. SheetDesign gives each test a 2 × 2 sheet and a
 * 200 × 200 image box.
 */
#include "designlib/designer/surface/rotatebitmap.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "platform/ui/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

// A sheet of 2 × 2 labels of 50 × 30 mm on a white paper.
struct SheetDesign : StreamDesign
{
    SheetDesign()
    {
        EXPECT_EQ(model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        model.LayoutMode = 5;
        model.SetImageBoxSize(200, 200);
        model.SetMaxUndoLevel(5);
    }
    // Lists each object's position and size in millimetres, in stacking order, so a design can be
    // compared before and after a round trip through its file.
    QList<QRectF> geometry() const
    {
        QList<QRectF> list;
        for (const TVLGraphic *o : model.Objects())
            list.append(QRectF(double(o->ObjectLeftMM()), double(o->ObjectTopMM()),
                               double(o->ObjectWidthMM()), double(o->ObjectHeightMM())));
        return list;
    }
};

TEST(LabelFiles, SwitchingLabelsKeepsEachLabelsOwnDesign)
{
    SheetDesign d;
    d.model.CurrentLabel = 3;
    TVLRect *common = d.add(1, 1);
    // Label number 1 marks this object as common, so it survives the switch while the label's own
    // objects are written away.
    common->SetLabelNo(1);
    d.add(10, 10);
    d.add<TVLEllipse>(20, 5, 7, 3);
    // An undo step taken before the switch; coming back must find the undo list empty.
    d.model.RecordAddUndo(common);
    const QList<QRectF> label3 = d.geometry();
    d.model.SetModified(true);

    // Leaving label 3 writes its file and image. Label 4 has no file yet, so it shows only the
    // common object.
    ASSERT_TRUE(d.model.SwitchToLabel(4));
    EXPECT_EQ(d.model.CurrentLabel, 4);
    ASSERT_EQ(d.model.ObjectCount(), 1); // the common object only
    EXPECT_EQ(d.model.Objects()[0]->LabelNo(), 1);
    EXPECT_TRUE(d.model.LabelContent(0));
    EXPECT_TRUE(d.model.LabelContent(3));
    EXPECT_FALSE(d.model.LabelContent(4));
    EXPECT_TRUE(QFile::exists(d.model.LabelFileName(3)));
    EXPECT_FALSE(d.model.LabelImage(3).isNull());

    ASSERT_TRUE(d.model.SwitchToLabel(3));
    EXPECT_EQ(d.geometry(), label3);
    EXPECT_EQ(d.model.Objects()[2]->ObjectType(), TObjectType::otEllipse);
    EXPECT_EQ(d.model.Objects()[2]->LabelNo(), 10001);
    EXPECT_TRUE(d.model.Modified());
    EXPECT_EQ(d.model.UndoCount(), 0);

    // Label 3 loses all its own objects: it reads as empty from now on.
    d.model.DeleteAllObjects();
    ASSERT_TRUE(d.model.SwitchToLabel(4));
    EXPECT_FALSE(d.model.LabelContent(3));
    EXPECT_FALSE(d.model.LabelContent(0));
    EXPECT_TRUE(d.model.LoadLabelObjectList(3, true).empty());
}

TEST(LabelFiles, FilesAreNamedByPrefixAndThreeDigits)
{
    SheetDesign d;
    // Names end in the label number as three digits. Label numbers 501 and −1 give no name, and so
    // does a relative TempDir.
    EXPECT_TRUE(d.model.LabelFileName(7).endsWith(QStringLiteral("/00_007.$$$")));
    EXPECT_TRUE(d.model.LabelFileName(0).endsWith(QStringLiteral("/00_000.$$$")));
    EXPECT_TRUE(d.model.LabelFileName(501).isEmpty());
    EXPECT_TRUE(d.model.LabelFileName(-1).isEmpty());
    d.model.TempDir = QStringLiteral("relative/");
    EXPECT_TRUE(d.model.LabelFileName(1).isEmpty());
}

TEST(LabelFiles, AFileThatCannotBeWrittenIsReportedAndTheLabelStays)
{
    SheetDesign d;
    d.model.CurrentLabel = 2;
    d.add(1, 1);
    d.add(20, 1);
    const QList<QRectF> before = d.geometry();
    d.model.TempDir = d.model.TempDir + QStringLiteral("no-such-folder/");
    ScriptedPrompterGuard prompter;
    // The write fails, so the switch is refused: the current label and its objects stay, label 2
    // records no content, and one prompt names the missing folder.
    EXPECT_FALSE(d.model.SwitchToLabel(5));
    EXPECT_EQ(d.model.CurrentLabel, 2);
    EXPECT_EQ(d.geometry(), before);
    EXPECT_FALSE(d.model.LabelContent(2));
    ASSERT_EQ(prompter->calls().size(), 1);
    EXPECT_EQ(prompter->calls()[0].caption, QString::fromUtf8("안내"));
    EXPECT_TRUE(prompter->calls()[0].text.contains(QStringLiteral("no-such-folder")));
}

TEST(LabelFiles, ANewDesignStartsWithoutTheFilesOfTheLastOne)
{
    SheetDesign d;
    d.model.CurrentLabel = 1;
    d.add(1, 1);
    ASSERT_TRUE(d.model.SaveCurrentLabel());
    const QString mine = d.model.LabelFileName(1);
    ASSERT_TRUE(QFile::exists(mine));
    QFile other(d.model.TempDir + QStringLiteral("notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // Only this design's label files are removed; the unrelated file in the same folder stays.
    d.model.ResetLabels();
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_TRUE(other.exists());
    EXPECT_FALSE(d.model.LabelContent(1));
    EXPECT_TRUE(d.model.LabelImage(1).isNull());
}

TEST(LabelImages, ThePaperFitsTheBoxWithItsProportions)
{
    struct Case
    {
        Extended width, height;
        int pixels;
        Extended scale;
    };
    // A4 upright and turned, into a box of 210 × 297 pixels.
    const Case cases[] = {{210, 297, 210, 1.0L}, {297, 210, 210, 210.0L / 297}};
    for (const Case &c : cases) {
        StreamDesign d;
        TVLSheetInfo info;
        info.SheetWidth = c.width;
        info.SheetHeight = c.height;
        info.LabelRows = 1;
        info.LabelCols = 1;
        ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
        d.model.SetImageBoxSize(210, 297);
        EXPECT_EQ(d.model.UpdateImageScale(), c.pixels);
        EXPECT_EQ(d.model.ImageScale(), c.scale);
    }
    StreamDesign hidden;
    hidden.model.Sheet().SetVisible(false);
    // A hidden sheet has nothing to scale, so the answer is −1.
    EXPECT_EQ(hidden.model.UpdateImageScale(), -1);
}

TEST(LabelImages, LandscapeImagesAreTurnedUpright)
{
    SheetDesign d;
    d.model.CurrentLabel = 1;
    d.add(0, 0, 5, 5);
    d.model.Orientation = 1;
    // With Orientation 1 the image is turned upright: the 50 × 30 mm label at two pixels per
    // millimetre comes out 100 × 60.
    d.model.RenderCurrentLabelImage();
    // Two pixels to the millimetre: a 50 × 30 mm label.
    EXPECT_EQ(d.model.LabelImage(1).size(), QSize(100, 60));
}

QImage randomImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    // A fixed seed makes the pixels the same on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

TEST(RotateBitmap, AQuarterTurnIsExactForEveryHeight)
{
    // Odd and even sizes, including a single column, exercise every edge of the quarter turn.
    for (const QSize size : {QSize(4, 2), QSize(5, 3), QSize(7, 6), QSize(1, 9)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage source = randomImage(size.width(), size.height());
        QImage turned;
        RotateBitmap90(source, turned);
        EXPECT_EQ(turned, source.transformed(QTransform().rotate(90)));
        // A clockwise quarter turn moves the source's bottom-left pixel to the top-left.
        EXPECT_EQ(turned.pixel(0, 0), source.pixel(0, size.height() - 1));
    }
}

TEST(RotateBitmap, TheGeneralTurnWhitensWhatLiesOutside)
{
    const QImage source = randomImage(6, 4);
    QImage same(6, 4, QImage::Format_RGB888);
    // At angle 0 into a same-sized image, the copy is exact; at 180, the bottom-right pixel takes
    // the top-left one.
    RotateBitmap(source, same, -1, -1, 0);
    EXPECT_EQ(same, source);
    QImage half(6, 4, QImage::Format_RGB888);
    RotateBitmap(source, half, -1, -1, 180);
    EXPECT_EQ(half.pixel(5, 3), source.pixel(0, 0));
    QImage wide(10, 4, QImage::Format_RGB888);
    RotateBitmap(source, wide, -1, -1, 0);
    // Pixels of the wider target that no source pixel reaches are left white.
    EXPECT_EQ(wide.pixel(9, 0), qRgb(255, 255, 255));
}

TEST(Orientation, ALandscapeSheetTurnsTheLabelAndItsHole)
{
    SheetDesign d;
    TVLSheetInfo info = d.model.SheetInfo();
    info.HoleLeft = 5;
    info.HoleTop = 10;
    info.HoleWidth = 8;
    info.HoleHeight = 6;
    ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
    const Extended widthBefore = d.model.Sheet().WidthMM();

    // The turn is refused unless Tag is 1, so both the orientation and the sheet stay unchanged.
    d.model.SetOrientation(1); // Tag 0: not the photo-sheet designer
    EXPECT_EQ(d.model.Orientation, 0);
    EXPECT_EQ(d.model.Sheet().WidthMM(), widthBefore);

    d.model.Tag = 1;
    // The turn swaps the label's width and height and turns the hole a quarter. The new hole left
    // is the old top, 10, and the new top is label width 50 − hole left 5 − hole width 8 = 37; the
    // hole's width and height swap.
    d.model.SetOrientation(1);
    const TVLSheet &s = d.model.Sheet();
    EXPECT_EQ(s.WidthMM(), 30);
    EXPECT_EQ(s.HeightMM(), 50);
    EXPECT_EQ(s.HoleLeft, 10);
    EXPECT_EQ(s.HoleTop, 37);
    EXPECT_EQ(s.HoleWidth, 6);
    EXPECT_EQ(s.HoleHeight, 8);
    // Turning back restores the original sheet and hole.
    d.model.SetOrientation(0);
    EXPECT_EQ(s.WidthMM(), 50);
    EXPECT_EQ(s.HoleLeft, 5);
}

TEST(Orientation, StreamVersionDecidesTheReadersAndTheConversion)
{
    StreamDesign d;
    // 302 becomes the read version in force and leaves a conversion pending. A later 0 puts 303 in
    // force, while the stored stream version stays 302.
    d.model.SetStreamVersion(302);
    EXPECT_EQ(designLibState().ReadVersion, 302);
    EXPECT_TRUE(d.model.ConvertPending);
    d.model.SetStreamVersion(0);
    EXPECT_EQ(designLibState().ReadVersion, 303);
    EXPECT_EQ(d.model.StreamVersion, 302);
}

} // namespace

namespace {

TEST(LabelFiles, CopyingALabelOntoItselfKeepsIt)
{
    SheetDesign d;
    d.model.CurrentLabel = 2;
    d.add(1, 1);
    ASSERT_TRUE(d.model.SaveCurrentLabel());
    d.model.SetModified(false);
    // The current label is 2, so copying −1 onto 2 is a copy onto itself: it is refused, changes
    // nothing and leaves the design unmodified.
    EXPECT_FALSE(d.model.CopyLabel(-1, 2, false));
    EXPECT_TRUE(d.model.LabelContent(2));
    EXPECT_FALSE(d.model.Modified());
    EXPECT_FALSE(d.model.CopyLabel(3, 5, true)); // nothing on label 3

    // With false, the label is moved: label 2 loses its content, label 5 gains the one object, and
    // the design is marked modified.
    ASSERT_TRUE(d.model.CopyLabel(-1, 5, false)); // a move
    EXPECT_FALSE(d.model.LabelContent(2));
    EXPECT_TRUE(d.model.LabelContent(5));
    EXPECT_TRUE(d.model.Modified());
    EXPECT_EQ(d.model.LabelImage(5), d.model.LabelImage(2));
    EXPECT_EQ(d.model.LoadLabelObjectList(5, false).size(), 1u);

    // Clearing returns to label 1 with no objects, removes the label files and hides the sheet.
    d.model.ClearDesign();
    EXPECT_EQ(d.model.CurrentLabel, 1);
    EXPECT_EQ(d.model.ObjectCount(), 0);
    EXPECT_FALSE(d.model.LabelContent(5));
    EXPECT_FALSE(QFile::exists(d.model.LabelFileName(5)));
    EXPECT_FALSE(d.model.Sheet().Visible());
}

} // namespace
