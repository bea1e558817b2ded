#pragma once

#include "platform/graphics/metafilepicture.h"

#include <QByteArray>
#include <memory>

class QSvgRenderer;

enum class WindowsMetafileKind { Wmf, Emf };

// A metafile picture kept as the bytes of its WMF or EMF file, exactly as
// they came, so that it goes back to a file or stream unchanged.  It is
// drawn through SVG: libwmf (WMF) or libemf2svg (EMF) turn the bytes into
// an SVG document once, on the first draw, and Qt Svg renders that.
//
// The bytes come from files the user picks, so everything is bounded: the
// file's size, the picture size its header declares, and the size of the
// SVG document a conversion may produce.  A picture outside the limits is
// refused when it is made; one whose conversion fails draws nothing.
class WindowsMetafile : public MetafilePicture
{
public:
    static constexpr qsizetype MaxFileBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxSvgBytes = 64 * 1024 * 1024;
    // Declared width and height, in pixels at 96 per inch.
    static constexpr int MaxSide = 20000;

    // The picture, when bytes hold a WMF (placeable or not) or an EMF file
    // within the limits; null otherwise.
    static std::unique_ptr<WindowsMetafile> fromBytes(const QByteArray &bytes);

    ~WindowsMetafile() override;
    WindowsMetafileKind kind() const { return m_kind; }
    const QByteArray &bytes() const { return m_bytes; }

    // The size the header declares; for a WMF without a placeable header,
    // the size of its converted drawing (empty when conversion fails).
    QSize size() const override;
    // Whether the bytes convert into a drawing (converting them now).
    bool isDrawable() const { return renderer() != nullptr; }
    void draw(QPainter &painter, const QRect &target) const override;
    std::unique_ptr<MetafilePicture> clone() const override;

private:
    WindowsMetafile(QByteArray bytes, WindowsMetafileKind kind, QSize declared);
    // The converted drawing, made on first use; null when conversion failed.
    const QSvgRenderer *renderer() const;

    QByteArray m_bytes;
    WindowsMetafileKind m_kind;
    QSize m_declared;
    mutable bool m_converted = false;
    mutable std::shared_ptr<QSvgRenderer> m_renderer;
};

// The SVG document of a metafile's bytes, or empty when the converter
// refuses them or its output would pass WindowsMetafile::MaxSvgBytes.
QByteArray wmfToSvg(const QByteArray &bytes);
QByteArray emfToSvg(const QByteArray &bytes, QSize size);
