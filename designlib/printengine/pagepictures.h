#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QSize>
#include <mutex>

class Picture;

// The photos and pictures a document's pages hold, each decoded once for
// every object that shows it: twelve labels of one photo record the same
// bitmap, which a PDF or a print job then holds once too (Qt's PDF engine
// writes an image once however often it is drawn, as long as it is the
// same image).  A picture is decoded for the box it fills at the finest
// resolution the pages are drawn at, never with more pixels than that box
// needs, so a page holds what it prints, not the photo's own pixels.
//
// Kept by the picture's fingerprint (its bytes and settings, not a copy of
// them), bounded by the bitmaps' bytes.  A bitmap decoded for one box
// serves every box it is at least as large as, or short of by the pixel or
// two the same box measures more on another label by rounding (a 200th of
// it at most); a larger box decodes again and its bitmap is kept instead.  The pages own what they recorded,
// so forgetting a bitmap here frees it once no page holds it.
class PagePictures
{
public:
    static constexpr qint64 kDefaultMaxBytes = 256LL * 1024 * 1024;

    explicit PagePictures(qint64 maxBytes = kDefaultMaxBytes);

    // The bitmap a page records picture with over a box of box device
    // pixels: opaque (laid on white where the picture is transparent, as
    // paper shows it) in 32-bit RGB, which every target draws as it is.
    // Null for no picture, a metafile (drawn as vectors) or a damaged one.
    QImage bitmapFor(const Picture &picture, QSize box);
    // bitmap smoothly scaled to size for the screen page, which keeps every
    // picture it is given as PNG bytes and decodes them at every replay: a
    // picture goes in with no more pixels than the largest zoom shows.  Made
    // once for all the objects that draw the same bitmap at that size, and
    // kept with the bitmaps.  Safe on any thread.
    QImage screenCopy(const QImage &bitmap, QSize size);
    // Forgets every bitmap and screen copy.
    void clear();

    int count() const { return static_cast<int>(m_bitmaps.count()); }
    qint64 bytes() const { return m_bitmaps.totalCost(); }
    // Pictures decoded since the document was made, for tests.
    int decodes() const { return m_decodes; }

private:
    struct Entry
    {
        QImage bitmap;
        QSize covers; // the largest box (as bounded by the picture) it serves
    };
    QCache<QByteArray, Entry> m_bitmaps;
    int m_decodes = 0;
    std::mutex m_screenLock;
    QCache<QString, QImage> m_screenCopies;
};
