#include "platform/imaging/gifwriter.h"

#include "platform/imaging/palette.h"
#include "platform/imaging/vipsops.h"

#include <gif_lib.h>

namespace imaging {

namespace {

int appendBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

[[noreturn]] void gifFailed(int code)
{
    throw ImagingError(Failure::FileWrite, QString::fromUtf8(GifErrorString(code)));
}

} // namespace

QByteArray writeGif(const Image &image, int bitsPerPixel)
{
    detail::requireImage(image);
    const int bits = std::clamp(bitsPerPixel, 1, 8);
    const IndexedPixels indexed = indexPixels(image, 1 << bits);
    // The colour table's size is a power of two of at least 2 entries.
    int tableBits = 1;
    while ((1 << tableBits) < indexed.palette.size())
        ++tableBits;
    std::vector<GifColorType> colours(size_t(1) << tableBits, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.palette.size(); ++i)
        colours[i] =
            GifColorType{GifByteType(qRed(indexed.palette[i])), GifByteType(qGreen(indexed.palette[i])),
                         GifByteType(qBlue(indexed.palette[i]))};
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        gifFailed(error);
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width, indexed.height, tableBits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType *>(indexed.indices.data() + size_t(y) * indexed.width),
                         indexed.width) == GIF_OK;
    const int writeError = gif->Error;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK && ok)
        gifFailed(error);
    if (!ok)
        gifFailed(writeError);
    return out;
}

} // namespace imaging
