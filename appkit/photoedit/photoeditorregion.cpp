// The region course of the photo editors: the work image a command on the
// marked region runs on, putting its result back as the floating copy, and
// releasing the selection.
#include "appkit/photoedit/photoeditorbase.h"

#include "platform/core/tcolor.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/region.h"

using imaging::Image;

namespace {

// Writes pictures into the view as the region's own steps, which keep the
// floating and background copies.
class RegionCourse
{
public:
    explicit RegionCourse(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~RegionCourse() { m_flag = m_was; }
    RegionCourse(const RegionCourse &) = delete;
    RegionCourse &operator=(const RegionCourse &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

void PhotoEditorBase::setRegionPicture(Image picture)
{
    RegionCourse course(m_regionCourse);
    setBasePicture(std::move(picture));
}

void PhotoEditorBase::dropRegionCopies()
{
    if (m_regionCourse)
        return;
    imgBase->dropFloater();
    if (imgBkGrnd->hasBitmap())
        imgBkGrnd->clear();
}

void PhotoEditorBase::ReleaseRegion()
{
    if (!imgBase->hasBitmap())
        return;
    Image picture = imgBase->picture();
    if (imgBkGrnd->hasBitmap()) {
        picture = imaging::combine(picture, picture.rect(), imgBkGrnd->picture(), {0, 0});
        imgBkGrnd->clear();
    }
    imgBase->dropFloater();
    if (picture.hasRegion() || picture.pixels().get_image() != imgBase->picture().pixels().get_image())
        setRegionPicture(imaging::freeRegion(picture));
}

QRect PhotoEditorBase::floaterDisplayRect(const QRect &region) const
{
    const Image &picture = imgBase->picture();
    const int bw = std::max(1, picture.width()), bh = std::max(1, picture.height());
    const QRect d =
        imgBase->paintSizeMode() == imaging::PaintSizeMode::Zoom ? imgBase->dstRect() : picture.rect();
    // 32-bit integers with truncating division, as the view places it.
    return {region.left() * d.width() / bw + d.left(), region.top() * d.height() / bh + d.top(),
            region.width() * d.width() / bw, region.height() * d.height() / bh};
}

void PhotoEditorBase::CopyRegionToTemp()
{
    Image base = imgBase->picture();
    if (!base.hasRegion())
        return;
    imgBase->setAutoRepaint(false);
    const QRect bounds = imaging::regionBounds(base);
    if (!imgBase->hasFloater())
        imgBase->setFloater(imaging::floatingCopy(base), floaterDisplayRect(bounds));
    if (imgBkGrnd->hasBitmap()) {
        base = imaging::combine(base, base.rect(), imgBkGrnd->picture(), {0, 0});
        setRegionPicture(base);
    }
    // The region's bounding rectangle: white, with the region at its origin,
    // and the floating copy inside the region.
    Image work = imaging::blankImage(bounds.width(), bounds.height(), clWhite);
    work = base.withPixels(work.pixels());
    work = imaging::setRegion(work, *base.region(), -bounds.topLeft());
    work = imaging::combine(work, work.rect(), imgBase->floater(), {0, 0});
    imgTemp->setPicture(work);
    imgBase->setFloaterVisible(true);
}

void PhotoEditorBase::PasteTempToRegion()
{
    Image base = imgBase->picture();
    const Image &work = imgTemp->picture();
    if (!base.hasRegion() || !work.hasRegion()) {
        imgBase->setAutoRepaint(true);
        return;
    }
    const QRect b = imaging::regionBounds(base), t = imaging::regionBounds(work);
    // A result of another size comes back centred on the old region's centre.
    const int dx = b.left() - t.left() + (b.width() - t.width()) / 2;
    const int dy = b.top() - t.top() + (b.height() - t.height()) / 2;
    Image aside = imaging::setRegion(base, *work.region(), {dx, dy});
    base = imaging::setRegion(base, *work.region(), {dx, dy});
    aside = imaging::combine(aside, t.translated(dx, dy), work, t.topLeft());
    const QRect moved = imaging::regionBounds(base);
    imgBase->setFloater(imaging::floatingCopy(aside), floaterDisplayRect(moved));
    imgBase->setFloaterVisible(true);
    imgBkGrnd->setPicture(base);
    setRegionPicture(imaging::combine(base, moved, imgBase->floater(), {0, 0}));
    imgBase->setAutoRepaint(true);
}
