#pragma once

#include "designlib/printengine/pagemetafile.h"
#include "designlib/printengine/printobject.h"

#include <QPoint>
#include <memory>
#include <vector>

class Canvas;
class PrintDevice;
class TVLPDocument;

// The print objects recorded for one sheet of paper, in recording order.
// The page replays them into its metafile at the screen's resolution for
// the preview, or onto a printer at the printer's resolution shifted by its
// unprintable margin; both apply the document's clipping options and draw
// the header and footer.
class TVLPPage
{
public:
    explicit TVLPPage(TVLPDocument *document);
    ~TVLPPage();
    TVLPPage(const TVLPPage &) = delete;
    TVLPPage &operator=(const TVLPPage &) = delete;

    PageMetafile &Metafile() { return m_metafile; }
    const PageMetafile &Metafile() const { return m_metafile; }
    const std::vector<std::unique_ptr<TVLPBaseObject>> &Objects() const { return m_objects; }
    TVLPDocument *Document() const { return m_document; }

    // 1-based, given when the document appends the page.
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int number) { m_pageNumber = number; }

    // Takes ownership; returns the object as it now lives on the page.
    TVLPBaseObject *AddObject(std::unique_ptr<TVLPBaseObject> object);
    void ClearObjects();

    // Sizes metafile to the document's paper at dpi.
    void SizeMetafile(PageMetafile &metafile, int dpi) const;
    // Records the page into metafile at dpi (the document passes the page's
    // own metafile and the screen's resolution).  Outline objects are drawn.
    void RenderToMetafile(PageMetafile &metafile, int dpi);
    // Replays the page onto the device's current page at its resolution,
    // shifted back by its physical offsets.  Outline objects are left out
    // unless the document's PrintOutline is set.
    void PrintPage(PrintDevice &device);

private:
    void drawOn(Canvas &canvas, int dpi, QPoint offset, bool withOutline);

    PageMetafile m_metafile;
    std::vector<std::unique_ptr<TVLPBaseObject>> m_objects;
    int m_pageNumber = 0;
    TVLPDocument *m_document;
};
