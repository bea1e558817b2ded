#pragma once

#include "designlib/printengine/printobject.h"

#include <QPainterPath>
#include <optional>

// The clips a page selects while its objects draw, in device pixels: an
// object's outer shape (or the whole page when the outer shape is not used)
// with its inner shape cut out, as an outline path.  The objects of one
// label share their shapes, so the clip is selected once for the run of
// them; an object whose pixels all lie inside its shape is drawn with no
// clip at all.  A PDF writes the selected clip out again at every change
// of drawing state, so both keep a printed sheet small and quick.
class VLPPageClip
{
public:
    VLPPageClip(Canvas &canvas, int dpi, QPoint offset, bool useOuter, bool useInner);
    VLPPageClip(const VLPPageClip &) = delete;
    VLPPageClip &operator=(const VLPPageClip &) = delete;

    // Selects what object needs before it draws.
    void Select(const TVLPBaseObject &object);

private:
    // The shapes of the clip an object asks for; equal keys, equal clips.
    struct Key
    {
        TVLPClipShape outer;
        TVLPClipShape inner;
    };
    static bool sameKey(const Key &a, const Key &b);
    std::optional<Key> keyFor(const TVLPBaseObject &object) const;
    bool holdsWhole(const Key &key, const TVLPBaseObject &object) const;
    QPainterPath pathFor(const Key &key) const;

    Canvas &m_canvas;
    int m_dpi;
    QPoint m_offset;
    bool m_useOuter;
    bool m_useInner;
    DeviceRect m_page;
    bool m_knownPage;
    // Whether anything is known of the canvas's clip yet; then the key of
    // the selected clip, or none when no clip is selected.
    bool m_known = false;
    std::optional<Key> m_selected;
};

// The device pixels an object may paint at dpi, shifted back by offset, for
// the kinds whose drawing keeps to their box and pen; none for the others
// (text without a box, outlined letters, a metafile's own drawing, arrow
// heads, tables, postal barcodes).
std::optional<DeviceRect> VLPDrawnBounds(const TVLPBaseObject &object, int dpi, QPoint offset);
