#pragma once

#include "platform/graphics/metafilepicture.h"

#include <QPicture>
#include <QSize>

// A recorded page: the drawing operations of one sheet of paper, replayed
// at any size.  A QPicture has no page size of its own (only the bounds of
// what was drawn), so the page's size in pixels travels with it; replaying
// maps that whole page, not just its ink, onto the target.
class PageMetafile : public MetafilePicture
{
public:
    PageMetafile() = default;
    PageMetafile(const PageMetafile &) = default;
    PageMetafile &operator=(const PageMetafile &) = default;

    QSize size() const override { return m_size; }
    void setSize(const QSize &size) { m_size = size; }
    // Forgets every drawing operation; the size stays.
    void clear() { m_picture = QPicture(); }
    bool isEmpty() const { return m_picture.isNull(); }

    QPicture &picture() { return m_picture; }
    const QPicture &picture() const { return m_picture; }

    void draw(QPainter &painter, const QRect &target) const override;
    std::unique_ptr<MetafilePicture> clone() const override;

private:
    QPicture m_picture;
    QSize m_size;
};
