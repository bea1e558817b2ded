/*
 * Exercises the designer model's unit conversion, the sheet-record checks and label-size helpers,
 * the reading of slash-separated mixed-label lists, and the lookup of sheet pictures in a folder.
 * Each test builds its own model, so no state is shared between tests. The picture test writes
 * real files into a temporary directory, including a symbolic link and a PNG with a patched
 * header.
 */
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/sheetinfo.h"
#include "designlib/designer/surface/sheetpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Halves round to even. At 96 dpi, 1/64 inch is 1.5 px and gives 2, while 3/64 inch is 4.5 px and
// gives 4. At 100 dpi, 0.125 inch is 12.5 px and gives 12, and 0.375 inch is 37.5 px and gives 38.
// Negative lengths give 0.
TEST(DesignerUnits, ConvertWithHalvesToEvenAndNothingBelowZero)
{
    struct Case
    {
        int dpi;
        TRulerUnit unit;
        Extended units;
        int pixels;
    };
    const TRulerUnit mm = TRulerUnit::ruMM, inch = TRulerUnit::ruInch;
    const Case cases[] = {
        {96, mm, 25.4L, 96},      {96, mm, 10, 38},         {96, mm, 0, 0},          {96, mm, -5, 0},
        {96, inch, 0.015625L, 2}, {96, inch, 0.046875L, 4}, {96, inch, 1, 96},       {100, mm, 10, 39},
        {100, mm, 25.4L, 100},    {100, inch, 0.125L, 12},  {100, inch, 0.375L, 38}, {100, inch, 0.0625L, 6},
    };
    for (const Case &c : cases) {
        // A fresh model for each case keeps one case's dpi and unit from leaking into the next.
        TVLDesignerModel model;
        model.SetScreenDpi(c.dpi);
        model.SetRulerUnit(c.unit);
        EXPECT_EQ(model.UnitsToPixels(c.units), c.pixels) << c.dpi << " dpi, " << double(c.units);
    }
    TVLDesignerModel model;
    model.SetScreenDpi(96);
    EXPECT_EQ(model.PixelsToUnits(-5), 0);
    EXPECT_EQ(model.PixelsToUnits(0), 0);
    // With no ruler unit set, 96 px at 96 dpi reads back as 25.4.
    EXPECT_NEAR(double(model.PixelsToUnits(96)), 25.4, 1e-12);
    // Zoom is a percentage: 25.4 units, 96 px at 100, become 192 px at 200.
    model.SetZoom(200);
    EXPECT_EQ(model.UnitsToPixels(25.4L), 192);
}

// Rows run across the width and columns down the height. Width is (100 − 5 − 5 − 10) / 2 = 40;
// height is (297 − 10 − 7 − 3 × 2) / 4 = 68.5.
TEST(SheetInfo, LabelSizeFollowsTheGridAndAnEmptyGridGivesZero)
{
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.LeftMargin = 5;
    info.RightMargin = 5;
    info.LabelRows = 2;
    info.DistRows = 10;
    info.SheetHeight = 297;
    info.TopMargin = 10;
    info.BottomMargin = 7;
    info.LabelCols = 4;
    info.DistCols = 2;
    EXPECT_EQ(GetLabelWidth(info), 40);
    EXPECT_EQ(GetLabelHeight(info), 68.5L);
    // An empty grid yields 0 instead of dividing by zero.
    info.LabelRows = 0;
    info.LabelCols = 0;
    EXPECT_EQ(GetLabelWidth(info), 0);
    EXPECT_EQ(GetLabelHeight(info), 0);
}

// A refused record leaves the model holding exactly the record it had before.
TEST(SheetInfo, RecordsThatCannotBeLaidOutAreRefusedAndTheCurrentOneKept)
{
    TVLSheetInfo good;
    good.LabelName = QStringLiteral("A4 2x4");
    good.SheetWidth = 210;
    good.SheetHeight = 297;
    good.LabelRows = 2;
    good.LabelCols = 4;
    TVLDesignerModel model;
    ASSERT_EQ(model.SetSheetInfo(good), SheetInfoFault::None);

    struct Case
    {
        int rows, cols;
        Extended width, height;
        int mixed;
        SheetInfoFault fault;
    };
    // A positive MixedLabelCnt lets rows and columns be zero, but paper size is still required.
    // The limit of 500 applies both to the grid product and to the mixed count; 65536 × 65536 is
    // 2^32, which a 32-bit product would wrap to 0.
    const Case cases[] = {
        {0, 4, 210, 297, 0, SheetInfoFault::NoColumns},
        {2, 0, 210, 297, 0, SheetInfoFault::NoRows},
        {-1, 4, 210, 297, 0, SheetInfoFault::NoColumns},
        {2, 4, 0, 297, 0, SheetInfoFault::NoPaperSize},
        {2, 4, 210, 0, 0, SheetInfoFault::NoPaperSize},
        {0, 0, 210, 0, 3, SheetInfoFault::NoPaperSize},
        {0, 0, 210, 297, 3, SheetInfoFault::None},
        // A sheet holds at most 500 labels; the product must not wrap.
        {20, 25, 210, 297, 0, SheetInfoFault::None},
        {20, 26, 210, 297, 0, SheetInfoFault::TooManyLabels},
        {65536, 65536, 210, 297, 0, SheetInfoFault::TooManyLabels},
        {0, 0, 210, 297, 500, SheetInfoFault::None},
        {0, 0, 210, 297, 501, SheetInfoFault::TooManyLabels},
    };
    for (const Case &c : cases) {
        // The changed name makes a kept record distinguishable from the refused one when they are
        // compared.
        TVLSheetInfo bad = good;
        bad.LabelName = QStringLiteral("other");
        bad.LabelRows = c.rows;
        bad.LabelCols = c.cols;
        bad.SheetWidth = c.width;
        bad.SheetHeight = c.height;
        bad.MixedLabelCnt = c.mixed;
        EXPECT_EQ(model.SetSheetInfo(bad), c.fault) << c.rows << " " << c.cols;
        // After an accepted case the good record is set back, so the next refusal is again checked
        // against it.
        if (c.fault != SheetInfoFault::None)
            EXPECT_EQ(model.SheetInfo(), good);
        else
            ASSERT_EQ(model.SetSheetInfo(good), SheetInfoFault::None);
    }
}

// Values are taken as the n-th "/"-terminated entry of each list, counting from 1.
TEST(MixLabelInfo, TakesTheNthValueRepeatsTheLastAndZeroWhereThereIsNone)
{
    TVLMixLBLInfo lists;
    lists.LABL_HIGT = QStringLiteral("40/60/");
    lists.LABL_WIDT = QStringLiteral("40");
    lists.MAGN_LEFT = QStringLiteral("5/10/15/");
    lists.LABL_TYPE = QStringLiteral("1/3/");
    lists.HOLE_TYPE = QStringLiteral("0/3/");
    lists.HOLE_LEFT = QStringLiteral("7/8/");
    lists.HOLO_WIDT = QStringLiteral("1/2/");

    // Label 2 of "40/60/" is "60"; an empty list, such as HOLE_TOPX here, gives "0".
    const TVLMixLBLInfo second = ExtractMixLabelInfo(lists, 2);
    EXPECT_EQ(second.LABL_HIGT, "60");
    EXPECT_EQ(second.MAGN_LEFT, "10");
    EXPECT_EQ(second.LABL_TYPE, "3");
    EXPECT_EQ(second.LABL_WIDT, "0"); // a list without "/" has no values
    EXPECT_EQ(second.HOLE_LEFT, "8");
    EXPECT_EQ(second.HOLO_WIDT, "2");
    EXPECT_EQ(second.HOLE_TOPX, "0");

    // The first label has no hole: its hole values stay "0" whatever the
    // lists hold.
    const TVLMixLBLInfo first = ExtractMixLabelInfo(lists, 1);
    EXPECT_EQ(first.HOLE_TYPE, "0");
    EXPECT_EQ(first.HOLE_LEFT, "0");
    EXPECT_EQ(first.HOLO_WIDT, "0");

    // Past its last value a list repeats it, as the navigator draws it.
    const TVLMixLBLInfo third = ExtractMixLabelInfo(lists, 3);
    EXPECT_EQ(third.LABL_HIGT, "60");
    EXPECT_EQ(third.MAGN_LEFT, "15");
    EXPECT_EQ(third.HOLE_TYPE, "3");
    EXPECT_EQ(third.HOLE_LEFT, "8");
    // Label 7 of "5/10/15/" is past the end and repeats "15".
    EXPECT_EQ(ExtractMixLabelInfo(lists, 7).MAGN_LEFT, "15");
    // A label number of 0 or below gives "0" in every field, and that entry parses without
    // failing.
    for (int n : {0, -1}) {
        const TVLMixLBLInfo none = ExtractMixLabelInfo(lists, n);
        EXPECT_EQ(none.MAGN_LEFT, "0");
        EXPECT_EQ(none.LABL_HIGT, "0");
        EXPECT_FALSE(ParseMixLabelEntry(none).failed);
    }
}

// An entry fails if any field that is read does not parse as a number or is too large for a pixel
// position.
TEST(MixLabelInfo, AnEntryWithAValueThatIsNotANumberIsMarkedMelong)
{
    TVLMixLBLInfo lists;
    lists.MAGN_LEFT = QStringLiteral("5/6/7/1e30/-2e6/");
    lists.LABL_HIGT = QStringLiteral("40/4O/50/40/40/"); // letter O in the second
    lists.HOLE_TYPE = QStringLiteral("0/0/2/0/0/");
    lists.HOLE_WIDT = QStringLiteral("x/x/1,5/x/x/");
    // Label 1 has HOLE_TYPE 0, so its "x" in HOLE_WIDT is never parsed.
    EXPECT_FALSE(IsFailedMixEntry(ExtractMixLabelInfo(lists, 1))); // the hole list is not read
    EXPECT_TRUE(IsFailedMixEntry(ExtractMixLabelInfo(lists, 2)));
    // Label 3 has HOLE_TYPE 2, so its HOLE_WIDT "1,5" is read and fails.
    EXPECT_TRUE(IsFailedMixEntry(ExtractMixLabelInfo(lists, 3))); // decimal comma
    // Numbers, but no pixel position can hold them.
    EXPECT_TRUE(IsFailedMixEntry(ExtractMixLabelInfo(lists, 4)));
    EXPECT_TRUE(IsFailedMixEntry(ExtractMixLabelInfo(lists, 5)));
    EXPECT_TRUE(ParseMixLabelEntry(ExtractMixLabelInfo(lists, 2)).failed);
}

// Applying an entry swaps the axes: LABL_WIDT 30 becomes the sheet height and LABL_HIGT 50 the
// width. The rounding pair and the hole left/top and width/height pairs swap the same way.
TEST(MixLabelInfo, ApplyingAnEntryTurnsItAndABadEntryChangesNothing)
{
    TVLDesignerModel model;
    model.SetScreenDpi(96);
    TVLMixLBLInfo entry;
    entry.LABL_WIDT = QStringLiteral("30");
    entry.LABL_HIGT = QStringLiteral("50");
    entry.ROND_WIDT = QStringLiteral("2");
    entry.ROND_HIGT = QStringLiteral("3");
    entry.HOLE_LEFT = QStringLiteral("4");
    entry.HOLE_TOPX = QStringLiteral("5");
    entry.HOLE_WIDT = QStringLiteral("6");
    entry.HOLE_HIGT = QStringLiteral("7");
    entry.HOLO_WIDT = QStringLiteral("9");
    // The remaining fields are set to "0" so the entry parses and only the fields above are
    // checked.
    for (QString *f :
         {&entry.MAGN_LEFT, &entry.MAGN_TOPX, &entry.LABL_TYPE, &entry.HOLE_TYPE, &entry.HOLO_HIGT})
        *f = QStringLiteral("0");
    model.ApplyMixLabelInfo(entry);
    const TVLSheet &s = model.Sheet();
    EXPECT_EQ(s.GetWidth(), 50);
    EXPECT_EQ(s.GetHeight(), 30);
    EXPECT_EQ(s.GetRoundWidth(), 3);
    EXPECT_EQ(s.GetRoundHeight(), 2);
    EXPECT_EQ(s.HoleLeft, 5);
    EXPECT_EQ(s.HoleTop, 4);
    EXPECT_EQ(s.HoleWidth, 7);
    EXPECT_EQ(s.HoleHeight, 6);
    EXPECT_EQ(s.HoleRoundWidth, 0); // the hole's corners are left alone

    // An entry that fails to parse is ignored, and the earlier 50 × 30 stays.
    TVLMixLBLInfo bad = entry;
    bad.LABL_WIDT = QStringLiteral("wide");
    model.ApplyMixLabelInfo(bad);
    EXPECT_EQ(s.GetWidth(), 50);
    EXPECT_EQ(s.GetHeight(), 30);
}

// A PNG whose header claims a huge picture: only an allocation limit keeps
// the reader from reserving gigabytes for it.
QByteArray pngClaimingSize(quint32 width, quint32 height)
{
    // A real 1 × 1 PNG gives a valid file whose IHDR size fields can then be overwritten.
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // PNG stores integers big-endian, so the most significant byte is written first.
    auto put32 = [&png](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // Offset 16 is the 8-byte signature plus the 4-byte chunk length plus the 4-byte chunk type.
    put32(16, width); // IHDR data starts after signature, length and type
    put32(20, height);
    quint32 crc = 0xFFFFFFFFu;
    // The CRC covers bytes 12 to 28, the "IHDR" type and its 13 data bytes; the stored CRC follows
    // at offset 29. 0xEDB88320 is the reflected CRC-32 polynomial.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // CRC-32 ends by complementing the register.
    put32(29, ~crc);
    return png;
}

// Only the file-name part of a path is used, after trimming spaces. Links, folders, missing or
// empty names and pictures too large to allocate all give a null image.
TEST(SheetPicture, ResolvesOnlyRegularFilesInsideThePictureFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("paper"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/sheet.png")));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/sub/inner.png")));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("outside.png"))));
    // The link sits inside the folder but points outside it, so it must be refused.
    ASSERT_TRUE(
        QFile::link(root.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));
    {
        QFile huge(folder + QStringLiteral("/huge.png"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(pngClaimingSize(40000, 40000));
    }

    EXPECT_EQ(LoadSheetPicture(folder, QStringLiteral("sheet.png")).size(), QSize(4, 3));
    // Folders in the path are dropped: the file name is looked up in the folder.
    EXPECT_EQ(LoadSheetPicture(folder, folder + QStringLiteral("/sheet.png")).size(), QSize(4, 3));
    EXPECT_EQ(LoadSheetPicture(folder, QStringLiteral(" C:\\Labels\\sheet.png ")).size(), QSize(4, 3));
    // "../../sheet.png" reduces to "sheet.png" and is found, while "../outside.png" reduces to a
    // name that is not in the folder.
    EXPECT_EQ(LoadSheetPicture(folder, QStringLiteral("../../sheet.png")).size(), QSize(4, 3));
    const QString refused[] = {
        QStringLiteral("../outside.png"),
        root.filePath(QStringLiteral("outside.png")),
        QStringLiteral("link.png"),
        QStringLiteral("sub"),
        QStringLiteral("sub/inner.png"),
        QStringLiteral("missing.png"),
        QStringLiteral(""),
        QStringLiteral("sub/"),
        QStringLiteral(".."),
        QStringLiteral("huge.png"),
    };
    for (const QString &path : refused)
        EXPECT_TRUE(LoadSheetPicture(folder, path).isNull()) << path.toStdString();
    // An empty folder refuses every name.
    EXPECT_TRUE(LoadSheetPicture(QString(), QStringLiteral("sheet.png")).isNull());

    TVLDesignerModel model;
    // A model's lookup finds nothing until SetPaperPictureFolder gives it a folder.
    EXPECT_TRUE(model.LoadSheetPicture(QStringLiteral("sheet.png")).isNull()); // no folder given
    model.SetPaperPictureFolder(folder);
    EXPECT_FALSE(model.LoadSheetPicture(QStringLiteral("sheet.png")).isNull());
}

} // namespace
