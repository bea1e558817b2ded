#pragma once

#include "album/icons/exicontypes.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class ByteReader;
class ByteWriter;
class Canvas;
class Picture;
class QClipboard;
class QPainter;
class QRect;

// What an icon or cursor handle holds: the colour bitmap and the mask
// (white where the AND bit is set), and a cursor's hotspot.  A monochrome
// handle has no colour bitmap; its mask is twice as high, the AND bits
// above the colour bits.
struct TExIconHandle
{
    QImage Color;
    QImage Mask;
    QPoint HotSpot;
};

// One image of an icon or cursor, shared by every object that holds it.
// Its file bytes are kept as they came: for a cursor the 4-byte hotspot
// (x in the low, y in the high 16 bits) and then the image block, for an
// icon the block alone.  An image is never changed once shared: the
// classes replace it by a new one.  Palette and a memory made from the
// handle are filled in on first use.
class TExIconImage
{
public:
    TExIconImage() = default;
    TExIconImage(bool isIcon, int width, int height, TPixelFormat format)
        : IsIcon(isIcon), Width(width), Height(height), PixelFormat(format)
    {
    }
    virtual ~TExIconImage();
    // Drops the handle and the palette made from the colour table.
    virtual void FreeHandle();

    // The image block inside Memory (after a cursor's hotspot).
    QByteArray Block() const;

    bool IsIcon = true;
    std::optional<TExIconHandle> Handle;
    TExPalette Palette;
    bool PaletteMade = false;
    QByteArray Memory;
    int Width = 0;
    int Height = 0;
    TPixelFormat PixelFormat = TPixelFormat::pf4bit;
};

// The format the clipboard's device-independent bitmaps travel under.
inline constexpr char kClipboardDibFormat[] = "application/x-velmora-dib";

// Icons and cursors of every colour depth with several images per file.
// Size, palette, drawing, saving and the clipboard use the image at
// Current.  Reading, drawing and the clipboard take bytes from outside,
// so every block is checked against the bytes present first; failures
// throw EIconGraphicError.
class TExIconCursor : public QObject
{
    Q_OBJECT
public:
    ~TExIconCursor() override;

    // Another icon or cursor shares its images (a cursor's images handed to
    // an icon lose their hotspots, an icon's handed to a cursor get 0, 0);
    // nullptr replaces the current image by an empty one of the same kind,
    // size and format.
    virtual void Assign(const TExIconCursor &source);
    void Assign(std::nullptr_t);
    // A bitmap with the colour that is transparent in it; without one, its
    // bottom-left pixel's colour.
    void Assign(const QImage &bitmap, TColor transparentColor);
    void Assign(const QImage &bitmap);
    // A design's picture: bitmaps as above, other kinds drawn over black,
    // and black is transparent.
    void Assign(const Picture &picture);
    // The clipboard's device-independent bitmap.
    void Assign(const QClipboard &clipboard);
    // A 24-bit bitmap of the icon's size filled with TransparentColor with
    // the icon drawn on it.
    virtual void AssignTo(QImage &bitmap) const;
    void AssignTo(QClipboard &clipboard) const;

    // Stretches the current image into rect, the AND mask transparent.
    virtual void Draw(Canvas &canvas, const DeviceRect &rect) const;
    virtual bool GetEmpty() const;
    virtual int GetHeight() const;
    virtual TExPalette GetPalette() const;
    virtual bool GetTransparent() const { return true; }
    virtual int GetWidth() const;
    virtual void SetHeight(int height);
    virtual void SetPalette(const TExPalette &palette);
    virtual void SetWidth(int width);

    virtual void LoadFromStream(ByteReader &in);
    virtual void SaveToStream(ByteWriter &out) const;
    virtual void LoadFromClipboardFormat(const QString &format, const QByteArray &data,
                                         const TExPalette &palette);
    virtual void SaveToClipboardFormat(QString &format, QByteArray &data, TExPalette &palette) const;

    bool IsIcon() const { return m_isIcon; }

    QList<std::shared_ptr<TExIconImage>> Images;
    int Current = 0;
    TColor TransparentColor = 16312062; // $F8E6FE

signals:
    void changed();

protected:
    TExIconCursor(bool isIcon, int width, int height, TPixelFormat format);

    // The current image; a range error when Current is outside Images.
    TExIconImage &CurrentImage() const;
    // Reads a file of images; cursors take their hotspots from the
    // directory.  byName: a cursor file was asked for by its name.
    void ReadImages(ByteReader &in, bool byName);

private:
    // Rebuilds the current image from a picture drawn by draw stretched into
    // width x height over maskColour; where maskColour remains the mask is
    // set.  palette: the one to use instead of the current image's.
    void BuildFromPicture(const std::function<void(QPainter &, const QRect &)> &draw, TColor maskColour,
                          int width, int height, const TExPalette *palette = nullptr);
    void RebuildFromSelf(int width, int height, const TExPalette *palette = nullptr);
    void ReplaceCurrent(std::shared_ptr<TExIconImage> image);
    // The current image's memory, made from its handle when missing.
    static const QByteArray &MemoryOf(TExIconImage &image);

    bool m_isIcon;
};

// An icon: one empty 32 x 32 image of 4 bits per pixel to begin with.
class TExIcon : public TExIconCursor
{
    Q_OBJECT
public:
    TExIcon();
};

// A cursor: one empty 32 x 32 image of 1 bit per pixel to begin with.
// Its streams are cursor files, as its files are: the hotspots stand in
// the directory.
class TExCursor : public TExIconCursor
{
    Q_OBJECT
public:
    TExCursor();

    // "Invalid cursor" for a file that is no cursor file; the file is
    // replaced only when the whole new one is written.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;
};
