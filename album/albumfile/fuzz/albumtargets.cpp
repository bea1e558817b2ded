// Fuzz targets of the album's stored bytes: album design files read into
// the page and cover designers as the window's Open reads them (then the
// frame list split into the working INI, and the album written again), and
// the working INI as the album reads it (the frame list joined from
// [Frame], the photos of [Page] and [Cover], the pictures of [IMAGE]).

#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/shapes.h"
#include "platform/core/inifile.h"
#include "platform/ui/scriptedprompter.h"
#include "tools/fuzz/targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One temporary folder shared by every run in the process, made on first use. Every scratch path
// below lies under it, so each run overwrites the same few files.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString scratchFile(const QString &name)
{
    // QTemporaryDir::path() has no trailing separator, hence the "/".
    return scratch().path() + u'/' + name;
}

QString albumDir()
{
    // Ends in "/" like the album's own folder names, so kWorkingIniName can be appended as is.
    // mkpath is repeated on each call and does nothing once the folder exists.
    const QString dir = scratch().path() + QStringLiteral("/album/");
    QDir().mkpath(dir);
    return dir;
}

void writeInput(const QString &path, const QByteArray &bytes)
{
    // A file that cannot be opened is left as it was, so the reader then meets the previous file
    // or none.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray readBack(const QString &path)
{
    QFile f(path);
    // An unreadable file reads as empty, so comparing it with a non-empty input fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two designers of an album, both of the album revision with normal and forced layout mode 5,
// as the tests' Album sets them.
struct AlbumDesigners
{
    AlbumDesigners()
    {
        for (TVLDesignerModel *d : {&page, &cover}) {
            d->LayoutMode = 5;
            d->ForcedLayoutMode = 5;
        }
    }
    TVLDesignerModel page{nullptr, DesignerRevision::Album};
    TVLDesignerModel cover{nullptr, DesignerRevision::Album};
};

// Fixed margins and gaps around across × down labels: sheet(3, 4, 210, 297) is the twelve-label
// page sheet and sheet(1, 1, 109, 213) the single cover label.
TVLSheetInfo sheet(int across, int down, Extended width, Extended height)
{
    TVLSheetInfo s;
    s.SheetCode = QStringLiteral("A4");
    s.SheetWidth = width;
    s.SheetHeight = height;
    s.LabelRows = across;
    s.LabelCols = down;
    s.LeftMargin = s.RightMargin = s.TopMargin = 5;
    s.BottomMargin = 22;
    s.DistRows = s.DistCols = 10;
    return s;
}

// A page on labels 1 and 11 and a cover, with two frames; and the same
// album with its page linked to a data file (1000 parts).
std::vector<QByteArray> albumSeeds()
{
    std::vector<QByteArray> seeds;
    // Two passes, unlinked then linked, each with fresh designers. A seed is kept only when Write
    // succeeds, so there may be fewer than two.
    for (const bool linked : {false, true}) {
        AlbumDesigners a;
        a.page.SetSheetInfo(sheet(3, 4, 210, 297));
        a.cover.SetSheetInfo(sheet(1, 1, 109, 213));
        for (int label : {1, 11}) {
            a.page.SwitchToLabel(label);
            // The widths 20 + label (21 and 31) make the two labels' designs differ.
            a.page.AddObject(std::make_unique<TVLRect>(&a.page))->SetObjectBounds(8, 9, 20 + label, 12);
        }
        a.cover.AddObject(std::make_unique<TVLEllipse>(&a.cover))->SetObjectBounds(3, 4, 40, 30);
        // Twelve '|'-separated values, one per page. A '*' is read as no frame by
        // SplitFrameValues.
        a.page.SetFrameList(QStringLiteral("rose_.wmf|*|*|*|shell_.wmf|*|*|*|*|*|*|*"));
        MemoryDataSource source({QStringLiteral("이름")}, {{QStringLiteral("하나")}});
        // With an active source and a data file name, NamesLinkedDataFile holds for the page, so
        // Write stores the count 1000 instead of 2.
        if (linked) {
            a.page.SetDataSource(&source);
            a.page.DataSourceInfo.DataFileName = QStringLiteral("/data/list.csv");
        }
        const QString file = scratchFile(QStringLiteral("seed.mfb"));
        if (AlbumFile::Write(a.page, a.cover, file, true))
            seeds.push_back(readBack(file));
        // The source ends with this iteration, so the page is unlinked from it first.
        a.page.SetDataSource(nullptr);
    }
    return seeds;
}

// One pair of designers is kept across runs, so anything a bad read leaves behind meets later
// inputs. The file must stay byte for byte. Refused or NotDesign must leave the object counts and
// frame list as they were. Failed must leave neither designer modified.
bool runAlbum(const QByteArray &input)
{
    ScriptedPrompterGuard prompts; // questions answered Yes, boxes never block
    static AlbumDesigners designers;
    TVLDesignerModel &page = designers.page;
    TVLDesignerModel &cover = designers.cover;
    const QString file = scratchFile(QStringLiteral("fuzz.mfb"));
    writeInput(file, input);
    // Taken before the read so that a refused read can be compared against them.
    const int pageObjects = page.ObjectCount(), coverObjects = cover.ObjectCount();
    const QString frames = page.SheetInfo().FrameList;
    const DesignFile::LoadOutcome out = AlbumFile::Read(page, cover, file, nullptr);
    using DesignFile::LoadResult;
    if (readBack(file) != input)
        throw FuzzFinding{"reading an album changed its file"};
    if ((out.result == LoadResult::Refused || out.result == LoadResult::NotDesign) &&
        (page.ObjectCount() != pageObjects || cover.ObjectCount() != coverObjects ||
         page.SheetInfo().FrameList != frames))
        throw FuzzFinding{"a refused album touched the designers"};
    if (out.result == LoadResult::Failed && (page.Modified() || cover.Modified()))
        throw FuzzFinding{"an album read half-way left an unsaved design"};
    // Only a loaded album goes on to the working INI and the save.
    if (out.result != LoadResult::Loaded)
        return false;

    // As Open goes on: the frames into the working INI, then a save.
    const QStringList values = SplitFrameValues(page.SheetInfo().FrameList);
    // Each non-empty value kept by SplitFrameValues must already be a bare frame name, which
    // AlbumFrameName gives back unchanged.
    for (const QString &value : values)
        if (!value.isEmpty() && AlbumFrameName(value) != value)
            throw FuzzFinding{"a frame name from an album is no bare name"};
    // Both calls only exercise the writers on what the read accepted; their results are not
    // checked.
    WriteFrameEntries(albumDir(), values);
    AlbumFile::Write(page, cover, scratchFile(QStringLiteral("again.mfb")), true);
    return true;
}

std::vector<QByteArray> workingIniSeeds()
{
    // CRLF lines. [IMAGE] holds a relative "/" name, a "\" name and an absolute name that need not
    // exist. [Page] has an empty entry. In [Frame], labels 1, 5 and 9 (label % 4 == 1) name
    // rose_.wmf and the rest are empty.
    QByteArray ini =
        "[IMAGE]\r\nPrvD=Interface/PrvD.svg\r\nNxtE=Interface\\NxtE.svg\r\nAdd_D=/tmp/none.png\r\n"
        "[Page]\r\n1=/photos/a.jpg\r\n2=\r\n12=/photos/l.jpg\r\n[Cover]\r\n1=/photos/c.jpg\r\n"
        "[Frame]\r\n";
    for (int label = 1; label <= 12; ++label)
        ini += QByteArray::number(label) + "=" + (label % 4 == 1 ? "rose_.wmf" : "") + "\r\n";
    return {ini};
}

bool runWorkingIni(const QByteArray &input)
{
    const QString dir = albumDir();
    writeInput(dir + kWorkingIniName, input);
    const QString joined = JoinedFrameList(dir);
    const QStringList values = SplitFrameValues(joined);
    // Whatever the INI holds, the joined list must split into twelve values with exactly eleven
    // separators.
    if (values.size() != 12 || joined.count(u'|') != 11)
        throw FuzzFinding{"the frame list is not twelve values"};
    for (const QString &value : values)
        if (!value.isEmpty() && AlbumFrameName(value) != value)
            throw FuzzFinding{"a frame name from the working INI is no bare name"};
    const IniFile ini(dir + kWorkingIniName);
    // These readings exercise the INI reader only; their values are discarded.
    for (int page = 1; page <= 12; ++page)
        ini.readString(QStringLiteral("Page"), QString::number(page), QStringLiteral(" "));
    ini.readString(QStringLiteral("Cover"), QStringLiteral("1"), QStringLiteral(" "));
    bool any = false;
    for (const QString &key : ini.keys(QStringLiteral("IMAGE")))
        any = !InterfacePicture(dir, key).isNull() || any;
    // The frames written back read as they were written.
    if (WriteFrameEntries(dir, values) && JoinedFrameList(dir) != joined)
        throw FuzzFinding{"the frames written back read otherwise"};
    // True when the input yielded a picture or at least one frame, that is, a joined list other
    // than twelve '*'.
    return any || joined != QStringLiteral("*|*|*|*|*|*|*|*|*|*|*|*");
}

} // namespace

std::vector<FuzzTarget> albumFuzzTargets()
{
    // Each target is a name, its seed maker and its run function.
    return {{"albumfile", albumSeeds, runAlbum}, {"albumworkingini", workingIniSeeds, runWorkingIni}};
}
