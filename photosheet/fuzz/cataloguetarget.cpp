// Fuzz target of the photo-sheet program's paper catalogue: every zone and
// every paper it names read from a mutated catalogue.
#include "photosheet/catalogue/catalogue.h"
#include "tools/fuzz/targets.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// One scratch folder serves the whole run; each input overwrites PhotoCode.ini in it.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void writeInput(const QString &name, const QByteArray &bytes)
{
    QFile f(scratch().filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

std::vector<QByteArray> catalogueSeeds()
{
    // The seed is the sample catalogue from the source tree; an unreadable sample gives one empty
    // seed.
    QFile sample(QStringLiteral(VL_SOURCE_DIR "/resources/catalogue/PhotoCode.ini"));
    return {sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray()};
}

bool runCatalogue(const QByteArray &input)
{
    writeInput(QStringLiteral("PhotoCode.ini"), input);
    // The catalogue is built on the scratch folder, with a trailing slash, and its Image
    // sub-folder.
    const PaperCatalogue catalogue(scratch().path() + u'/', scratch().path() + QStringLiteral("/Image/"));
    bool any = false;
    for (const char *zone : {PaperCatalogue::kPhotoZone, PaperCatalogue::kBrandZone}) {
        QStringList problems;
        for (const PaperZoneItem &item : catalogue.ReadZone(QLatin1String(zone), &problems)) {
            // A CatalogueError rejects only that paper, and the loop goes on to the next item. Any
            // other exception, FuzzFinding included, escapes the target.
            try {
                const TVLSheetInfo info = catalogue.ReadSheetDefinition(item.code);
                SheetStatusText(info);
                // The finding is a paper that passes CheckSheetInfo with a MixedLabelCnt above
                // kMaxSheetLabels.
                if (CheckSheetInfo(info) == SheetInfoFault::None && info.MixedLabelCnt > kMaxSheetLabels)
                    throw FuzzFinding{"an accepted paper has more labels than a sheet holds"};
                any = true;
            } catch (const CatalogueError &) {
            }
        }
    }
    // True when at least one paper in either zone was read without a CatalogueError.
    return any;
}

} // namespace

std::vector<FuzzTarget> catalogueFuzzTargets()
{
    return {{"catalogue", catalogueSeeds, runCatalogue}};
}
