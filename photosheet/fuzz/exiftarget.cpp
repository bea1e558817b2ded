// Fuzz target of the photo-sheet program's camera information reader.
#include "photosheet/photoedit/exifreader.h"
#include "photosheet/photoedit/tests/exifjpeg.h"
#include "tools/fuzz/targets.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Camera information: the reader opens files, so each input is written to
// one file first.
std::vector<QByteArray> exifSeeds()
{
    return {sampleCameraJpeg(true), sampleCameraJpeg(false)};
}

bool runExif(const QByteArray &input)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return false;
    file.close();
    QStringList lines;
    return ReadExifInfo(path, lines);
}

} // namespace

std::vector<FuzzTarget> exifFuzzTargets()
{
    return {{"exif", exifSeeds, runExif}};
}
