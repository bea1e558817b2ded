/*
 * Turns the camera-information reader's "name=value" lines into captions and values in the photo
 * editor's information grid. Each line's name is matched against a fixed, ordered keyword table.
 * The first match supplies a caption, an optional unit suffix and, for some entries, a table that
 * turns numbers into words. Values are collected per name before anything is written, so a name
 * that occurs twice shows the same value in each of its rows. Rows are filled downwards from row 2
 * in line order, one per matching line, until the grid has no rows left.
 */
#include "photosheet/photoedit/photoinfogrid.h"

#include "photosheet/photoedit/exifreader.h"

#include <QTableWidget>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using Words = std::initializer_list<std::pair<int, const char *>>;

// Decoded values, by the entry's number.
const Words kOrientation = {{1, "Horizontal(Normal)"},
                            {2, "Mirrored horizontal"},
                            {3, "Rotated 180"},
                            {4, "Mirrored vertical"},
                            {5, "Mirrored horizontal then rotated 90 CCW"},
                            {6, "Rotated 90 CW"},
                            {7, "Mirrored horizontal then rotated 90 CW"},
                            {8, "Rotated 90 CCW"}};
const Words kResolutionUnit = {{1, "Not Absolute"}, {2, "Pixels/Inch"}, {3, "Pixels/Centimeter"}};
const Words kExposureProgram = {{0, "Unidentified"},      {1, "Manual"},           {2, "Program Normal"},
                                {3, "Aperture Priority"}, {4, "Shutter Priority"}, {5, "Program Creative"},
                                {6, "Program Action"},    {7, "Portrait Mode"},    {8, "Landscape Mode"}};
const Words kMeteringMode = {{0, "Unidentified"}, {1, "Average"},    {2, "Center Weighted Average"},
                             {3, "Spot"},         {4, "Multi Spot"}, {5, "MultiSegment"},
                             {6, "Partial"},      {255, "Other"}};
// "Unkonown" is the text the grid has always shown.
const Words kLightSource = {{0, "Unkonown"},
                            {1, "Daylight"},
                            {2, "Fluorescent"},
                            {3, "Tungsten"},
                            {10, "Flash"},
                            {17, "Standard Light A"},
                            {18, "Standard Light B"},
                            {19, "Standard Light C"},
                            {20, "D55"},
                            {21, "D65"},
                            {22, "D75"},
                            {255, "Other"}};
const Words kFlash = {{0, "No"},
                      {1, "Fired"},
                      {5, "Fired(?), no return sensed"},
                      {7, "Fired(!), return sensed"},
                      {9, "Fill Fired"},
                      {13, "Fill Fired(?)"},
                      {15, "Fill Fired(!)"},
                      {16, "Off"},
                      {24, "Auto Off"},
                      {25, "Auto Fired"},
                      {29, "Auto Fired(?)"},
                      {31, "Auto Fired(!)"},
                      {32, "Not Available"},
                      {73, "Fired"}};
// Only value 1 has words here; any other colour-space number matches no entry, so its value cell
// is left as it was.
const Words kColourSpace = {{1, "sRGB"}};

// One kind of shown entry. When it has words, the decoded text replaces the raw value and the
// suffix is not used.
struct Row
{
    const char *keyword; // contained anywhere in the upper-case name
    const char *unless;  // a name containing this skips the row
    const char *caption;
    // Appended to raw values only: a value of "1/125" shows as "1/125sec".
    const char *suffix = "";
    // Null for a value shown as read; otherwise the trimmed value must equal one of the numbers
    // written in decimal.
    const Words *words = nullptr;
};

// Tested in this order; the first keyword contained in the name wins, so
// "FocalPlaneXResolution" shows as a horizontal resolution and "FlashEnergy"
// as the flash.
const Row kRows[] = {
    {"MAKE", "MAKERNOTE", "카메라 제조사"},
    {"MODEL", nullptr, "카메라 모델명"},
    {"ORIENTATION", nullptr, "사진회전", "", &kOrientation},
    {"XRESOLUTION", nullptr, "가로 해상도"},
    {"YRESOLUTION", nullptr, "세로 해상도"},
    {"RESOLUTIONUNIT", nullptr, "해상도 단위", "", &kResolutionUnit},
    {"YCBCRPOSITION", nullptr, "YCbCr 위치"},
    {"EXPOSURETIME", nullptr, "셔터속도", "sec"},
    {"FNUMBER", nullptr, "조리개 값"},
    {"EXPOSUREPROGRAM", nullptr, "촬영모드", "", &kExposureProgram},
    {"ISOSPEED", nullptr, "ISO 값"},
    {"EXIFVERSION", nullptr, "EXIF 버전"},
    {"DATETIMEORIGINAL", nullptr, "촬영시각"},
    {"DATETIMEDIGITIZED", nullptr, "저장 시각"},
    {"COMPONENTSCONFIGURATION", nullptr, "픽셀 구성"},
    {"COMPRESSEDBITSPERPIXEL", nullptr, "압축된비트/픽셀"},
    {"EXPOSUREBIASVALUE", nullptr, "노출보정"},
    {"MAXAPERTUREVALUE", nullptr, "최대 조리개 값"},
    {"METERINGMODE", nullptr, "측광모드", "", &kMeteringMode},
    {"LIGHTSOURCE", nullptr, "광원", "", &kLightSource},
    {"FLASH", "FLASHPIXVERSION", "플래시 사용", "", &kFlash},
    {"FOCALLENGTH", nullptr, "초첨거리", "mm"},
    {"MAKERNOTE", nullptr, "제조사 메모"},
    {"FLASHPIXVERSION", nullptr, "FlashPix버전"},
    {"COLORSPACE", nullptr, "색공간", "", &kColourSpace},
    {"PIXELXDIMENSION", nullptr, "가로길이"},
    {"PIXELYDIMENSION", nullptr, "세로길이"},
};

// Matches by substring on the upper-cased name. "ExposureTime" becomes "EXPOSURETIME" and hits its
// row. "MakerNote" contains "MAKE" but also that row's unless text, so it falls through to the
// later MAKERNOTE row. Null when no keyword fits, and the caller then skips the line.
const Row *rowFor(const QString &name)
{
    const QString upper = name.toUpper();
    for (const Row &row : kRows)
        if (upper.contains(QLatin1String(row.keyword)) &&
            !(row.unless && upper.contains(QLatin1String(row.unless))))
            return &row;
    return nullptr;
}

// The value column of a row; nullopt leaves the cell as it was.
std::optional<QString> cellText(const Row &row, const QString &value)
{
    // Decoding compares text, not numbers: "6" finds 6 but "06" finds nothing, and an unmatched
    // value gives nullopt rather than the raw text.
    if (!row.words)
        return value + QString::fromUtf8(row.suffix);
    for (const auto &[number, text] : *row.words)
        if (value == QString::number(number))
            return QString::fromLatin1(text);
    return std::nullopt;
}

// Reuses an existing item so its other settings stay; a missing one is created and handed to the
// grid, which owns its items.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

void FillPhotoInfoGrid(const QString &fileName, QTableWidget *grid)
{
    QStringList lines;
    ReadExifInfo(fileName, lines); // a damaged file still shows what was read

    // A name that occurs twice (the thumbnail directory repeats the
    // resolutions) shows its first value in both rows.
    QHash<QString, QString> firstValue;
    for (const QString &line : lines) {
        // The name is everything before the first '='. The value keeps everything after it, so a
        // value holding '=' stays whole.
        const QString name = line.section('=', 0, 0).trimmed();
        // For example, XResolution 180/1 in the first directory and 72/1 in the thumbnail
        // directory both show 180/1.
        if (!firstValue.contains(name))
            firstValue.insert(name, line.section('=', 1).trimmed());
    }

    // Rows 0 and 1 are never written here; in the editor they hold the file's name and size.
    int row = 2;
    for (const QString &line : lines) {
        // The grid is never grown; lines left over once the last row is used are dropped.
        if (row >= grid->rowCount())
            break;
        const QString name = line.section('=', 0, 0).trimmed();
        // A line without a name uses no row.
        if (name.isEmpty())
            continue;
        const Row *match = rowFor(name);
        if (!match)
            continue;
        setCell(grid, row, 0, QString::fromUtf8(match->caption));
        // A decoded entry with an unknown number writes only the caption, and its value cell keeps
        // whatever text it had.
        if (const auto text = cellText(*match, firstValue.value(name)))
            setCell(grid, row, 1, *text);
        // Only matched lines advance, so rows stay packed: a line such as "Tag 9999=7" leaves no
        // gap.
        ++row;
    }
}
