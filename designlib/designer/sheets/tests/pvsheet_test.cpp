/*
 * Exercises the print-preview sheet widget TVLPvSheet by building a sheet record, painting the
 * widget into a gray image through a Canvas, and comparing pixels at cell centres or known
 * millimetre points. The record from threeByFour() fills the paper exactly, so each millimetre is
 * one pixel and every cell centre can be worked out. The tests cover greying labels before the
 * first print position in each fill order, the red cross on image-style labels, the position
 * signal and how Assign and Clear treat it, turning to landscape and back, the lookup of turned
 * paper pictures, and free-layout lists. Each test builds its own sheets, so no state carries
 * between them.
 */
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Silver marks labels before the first print position, lime is the label colour 0x00FF00 of
// threeByFour(), and red and blue come from the cross and the test picture.
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// 3 labels across and 4 down, 60 × 70 mm each, on a 210 × 297 paper in
// the default box (one pixel per millimetre).
TVLSheetInfo threeByFour()
{
    // The cells fill the paper with no gaps: 15 + 3 × 60 + 15 = 210 across and 8 + 4 × 70 + 9 =
    // 297 down. LabelRows holds the count across and LabelCols the count down.
    TVLSheetInfo i;
    i.SheetCode = QStringLiteral("A4");
    i.SheetWidth = 210;
    i.SheetHeight = 297;
    i.LabelRows = 3;
    i.LabelCols = 4;
    i.LeftMargin = 15;
    i.TopMargin = 8;
    i.RightMargin = 15;
    i.BottomMargin = 9;
    i.DistRows = 0;
    i.DistCols = 0;
    i.SheetColor = clWhite;
    i.LabelColor = 0x00FF00;
    i.HoleStyle = TVLHoleStyle::hsNone;
    return i;
}

QImage paint(TVLPvSheet &sheet)
{
    // The gray fill sets apart pixels the sheet never paints from its white paper.
    QImage image(sheet.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        // The canvas is scoped so that painting ends before the image is returned.
        Canvas canvas(&image);
        sheet.Paint(canvas);
    }
    return image;
}

// The colour in the middle of every cell, row by row.
QList<QRgb> cellCentres(const QImage &image)
{
    QList<QRgb> list;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            list << image.pixel(15 + c * 60 + 30, 8 + r * 70 + 35);
    return list;
}

TEST(PvSheet, GreysTheLabelsBeforeTheFirstPrintPositionInFillOrder)
{
    // W is bare paper, seen where no labels are drawn at all.
    const QRgb S = kSilver, L = kLime, W = qRgb(255, 255, 255);
    struct Case
    {
        // The first position is a QPoint of column and row. With {2, 1} and direction 1 (row by
        // row), cells 0 to 4 come before it and stay silver. With direction 2 (column by column),
        // columns 0 and 1 and the top of column 2 come first, which leaves only cells 5, 8 and 11
        // lime.
        int direction;
        QPoint first;
        QList<QRgb> cells; // row by row
    };
    const Case cases[] = {
        {1, {2, 1}, {S, S, S, S, S, L, L, L, L, L, L, L}},
        {2, {2, 1}, {S, S, S, S, S, L, S, S, L, S, S, L}},
        {1, {5, 0}, {S, S, S, S, S, S, S, S, S, S, S, S}}, // outside: never reached
        {1, {0, 0}, {L, L, L, L, L, L, L, L, L, L, L, L}},
        {0, {0, 0}, {W, W, W, W, W, W, W, W, W, W, W, W}}, // no direction: no labels
        {3, {0, 0}, {W, W, W, W, W, W, W, W, W, W, W, W}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh sheet, so no earlier direction or position is left behind.
        TVLPvSheet sheet;
        sheet.SetSheetInfo(threeByFour());
        sheet.SetSheetPrnDirection(c.direction);
        sheet.SetFirstLabelPos(c.first);
        EXPECT_EQ(cellCentres(paint(sheet)), c.cells) << "direction " << c.direction;
    }
}

TEST(PvSheet, ImageLabelsBeforeTheStartCarryARedCross)
{
    TVLPvSheet sheet;
    TVLSheetInfo info = threeByFour();
    // Image-style labels are drawn from the picture, and each label gets a 10 × 10 mm hole 5 mm in
    // from its top-left corner.
    info.LabelStyle = TVLSheetStyle::stImage;
    info.HoleStyle = TVLHoleStyle::hsEllipse;
    info.HoleLeft = info.HoleTop = 5;
    info.HoleWidth = info.HoleHeight = 10;
    sheet.SetSheetInfo(info);
    sheet.SetFirstLabelPos({1, 0});
    // Without a picture there are no labels to draw.
    EXPECT_EQ(paint(sheet).pixel(45, 43), qRgb(255, 255, 255));
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The 10 × 10 picture is stretched over each label, so label 2's centre at (105, 43) reads
    // blue.
    sheet.SetPicture(blue);
    const QImage image = paint(sheet);
    // With {1, 0} as the first position, only label 1 comes before the start. (45, 43) is its
    // centre, where the diagonals cross, and (15, 8) is its top-left corner.
    EXPECT_EQ(image.pixel(45, 43), kRed);          // label 1's crossing diagonals
    EXPECT_EQ(image.pixel(15, 8), kRed);           // and their start
    EXPECT_EQ(image.pixel(105, 43), kBlue);        // label 2 onwards: no cross
    // (25, 13) lies inside label 1's hole and (85, 13) inside label 2's, and both stay black
    // through the picture and the cross.
    EXPECT_EQ(image.pixel(25, 13), qRgb(0, 0, 0)); // holes stay black
    EXPECT_EQ(image.pixel(85, 13), qRgb(0, 0, 0));
}

TEST(PvSheet, TheFirstPositionChangesOnceAndTravelsWithTheRecord)
{
    TVLPvSheet sheet;
    sheet.SetSheetInfo(threeByFour());
    QSignalSpy moved(&sheet, &TVLPvSheet::AfterPrintPositionChange);
    sheet.SetFirstLabelPos({2, 1});
    sheet.SetFirstLabelPos({2, 1});
    // Setting the same position again emits nothing. The signal carries the row in argument 1 and
    // the column in argument 2.
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 1); // row first
    EXPECT_EQ(moved[0][2].toInt(), 2);

    // Clicks choose it only when accepted, and only on a label.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(45, 43));
    EXPECT_EQ(sheet.FirstLabelPos(), QPoint(2, 1));
    sheet.SetAcceptFirstLabelPos(true);
    // (5, 5) lies in the margin, so even an accepted click there chooses nothing. A right-button
    // click on label 2 does choose a position.
    QTest::mouseClick(&sheet, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(moved.size(), 1);
    QTest::mouseClick(&sheet, Qt::RightButton, {}, QPoint(105, 43));
    EXPECT_EQ(sheet.FirstLabelPos(), QPoint(1, 0));
    EXPECT_EQ(moved.size(), 2);

    // Copied with the record, without the event; Clear keeps it.
    TVLPvSheet other;
    QSignalSpy otherMoved(&other, &TVLPvSheet::AfterPrintPositionChange);
    // Assign copies the first position without emitting the signal on the receiving sheet.
    other.Assign(sheet);
    EXPECT_EQ(other.FirstLabelPos(), QPoint(1, 0));
    EXPECT_EQ(otherMoved.size(), 0);
    other.SetHoleStyle(TVLHoleStyle::hsEllipse);
    // Clear resets the grid fields, so rows become 0 and the sheet colour white, but it keeps the
    // first position and the hole style.
    other.Clear();
    EXPECT_EQ(other.FirstLabelPos(), QPoint(1, 0));
    EXPECT_EQ(other.SheetInfo().HoleStyle, TVLHoleStyle::hsEllipse);
    EXPECT_EQ(other.SheetInfo().LabelRows, 0);
    EXPECT_EQ(other.SheetInfo().SheetColor, clWhite);

    // Never in design files.
    auto header = [](const TVLSheetInfo &info) {
        // The header is written from a model that holds only the given record, so two records can
        // be compared byte for byte.
        TVLDesignerModel model;
        model.SetSheetInfo(info);
        QByteArray bytes;
        ByteWriter out(&bytes);
        VLDFileStream::WriteSheetInfo(out, model);
        return bytes;
    };
    TVLSheetInfo moved2 = threeByFour();
    moved2.FirstLabelPosX = 2;
    moved2.FirstLabelPosY = 3;
    // Records that differ only in FirstLabelPosX and FirstLabelPosY write identical bytes, so the
    // position is never stored in the header.
    EXPECT_EQ(header(moved2), header(threeByFour()));
}

TEST(PvSheet, TurningToLandscapeAndBackRestoresItsOwnRecord)
{
    // The values 1 to 9 are all different, so each turned field shows where it came from.
    TVLSheetInfo a = threeByFour();
    a.LeftMargin = 1;
    a.TopMargin = 2;
    a.RightMargin = 3;
    a.BottomMargin = 4;
    a.DistRows = 5;
    a.HoleLeft = 6;
    a.HoleWidth = 7;
    a.ClipAdjustX = 8;
    a.RoundWidth = 9;
    TVLPvSheet first;
    first.SetSheetInfo(a);
    first.SetSheetOrientation(QPageLayout::Landscape);
    const TVLSheetInfo &t = first.SheetInfo();
    EXPECT_EQ(t.SheetWidth, 297);
    EXPECT_EQ(t.SheetHeight, 210);
    EXPECT_EQ(t.LabelRows, 4);
    EXPECT_EQ(t.LabelCols, 3);
    // Turning to landscape moves each margin one side round: left takes the top (2), top the right
    // (3), right the bottom (4), and bottom the left (1). Every X or width field passes to its Y
    // or height counterpart.
    EXPECT_EQ(t.LeftMargin, 2);
    EXPECT_EQ(t.TopMargin, 3);
    EXPECT_EQ(t.RightMargin, 4);
    EXPECT_EQ(t.BottomMargin, 1);
    EXPECT_EQ(t.DistCols, 5);
    EXPECT_EQ(t.HoleTop, 6);
    EXPECT_EQ(t.HoleHeight, 7);
    EXPECT_EQ(t.ClipAdjustY, 8);
    EXPECT_EQ(t.RoundHeight, 9);
    // Landscape again changes nothing.
    const TVLSheetInfo turned = first.SheetInfo();
    first.SetSheetOrientation(QPageLayout::Landscape);
    EXPECT_EQ(first.SheetInfo(), turned);

    // A second preview turned in between keeps its own paper.
    TVLPvSheet second;
    TVLSheetInfo b = threeByFour();
    b.SheetWidth = 100;
    b.SheetHeight = 150;
    second.SetSheetInfo(b);
    second.SetSheetOrientation(QPageLayout::Landscape);
    first.SetSheetOrientation(QPageLayout::Portrait);
    second.SetSheetOrientation(QPageLayout::Portrait);
    EXPECT_EQ(first.SheetInfo(), a);
    EXPECT_EQ(second.SheetInfo(), b);
    first.SetSheetOrientation(QPageLayout::Portrait);
    EXPECT_EQ(first.SheetInfo(), a);
}

TEST(PvSheet, TurnedPicturesComeFromThePaperPictureFolderOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto save = [&](const QString &name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(folder.filePath(name), "BMP"));
    };
    // p has both an upright and a turned picture (the name with "_"), q has only a turned one, and
    // r has only an upright one.
    save(QStringLiteral("p.bmp"), 4, 2);
    save(QStringLiteral("p_.bmp"), 2, 4);
    save(QStringLiteral("q_.bmp"), 2, 4);
    save(QStringLiteral("r.bmp"), 4, 2);
    struct Case
    {
        QString path;
        TVLSheetStyle style;
        QSize landscape; // empty: no picture
    };
    // Only the file name of ImagePath is looked up in the folder. The directory is ignored and the
    // trailing space in the first case does not stop the lookup. q.bmp finds nothing even though
    // q_.bmp exists.
    const Case cases[] = {
        {QStringLiteral("C:\\Papers\\p.bmp "), TVLSheetStyle::stImage, {2, 4}}, // the turned picture
        {QStringLiteral("r.bmp"), TVLSheetStyle::stImage, {4, 2}},              // only the upright one
        {QStringLiteral("q.bmp"), TVLSheetStyle::stImage, {}},                  // no q.bmp: none
        {QStringLiteral("p.bmp"), TVLSheetStyle::stRectangle, {}},
        {QStringLiteral("../p.bmp"), TVLSheetStyle::stImage, {2, 4}}, // the name alone counts
    };
    for (const Case &c : cases) {
        TVLPvSheet sheet;
        sheet.SetPaperPictureFolder(folder.path());
        TVLSheetInfo info = threeByFour();
        info.LabelStyle = c.style;
        info.ImagePath = c.path;
        sheet.SetSheetInfo(info);
        sheet.SetSheetOrientation(QPageLayout::Landscape);
        // A null picture counts as an empty size, so "no picture" and an expected empty size
        // compare equal.
        EXPECT_EQ(sheet.Picture().isNull() ? QSize() : sheet.Picture().size(),
                  c.landscape.isEmpty() ? QSize() : c.landscape)
            << c.path.toStdString();
        // Turning back to portrait brings back the 4 × 2 upright picture wherever one was found.
        sheet.SetSheetOrientation(QPageLayout::Portrait);
        if (c.style == TVLSheetStyle::stImage && !c.landscape.isEmpty()) {
            EXPECT_EQ(sheet.Picture().size(), QSize(4, 2));
        }
    }
    // Nothing is read without a folder.
    TVLPvSheet sheet;
    TVLSheetInfo info = threeByFour();
    info.LabelStyle = TVLSheetStyle::stImage;
    info.ImagePath = folder.filePath(QStringLiteral("p.bmp"));
    sheet.SetSheetInfo(info);
    sheet.SetSheetOrientation(QPageLayout::Landscape);
    EXPECT_TRUE(sheet.Picture().isNull());
}

TEST(PvSheet, FreeLayoutLabelsAreDrawnFromTheirLists)
{
    TVLPvSheet sheet;
    TVLSheetInfo info = threeByFour();
    info.LabelStyle = TVLSheetStyle::stFree;
    // Each list holds slash-separated entries, one per label. Label 3 is still drawn with left 10
    // and height 30, so a one-entry list serves every label. Positions are millimetres from the
    // paper's corner.
    info.MixedLabelCnt = 3;
    info.MixedLabelInfo.LABL_TYPE = QStringLiteral("1/");
    info.MixedLabelInfo.MAGN_LEFT = QStringLiteral("10/");
    info.MixedLabelInfo.MAGN_TOPX = QStringLiteral("10/50/90/");
    info.MixedLabelInfo.LABL_HIGT = QStringLiteral("30/");
    info.MixedLabelInfo.LABL_WIDT = QStringLiteral("10/2O/20/");
    sheet.SetSheetInfo(info);
    QImage image;
    // The width entry "2O" holds a letter; painting must not throw, and label 2 is simply left
    // out.
    EXPECT_NO_THROW(image = paint(sheet));
    EXPECT_EQ(image.pixel(15, 25), kLime); // 10 wide
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 65), qRgb(255, 255, 255)); // a width of "2O": not drawn
    EXPECT_EQ(image.pixel(25, 105), kLime);              // 20 wide
    // A change of the hole corners alone is a change.
    TVLMixLBLInfo lists = sheet.MixLBLInfo();
    lists.HOLO_HIGT = QStringLiteral("1/");
    sheet.SetMixLBLInfo(lists);
    EXPECT_EQ(sheet.MixLBLInfo().HOLO_HIGT, QStringLiteral("1/"));
}

} // namespace
