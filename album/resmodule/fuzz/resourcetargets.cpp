// Fuzz target of the resource modules: their string tables, the frame
// bitmaps with the descriptions that cut them, and the menu pictures.  What
// is read is taken as the editor takes it: every frame bitmap taken composes
// to the size its points give, with the photo unscaled in its opening.

#include "album/resmodule/frames.h"
#include "album/resmodule/resourcemodule.h"
#include "album/resmodule/resourcepicture.h"
#include "album/resmodule/tests/moduletest.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/core/cp949.h"
#include "platform/imaging/qtedge.h"
#include "tools/fuzz/targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The first byte of an input picks what the rest is.
enum class Reading : unsigned char { Strings, Bitmap, Jpeg, Count };

QByteArray tagged(Reading reading, const QByteArray &bytes)
{
    return QByteArray(1, char(reading)) + bytes;
}

QByteArray readSource(const QString &relative)
{
    QFile file(moduletest::sourceModules() + '/' + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh module folder for each input.
QString scratchModule()
{
    static QTemporaryDir dir;
    const QString module = dir.filePath(QStringLiteral("M"));
    QDir(module).removeRecursively();
    QDir().mkpath(module);
    return module;
}

const imaging::Image &photo()
{
    static const imaging::Image picture = [] {
        QImage q(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < q.height(); ++y)
            for (int x = 0; x < q.width(); ++x)
                q.setPixel(x, y, qRgb(x * 6, y * 8, 99));
        return imaging::fromQImage(q);
    }();
    return picture;
}

void composeChecked(const LoadedFrame &frame)
{
    imaging::Image framed;
    try {
        framed = ComposeFrame(frame.bitmap, photo(), frame.points);
    } catch (const imaging::ImagingError &) {
        return; // past the kit's limits
    }
    if (framed.rect().size() != FramedSize({40, 30}, frame.bitmap.rect().size(), frame.points))
        throw FuzzFinding{"a framed photo is not the size its points give"};
    const QPoint at = frame.points.opening;
    if (framed.pixel(at.x() + 39, at.y() + 29) != photo().pixel(39, 29))
        throw FuzzFinding{"the photo is not whole in its opening"};
}

std::vector<QByteArray> resourceSeeds()
{
    std::vector<QByteArray> seeds;
    const QByteArray strings = readSource(QStringLiteral("QuillMark_Kor_IEdit/strings.txt"));
    seeds.push_back(tagged(Reading::Strings, strings));
    // The table without its count: the frames are then the strings present.
    QByteArray uncounted;
    for (const QByteArray &line : strings.split('\n'))
        if (!line.startsWith("1\t"))
            uncounted += line + '\n';
    seeds.push_back(tagged(Reading::Strings, uncounted));
    // One frame bitmap: a composition runs the kit a few dozen times, which
    // takes long in a sanitizer build, so the cheap readings get the larger
    // share.  The frame whose corners are larger than its borders shows most.
    const QMap<int, QString> table = ResourceModule::parseStrings(strings);
    for (const QString &text : table) {
        const FrameInform inform = FrameInform::fromDescription(text);
        if (inform.BitmapName() != QLatin1String("FRAME_LACE"))
            continue;
        const QByteArray bitmap = readSource("QuillMark_Kor_IEdit/BITMAP/" + inform.BitmapName() + ".bmp");
        if (!bitmap.isEmpty())
            seeds.push_back(tagged(Reading::Bitmap, encodeCp949(text) + '\n' + bitmap));
    }
    for (const char *name :
         {"5000_L1_1", "5000_L1_2", "5000_L2_1", "5000_L2_2", "700_LM_Enter", "700_LM_Leaver"})
        seeds.push_back(
            tagged(Reading::Jpeg, readSource(QStringLiteral("QuillMark_Kor/JPEG/") + name + ".jpg")));
    return seeds;
}

bool runStrings(const QString &module, const QByteArray &bytes)
{
    moduletest::writeFile(module, QStringLiteral("strings.txt"), bytes);
    moduletest::writeFile(module, QStringLiteral("BITMAP/FRAME_WOOD.bmp"),
                          readSource(QStringLiteral("QuillMark_Kor_IEdit/BITMAP/FRAME_WOOD.bmp")));
    const ResourceModule m = ResourceModule::load(QFileInfo(module).path(), QStringLiteral("M"));
    for (int id = 0; id <= m.lastStringId(); ++id)
        if (const auto text = m.string(id); text && cp949ByteLength(*text) > ResourceModule::kMaxStringBytes)
            throw FuzzFinding{"a string is longer than the platform hands out"};
    const QList<int> ids = FrameStringIds(m);
    bool any = false;
    for (int id : ids) {
        if (id < 2 || !m.string(id))
            throw FuzzFinding{"a frame string that is not in the table"};
        // The bitmap reading composes; here the descriptions are what varies.
        any = LoadFrame(m, *m.string(id)).has_value() || any;
    }
    return any;
}

bool runBitmap(const QString &module, const QByteArray &bytes)
{
    const qsizetype line = bytes.indexOf('\n');
    if (line < 0)
        return false;
    moduletest::writeFile(module, QStringLiteral("BITMAP/F.bmp"), bytes.mid(line + 1));
    const ResourceModule m = ResourceModule::load(QFileInfo(module).path(), QStringLiteral("M"));
    FrameInform inform = FrameInform::fromDescription(decodeCp949(bytes.left(line)));
    inform.Fields[1] = QStringLiteral("F");
    QString description;
    for (const QString &field : inform.Fields)
        description += field + '/';
    const auto frame = LoadFrame(m, description);
    if (!frame)
        return false;
    composeChecked(*frame);
    return true;
}

bool runJpeg(const QString &module, const QByteArray &bytes)
{
    moduletest::writeFile(module, QStringLiteral("JPEG/5000_L1_1.jpg"), bytes);
    const ResourceModule m = ResourceModule::load(QFileInfo(module).path(), QStringLiteral("M"));
    PictureBox box;
    if (!LoadResourcePicture(m, &box, QStringLiteral("5000_L1_1"), QStringLiteral("JPEG")))
        return false;
    if (box.picture().isNull())
        throw FuzzFinding{"a picture was taken without pixels"};
    return true;
}

bool runResources(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const QString module = scratchModule();
    const QByteArray rest = input.mid(1);
    switch (Reading(quint8(input[0]) % quint8(Reading::Count))) {
    case Reading::Strings:
        return runStrings(module, rest);
    case Reading::Bitmap:
        return runBitmap(module, rest);
    default:
        return runJpeg(module, rest);
    }
}

} // namespace

std::vector<FuzzTarget> albumResourceFuzzTargets()
{
    // Each input writes a module folder and runs the picture kit: a quarter
    // of the iterations.
    return {{"albumresources", resourceSeeds, runResources, 4}};
}
