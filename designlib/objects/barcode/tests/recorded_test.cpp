// Module strings and drawings compared with those recorded in tests/data:
// every symbology on its sample and on the texts of the other tests, drawn
// at each quarter turn with and without its readable text.  Speeding up the
// encoders or the drawing must leave every one of them as it was.

#include "designlib/objects/barcode/eancomponent.h"
#include "designlib/objects/barcode/tests/testing.h"
#include "platform/graphics/canvas.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <map>

namespace {

// VL_TEST_DATA must expand to a string literal, since it is joined to "/" by literal
// concatenation; the file name is then appended at run time.
QString DataFile(const char *name)
{
    return QStringLiteral(VL_TEST_DATA "/") + QLatin1String(name);
}

// Lines of a tab-separated file, split.
QList<QStringList> ReadTable(const char *name)
{
    // A file that cannot be opened gives an empty list, and the callers' ASSERT_GT on the row
    // count turns that into a failure instead of a pass over zero rows.
    QFile file(DataFile(name));
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines are skipped, so a trailing newline adds no row, while split keeps empty
        // fields between adjacent tabs, so a row's column count stays exact.
        if (!line.isEmpty())
            rows << line.split(u'\t');
    }
    return rows;
}

// Maps each identifier to its enum value for every value below kBarcodeTypeCount; the tests look
// names up with at(), so an unknown name in a table throws and fails the test.
std::map<QString, TTypBarCode> TypesByName()
{
    std::map<QString, TTypBarCode> types;
    for (int t = 0; t < kBarcodeTypeCount; ++t)
        types[BarcodeTypeIdentifier(TTypBarCode(t))] = TTypBarCode(t);
    return types;
}

// Joins the six marks with commas in the order the recorded column uses; marks {15, 27, 0, 0, 0,
// 0} give "15,27,0,0,0,0".
QString MarksText(const BarcodeMarks &m)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(m.LeftStart)
        .arg(m.LeftEnd)
        .arg(m.RightStart)
        .arg(m.RightEnd)
        .arg(m.AddOnMark)
        .arg(m.GuardEndMark);
}

// Every call a drawing makes, one line each.
class LoggingSink : public BarcodeSink
{
public:
    void fill(const DeviceRect &r, TColor color) override
    {
        log += QStringLiteral("fill %1 %2 %3 %4 %5\n")
                   .arg(r.left)
                   .arg(r.top)
                   .arg(r.right)
                   .arg(r.bottom)
                   .arg(color);
    }
    void hatch(const DeviceRect &r) override
    {
        log += QStringLiteral("hatch %1 %2 %3 %4\n").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    }
    void text(int x, int y, const QString &s, const CanvasFont &font) override
    {
        // The two-string arg fills %3 and %4 in one call; the brackets keep blanks at the ends of
        // the text visible in the log.
        log += QStringLiteral("text %1 %2 [%3] %4 %5 %6 %7\n")
                   .arg(x)
                   .arg(y)
                   .arg(s, font.name)
                   .arg(font.size)
                   .arg(font.style)
                   .arg(font.escapement);
    }
    // Returns the canvas set from outside, which stays null until set, so Draw assigns it before
    // painting.
    Canvas &measure() override { return *canvas; }
    Canvas *canvas = nullptr;
    QString log;
};

struct Drawing
{
    QString log;
    TLastPaintError error;
};

// Sets every property on a fresh component, then paints into the sink over a rectangle from (0,0)
// to the given size; both resolutions are pinned to 96 on a 1×1 scratch image so text is measured
// the same way on each run.
Drawing Draw(TTypBarCode type, const QString &text, int angle, QSize size, bool labels, bool guards,
             bool transparent)
{
    TCustomEAN ean;
    ean.SetTypBarCode(type);
    ean.SetBarCode(text);
    ean.SetAngle(angle);
    ean.SetShowLabels(labels);
    ean.SetStartStopLines(guards);
    ean.SetTransparent(transparent);
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas measure(&scratch);
    measure.setDpi(96);
    measure.setFontPixelsPerInch(96);
    LoggingSink sink;
    // The sink points at a canvas local to this function, so only the log and the error leave it.
    sink.canvas = &measure;
    ean.PaintBarcode(sink, DeviceRect{0, 0, size.width(), size.height()});
    return {sink.log, ean.LastPaintError()};
}

// The first 20 hex characters of the SHA-256 of the UTF-8 log, matching the last column of
// drawings.tsv.
QString Digest(const QString &log)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(log.toUtf8(), QCryptographicHash::Sha256).toHex().left(20));
}

// Columns: type identifier, labels flag, text, expected modules, marks, error number.
TEST(RecordedOutput, ModuleStringsStayAsRecorded)
{
    const auto types = TypesByName();
    const QList<QStringList> rows = ReadTable("modules.tsv");
    ASSERT_GT(rows.size(), 200);
    for (const QStringList &row : rows) {
        ASSERT_EQ(row.size(), 6);
        const TTypBarCode type = types.at(row[0]);
        // Only a field of exactly "1" turns labels on; any other value leaves them off.
        const bool labels = row[1] == u'1';
        SCOPED_TRACE((row[0] + u' ' + row[1] + QStringLiteral(" \"") + row[2] + u'"').toStdString());
        BarcodeMarks marks;
        BarcodeCheck check;
        EXPECT_EQ(BuildModules(type, row[2], labels, marks, check), row[3]);
        EXPECT_EQ(MarksText(marks), row[4]);
        EXPECT_EQ(int(check.LastPaintError), row[5].toInt());
    }
}

// Columns: type, text, angle, width, height, labels, guards, transparent, error number, digest.
TEST(RecordedOutput, DrawingsStayAsRecorded)
{
    const auto types = TypesByName();
    const QList<QStringList> rows = ReadTable("drawings.tsv");
    ASSERT_GT(rows.size(), 100);
    for (const QStringList &row : rows) {
        ASSERT_EQ(row.size(), 10);
        // The trace names the first nine columns and leaves out the digest.
        SCOPED_TRACE(row.mid(0, 9).join(u' ').toStdString());
        const Drawing d = Draw(types.at(row[0]), row[1], row[2].toInt(), {row[3].toInt(), row[4].toInt()},
                               row[5] == u'1', row[6] == u'1', row[7] == u'1');
        EXPECT_EQ(int(d.error), row[8].toInt());
        // On a digest mismatch the whole log is printed so the differing calls can be found.
        EXPECT_EQ(Digest(d.log), row[9]) << d.log.toStdString();
    }
}

} // namespace
