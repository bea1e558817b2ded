#pragma once

#include "designlib/objects/graphic.h"
#include "platform/graphics/picture.h"

class PictureHost;

// A picture on a label: a photo, a clip-art or a calendar clip-art picture
// of any kind the Picture holder keeps.  The size mode decides how the
// picture fills the object's box, and every operation that sets the box
// (mouse, keyboard, dialog, fit) respects it:
//   0  the picture's own pixel size at the designer's zoom (no resizing),
//   1  the picture's proportions inside the box asked for,
//   2  stretched over the whole box.
// Whatever the mode, the picture is stretched over the box it ends up with.
class TVLImage : public TVLGraphic
{
public:
    enum SizeModes : std::int32_t { OwnSize = 0, KeepRatio = 1, Stretch = 2 };

    explicit TVLImage(DesignHost *owner = nullptr);

    // A copy of the picture; nothing is repainted or refitted.
    const Picture &GetPicture() const { return m_picture; }
    void SetPicture(const Picture &picture) { m_picture = picture; }
    // The file the picture was loaded from while this program runs, kept
    // when the picture is turned or edited (the photo it came from); empty
    // for a picture that came from a design (the design file keeps no name).
    const QString &SourceFileName() const { return m_sourceFile; }
    void SetSourceFileName(const QString &fileName) { m_sourceFile = fileName; }
    // An opaque object (the default) is one the designer paints nothing
    // beneath.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    std::int32_t SizeMode() const { return m_sizeMode; }
    void SetSizeMode(std::int32_t mode) { m_sizeMode = mode; }
    bool ClipArt() const { return m_clipArt; }
    void SetClipArt(bool on) { m_clipArt = on; }
    bool CalendarClipArt() const { return m_calendarClipArt; }
    void SetCalendarClipArt(bool on) { m_calendarClipArt = on; }

    // The rectangle fitted to the picture by the size mode, then stored.
    void SetBoundsRect(const DeviceRect &r) override;
    // 1 asks for a file (false when cancelled or unreadable) and goes on
    // as 3; 2 and 3 open the picture dialog (Cancel: true for 2, false for
    // 3); 4 refits the box in proportion.  Other actions answer false.
    bool Edit(EditAction action) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    // Nothing at all is recorded for an empty or undrawable picture.
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    // Mode 0 cannot be resized by the mouse; in mode 1 only the corner
    // handles act, and the vertical movement follows the horizontal one.
    void BeginResize(int x, int y, int handle) override;
    void ResizeDrag(int x, int y) override;
    void EndResize(int x, int y) override;
    // Mode 1: one axis given, the other follows in proportion (never below
    // 11 pixels); both axes resize freely.  Mode 0 refuses.
    bool ResizeBy(int dx, int dy) override;
    // Stretches the picture over the label shape (size mode 2).
    void FitToSheet() override;
    void Paint(Canvas &canvas) override;
    // Whether the picture, as Paint draws it, leaves the designer point
    // (client pixels) uncovered: a pixel of it less than an eighth opaque
    // all around the point.  A point in the hit margin around the box
    // counts as the box's nearest edge.  JPEG photos, damaged and empty
    // pictures cover their whole box.
    bool ShowsThroughAt(int x, int y) const;

    // The album's working copy of a picture file: the picture stretched to
    // 800 pixels wide, height in proportion, saved as a JPEG named
    // AddTempImage.jpg in folder (replacing an earlier one) and loaded back.
    // Throws PictureLoadError when the file cannot be read, has no pixels,
    // or the copy cannot be written.
    static Picture MakeWorkingCopy(const QString &fileName, const QString &folder);
    static constexpr int WorkingCopyWidth = 800;

protected:
    // Left, top, width and height in pixels, without scroll or normalising.
    void doSetPixelBounds(const DeviceRect &r) override;
    // Both throw PictureLoadError for a file that cannot be taken, and the
    // object keeps its picture.
    bool doLoadPictureAt(DeviceRect &r, const QString &fileName) override;
    bool doLoadPicture(const QString &fileName) override;

private:
    PictureHost *Host() const;
    QString StartFolder() const;
    bool CreateFromFile();
    bool RunDialog(EditAction action);
    // An object not yet placed (negative pixel left) takes the label shape.
    void PlaceIfUnplaced();
    void MarkModified();
    DeviceRect PixelRect() const;
    // Handles, modified flag and label image after an edit.
    void FinishEdit();
    // The point a mode-1 corner drag hands to the base; false for the edge
    // handles and for an object without width.
    bool ProportionalPoint(int &x, int &y) const;

    Picture m_picture;
    QString m_sourceFile;
    bool m_transparent = false;
    std::int32_t m_sizeMode = KeepRatio;
    bool m_clipArt = false;
    bool m_calendarClipArt = false;
};
