/*
 * Checks that FillPhotoInfoGrid writes a JPEG's camera information into a two-column table as
 * caption and value rows, starting at row 2 and filling the rows already there without adding any.
 * The photo is built byte by byte: TiffBuilder lays out the directories, exifJpeg wraps them in a
 * JPEG and writeFile puts it in a temporary directory. The second test checks that filling stops
 * at the last row and that a cut file or a folder leaves the table empty.
 */
#include "photosheet/photoedit/photoinfogrid.h"

#include "exifjpeg.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using E = TiffBuilder::Entry;

// A photo whose camera information holds one entry for each way a row is
// made, a GPS directory and a thumbnail directory repeating a resolution.
QByteArray cameraTiff()
{
    TiffBuilder t(true);
    const quint32 ifd0 = t.addDirectory({
        E{0x010F, 2, 6, QByteArray("Canon\0", 6)},
        E{0x011A, 5, 1, t.rational(72, 1)},
        E{0x8769, 4, 1, t.u32(0)},
        E{0x8825, 4, 1, t.u32(0)},
    });
    const quint32 exif = t.addDirectory({
        E{0x829A, 5, 1, t.rational(1, 125)},
        E{0x829D, 5, 1, t.rational(28, 10)},
        E{0x920A, 5, 1, t.rational(63, 10)},
        E{0x9209, 3, 1, t.u16(65)},
        E{0x9207, 3, 1, t.u16(255)},
        E{0x9208, 3, 1, t.u16(0)},
        E{0xA20E, 5, 1, t.rational(4000, 1)},
        E{0x927C, 7, 4, QByteArray("ABCD")},
        E{0xA000, 7, 4, QByteArray("0100")},
        E{0x9000, 7, 4, QByteArray("0220")},
    });
    const quint32 gps =
        t.addDirectory({E{0x0001, 2, 2, QByteArray("N\0", 2)}, E{0x0012, 2, 6, QByteArray("WGS84\0", 6)}});
    const quint32 ifd1 = t.addDirectory({E{0x011A, 5, 1, t.rational(300, 1)}});
    t.patch32(TiffBuilder::valueField(ifd0, 2), exif);
    t.patch32(TiffBuilder::valueField(ifd0, 3), gps);
    // The directory offsets are only known once every directory exists, so ifd0's entries 2 and 3
    // get the Exif and GPS offsets in place of their zero placeholders. ifd0's next-directory link
    // follows its 2-byte entry count and 4 entries of 12 bytes, so it sits 2 + 48 = 50 bytes past
    // ifd0; pointing it at ifd1 makes the thumbnail directory follow.
    t.patch32(ifd0 + 2 + 4 * 12, ifd1);
    return t.bytes();
}

QString cell(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

TEST(PhotoInfoGrid, RowsFromTheKeywordTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    writeFile(path, exifJpeg(cameraTiff()));
    // 37 rows leave room for all 13 expected rows; the preset text in row 7 shows which cell a
    // value with no words leaves alone.
    QTableWidget grid(37, 2);
    grid.setItem(7, 1, new QTableWidgetItem("kept"));
    FillPhotoInfoGrid(path, &grid);

    const struct
    {
        const char *caption;
        const char *value;
    } rows[] = {
        {"카메라 제조사", "Canon"},
        {"가로 해상도", "72/1"},
        {"셔터속도", "1/125sec"},
        {"조리개 값", "28/10"},
        {"초첨거리", "63/10mm"},
        {"플래시 사용", "kept"}, // 65 has no words: the cell keeps its text
        {"측광모드", "Other"},
        {"광원", "Unkonown"},
        {"가로 해상도", "4000/1"}, // FocalPlaneXResolution contains XRESOLUTION
        {"제조사 메모", "41 42 43 44"},
        {"FlashPix버전", "30 31 30 30"},
        {"EXIF 버전", "30 32 32 30"},
        {"가로 해상도", "72/1"}, // the thumbnail's resolution shows the first value
    };
    int row = 2;
    for (const auto &r : rows) {
        EXPECT_EQ(cell(grid, row, 0), QString::fromUtf8(r.caption)) << "row " << row;
        EXPECT_EQ(cell(grid, row, 1), QString::fromUtf8(r.value)) << "row " << row;
        ++row;
    }
    // GPS entries give no rows.
    EXPECT_EQ(cell(grid, row, 0), "<none>");
    EXPECT_EQ(grid.rowCount(), 37);
}

TEST(PhotoInfoGrid, StopsAtTheLastRowAndLeavesOtherFilesAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    writeFile(path, exifJpeg(cameraTiff()));
    // Five rows hold only rows 2 to 4, so the exposure time, the third row written, is the last
    // one and the table does not grow.
    QTableWidget small(5, 2);
    FillPhotoInfoGrid(path, &small);
    EXPECT_EQ(small.rowCount(), 5);
    EXPECT_EQ(cell(small, 4, 0), "셔터속도");

    const QString truncated = dir.filePath("cut.jpg");
    // Only the first 9 bytes of the JPEG are written here, and the second call passes the folder
    // itself rather than a file.
    writeFile(truncated, exifJpeg(cameraTiff()).left(9));
    QTableWidget grid(37, 2);
    FillPhotoInfoGrid(truncated, &grid);
    FillPhotoInfoGrid(dir.path(), &grid);
    EXPECT_EQ(cell(grid, 2, 0), "<none>");
}

} // namespace
