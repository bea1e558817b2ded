/*
 * Reads paper definitions from the catalogue INI file and turns them into sheet records, user
 * messages and a first-run sample copy. Each public read opens the file anew through IniFile, so
 * edits on disk show at the next call. Numbers go through PaperReader, which throws CatalogueError
 * at the first value that is missing or does not convert. ReadZone catches that per paper and
 * collects the messages. ReadUsablePaper catches it for one paper, then runs CheckSheetInfo, so a
 * caller gets only a record that both reads and can be laid out.
 */
#include "photosheet/catalogue/catalogue.h"

#include "platform/core/inifile.h"
#include "platform/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

// The message quotes the raw value, the paper code and the key, so a missing key shows as an empty
// quoted value next to the paper and key it was looked up under; runtime_error only carries a
// fixed ASCII text.
CatalogueError::CatalogueError(const QString &code, const QString &key, const QString &value)
    : std::runtime_error("catalogue value does not convert"),
      m_message(QStringLiteral("'%1'은(는) [%2] %3의 올바른 숫자가 아닙니다.").arg(value, code, key))
{
}

namespace {

// Integers are decimal; a leading "$" means hex.
bool toInteger(const QString &text, int &out)
{
    bool ok = false;
    // Text is trimmed first, so " 12 " gives 12 and "$FF" gives 255; an empty string fails either
    // way, which is how a missing key becomes an error.
    const QString t = text.trimmed();
    if (t.startsWith(u'$'))
        out = t.mid(1).toInt(&ok, 16);
    else
        out = t.toInt(&ok, 10);
    return ok;
}

bool toDecimal(const QString &text, Extended &out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A converted value that is not finite is refused as well, so only real numbers reach the
    // record; empty text fails the conversion.
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Reads the values of one paper section in order, throwing on the first
// number that does not convert.
class PaperReader
{
public:
    // Holds a reference to the IniFile, so a reader must not outlive the file object it was built
    // on; every read uses one section, the paper code.
    PaperReader(const IniFile &ini, const QString &code) : m_ini(ini), m_code(code) {}

    QString text(const char *key) const { return m_ini.readString(m_code, QLatin1String(key)).trimmed(); }
    int integer(const char *key) const
    {
        int v = 0;
        const QString t = text(key);
        // The thrown error carries the trimmed text, so surrounding spaces never show in the
        // message.
        if (!toInteger(t, v))
            throw CatalogueError(m_code, QLatin1String(key), t);
        return v;
    }
    Extended decimal(const char *key) const
    {
        Extended v = 0;
        const QString t = text(key);
        if (!toDecimal(t, v))
            throw CatalogueError(m_code, QLatin1String(key), t);
        return v;
    }

private:
    const IniFile &m_ini;
    QString m_code;
};

// Catalogue type 2 is an ellipse and 3 a picture; 1 and any other number, such as 5, fall back to
// a rectangle.
TVLSheetStyle labelStyleOf(int n)
{
    switch (n) {
    case 2:
        return TVLSheetStyle::stEllipse;
    case 3:
        return TVLSheetStyle::stImage;
    default:
        return TVLSheetStyle::stRectangle;
    }
}

// 1 is a rectangular hole, 2 an elliptic one, and anything else no hole.
TVLHoleStyle holeStyleOf(int n)
{
    switch (n) {
    case 1:
        return TVLHoleStyle::hsRectangle;
    case 2:
        return TVLHoleStyle::hsEllipse;
    default:
        return TVLHoleStyle::hsNone;
    }
}

// A grouped number with fixed decimals, as the status bar shows sizes.
QString grouped(Extended v, int decimals)
{
    // The English locale fixes a comma for thousands and a dot for decimals whatever the user's
    // locale: 1234.5 with one decimal gives "1,234.5", and 210 gives "210.0".
    return QLocale(QLocale::English).toString(static_cast<double>(v), 'f', decimals);
}

} // namespace

PaperCatalogue::PaperCatalogue(QString photoDir, QString imageDir)
    : m_photoDir(std::move(photoDir)), m_imageDir(std::move(imageDir))
{
}

// Only the six counts that have a bar picture map to an index; 12 gives 4, while 3 or 0 give -1.
int PaperCatalogue::PictureIndexOf(int labelCount)
{
    switch (labelCount) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 6:
        return 3;
    case 12:
        return 4;
    case 16:
        return 5;
    default:
        return -1;
    }
}

QList<PaperZoneItem> PaperCatalogue::ReadZone(const QString &section, QStringList *problems) const
{
    QList<PaperZoneItem> items;
    const IniFile ini(fileName());
    const QString cntText = ini.readString(section, QStringLiteral("Cnt")).trimmed();
    // A section with no Cnt, or no section at all, gives an empty list and adds no problem.
    if (cntText.isEmpty())
        return items;
    int cnt = 0;
    if (!toInteger(cntText, cnt)) {
        if (problems)
            problems->append(CatalogueError(section, QStringLiteral("Cnt"), cntText).message());
        return items;
    }
    // A zone cannot list more papers than its section has keys.
    cnt = std::min<qsizetype>(cnt, ini.keys(section).size());
    // A negative count leaves the loop unrun; indices from 1 name the keys "1", "2" and so on.
    for (int i = 1; i <= cnt; ++i) {
        const QString code = ini.readString(section, QString::number(i)).trimmed();
        // Only the label count is read here; a paper whose LABL_NUMS fails is skipped with its
        // message, and the rest of the zone still loads.
        try {
            PaperReader paper(ini, code);
            const int labels = paper.integer("LABL_NUMS");
            items.append({code, PictureIndexOf(labels)});
        } catch (const CatalogueError &e) {
            if (problems)
                problems->append(e.message());
        }
    }
    return items;
}

bool PaperCatalogue::HasPaper(const QString &code) const
{
    // An empty code is refused before the file is opened.
    return !code.isEmpty() && IniFile(fileName()).sectionExists(code);
}

TVLMixLBLInfo PaperCatalogue::ReadMixedLabelInfo(const QString &code) const
{
    const IniFile ini(fileName());
    // The list section is named from the paper's LABL_MIXE value: paper FREE-3 with LABL_MIXE=3
    // reads section FREE-3_3.
    const QString section = code + u'_' + ini.readString(code, QStringLiteral("LABL_MIXE")).trimmed();
    auto read = [&](const char *key) { return ini.readString(section, QLatin1String(key)).trimmed(); };
    // Values stay as text lists such as "1/2/3/", one entry per label; none is converted here.
    TVLMixLBLInfo info;
    info.LABL_TYPE = read("LABL_TYPE");
    info.MAGN_LEFT = read("MAGN_LEFT");
    info.MAGN_TOPX = read("MAGN_TOPX");
    info.LABL_HIGT = read("LABL_HIGT");
    info.LABL_WIDT = read("LABL_WIDT");
    info.ROND_HIGT = read("ROND_HIGT");
    info.ROND_WIDT = read("ROND_WIDT");
    info.HOLE_TYPE = read("HOLE_TYPE");
    info.HOLE_LEFT = read("HOLE_LEFT");
    info.HOLE_TOPX = read("HOLE_TOPX");
    info.HOLE_HIGT = read("HOLE_HIGT");
    info.HOLE_WIDT = read("HOLE_WIDT");
    info.HOLO_HIGT = read("HOLO_HIGT");
    info.HOLO_WIDT = read("HOLO_WIDT");
    return info;
}

TVLSheetInfo PaperCatalogue::ReadSheetDefinition(const QString &code) const
{
    const IniFile ini(fileName());
    const PaperReader paper(ini, code);
    TVLSheetInfo s;
    const QString mixText = paper.text("LABL_MIXE");
    // An empty LABL_MIXE means an ordinary paper; any other text must convert, and a count above
    // zero makes the paper a free layout.
    const int mixCount = mixText.isEmpty() ? 0 : paper.integer("LABL_MIXE");
    const bool free = mixCount > 0;
    TVLMixLBLInfo mixInfo;
    // For a free layout the mixed list is read before anything else, and LABL_TYPE and the picture
    // are never read.
    if (free) {
        paper.integer("LABL_NOXX"); // checked, not used
        mixInfo = ReadMixedLabelInfo(code);
    }
    // Reading order decides which key an error names: for a code with no section, LABL_MIXE and
    // SHET_CODE are text reads that may be empty, so SHET_WIDT is the first number to fail.
    s.SheetCode = paper.text("SHET_CODE");
    s.SheetWidth = paper.decimal("SHET_WIDT");
    s.SheetHeight = paper.decimal("SHET_HIGT");
    s.SheetColor = paper.integer("SHET_COLR");
    if (!free) {
        s.LabelStyle = labelStyleOf(paper.integer("LABL_TYPE"));
        if (s.LabelStyle == TVLSheetStyle::stImage && paper.integer("IMAG_GUBN") == 1) {
            // Only a regular file inside the picture folder is taken.
            const QString rel = paper.text("IMAG_PATH");
            // A path holding a NUL character is dropped before it reaches the file system.
            if (!rel.isEmpty() && !rel.contains(QChar(0))) {
                const QFileInfo file(m_imageDir + rel);
                // canonicalFilePath resolves symbolic links and "..", and is empty for a path that
                // does not exist. Comparing against root plus "/" stops a sibling folder whose
                // name merely starts with the picture folder's name; the joined path, not the
                // canonical one, is stored.
                const QString root = QFileInfo(m_imageDir).canonicalFilePath();
                const QString path = file.canonicalFilePath();
                if (!root.isEmpty() && file.isFile() && path.startsWith(root + u'/'))
                    s.ImagePath = m_imageDir + rel;
            }
        }
    }
    s.LabelGubun = LabelKindText(paper.integer("LABL_CARD"));
    s.LabelName = paper.text("LABL_NAME");
    s.LabelDescription = paper.text("LABL_DESC");
    s.LabelColor = paper.integer("LABL_COLR");
    // stFree replaces whatever style the record had, since the ordinary branch above was skipped.
    if (free)
        s.LabelStyle = TVLSheetStyle::stFree;
    s.LabelRows = paper.integer("LABL_ROWS");
    s.LabelCols = paper.integer("LABL_COLS");
    s.LeftMargin = paper.decimal("MAGN_LEFT");
    s.RightMargin = paper.decimal("MAGN_RIGT");
    s.TopMargin = paper.decimal("MAGN_TOPX");
    s.BottomMargin = paper.decimal("MAGN_BOTM");
    s.DistRows = paper.decimal("DIST_ROWS");
    s.DistCols = paper.decimal("DIST_COLS");
    s.RoundWidth = paper.decimal("ROND_WIDT");
    s.RoundHeight = paper.decimal("ROND_HIGT");
    s.HoleStyle = holeStyleOf(paper.integer("HOLE_TYPE"));
    s.HoleLeft = paper.decimal("HOLE_LEFT");
    s.HoleTop = paper.decimal("HOLE_TOPX");
    s.HoleWidth = paper.decimal("HOLE_WIDT");
    s.HoleHeight = paper.decimal("HOLE_HIGT");
    s.HoleRoundWidth = paper.decimal("HORO_WIDT");
    s.HoleRoundHeight = paper.decimal("HORO_HIGT");
    s.ClipAdjustX = paper.decimal("CLIP_ADJX");
    s.ClipAdjustY = paper.decimal("CLIP_ADJY");
    s.ProtectCode = paper.text("SYNC_CODE");
    // An ordinary paper keeps the record's default mixed count and list.
    if (free) {
        s.MixedLabelCnt = mixCount;
        s.MixedLabelInfo = mixInfo;
    }
    return s;
}

QString LabelKindText(int kind)
{
    // Only 2 means cards; 1 and every other number read as labels.
    return kind == 2 ? QStringLiteral("Cards") : QStringLiteral("Labels");
}

QString SheetStatusText(const TVLSheetInfo &info)
{
    // Rows and columns are widened before multiplying, so a large product cannot overflow int. A
    // free layout counts its mixed labels instead: 2 rows by 2 columns give 4, and FREE-3 gives 3.
    const qint64 count = info.MixedLabelCnt > 0
                             ? info.MixedLabelCnt
                             : static_cast<qint64>(info.LabelRows) * static_cast<qint64>(info.LabelCols);
    // The count goes in through a second arg call because it is a number, filling %8 after the
    // seven strings fill %1 to %7.
    return QStringLiteral("%1 (%2 [%3 x %4 mm], Size: %5 x %6 mm,  %7: %8)")
        .arg(info.LabelDescription, info.SheetCode, grouped(info.SheetWidth, 1), grouped(info.SheetHeight, 1),
             grouped(GetLabelWidth(info), 2), grouped(GetLabelHeight(info), 2), info.LabelGubun)
        .arg(count);
}

namespace {

QString faultText(SheetInfoFault fault)
{
    // No rows and no columns share one message, and None gives an empty string.
    switch (fault) {
    case SheetInfoFault::NoColumns:
    case SheetInfoFault::NoRows:
        return QStringLiteral("라벨의 행이나 열이 없습니다.");
    case SheetInfoFault::NoPaperSize:
        return QStringLiteral("용지 크기가 없습니다.");
    case SheetInfoFault::TooManyLabels:
        return QStringLiteral("라벨이 %1개보다 많습니다.").arg(kMaxSheetLabels);
    case SheetInfoFault::None:
        break;
    }
    return {};
}

// Copies a file of the program's resources where none is; the copy is the
// user's to change.
bool copyResource(const QString &resource, const QString &target)
{
    // An existing target is left untouched and counts as success, so the user's edits survive a
    // later start.
    if (QFile::exists(target))
        return true;
    if (!CopyFileWhole(resource, target))
        return false;
    // The copy becomes owner-writable and readable by all, whatever permissions the source
    // carried.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

QString UnusablePaperText(const QString &name, SheetInfoFault fault)
{
    // name is the paper code as given; with an empty fault text the sentence ends after the colon.
    return QStringLiteral("'%1' 용지를 쓸 수 없습니다: %2").arg(name, faultText(fault));
}

bool ReadUsablePaper(const PaperCatalogue &catalogue, const QString &code, TVLSheetInfo &info,
                     QString *problem)
{
    try {
        // info is assigned only when the read completes; on a throw it keeps what the caller
        // passed in.
        info = catalogue.ReadSheetDefinition(code);
    } catch (const CatalogueError &e) {
        if (problem)
            *problem = e.message();
        return false;
    }
    // A record that reads but fails CheckSheetInfo is still left in info, alongside false and the
    // fault text.
    if (const SheetInfoFault fault = CheckSheetInfo(info); fault != SheetInfoFault::None) {
        if (problem)
            *problem = UnusablePaperText(code, fault);
        return false;
    }
    return true;
}

bool InstallSampleCatalogue(const QString &photoDir, const QString &imageDir)
{
    // Both folders end in "/", so file names are appended directly.
    if (photoDir.isEmpty())
        return false;
    const QString target = photoDir + QLatin1String(PaperCatalogue::kFileName);
    // An existing catalogue counts as success, and the picture folder is then not touched.
    if (QFile::exists(target))
        return true;
    if (!QDir().mkpath(photoDir))
        return false;
    const bool ok = copyResource(QStringLiteral(":/pelorin/catalogue/PhotoCode.ini"), target);
    // The sheet pictures the sample papers name.
    if (!imageDir.isEmpty() && QDir().mkpath(imageDir))
        copyResource(QStringLiteral(":/pelorin/catalogue/cd-sheet.png"),
                     imageDir + QStringLiteral("cd-sheet.png"));
    // Only the catalogue copy decides the result; a picture that fails to copy is ignored.
    return ok;
}
