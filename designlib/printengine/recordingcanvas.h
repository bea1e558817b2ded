#pragma once

#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/measures.h"
#include "designlib/printengine/printobject.h"
#include "platform/graphics/canvasrecords.h"

#include <QString>
#include <cstdint>
#include <memory>

class Canvas;
class MetafilePicture;
class Picture;
class QIcon;
class QImage;
class TVLPDocument;
class TVLPTableList;

// The surface everything printable draws on.  It draws nothing itself:
// every call records one print object on the document's current page, with
// its geometry turned from the caller's unit into hundredths of a
// millimetre and its own copies of the brush, pen, pen width and font set
// here before the call.  Then the object becomes LastObject and the
// document announces the change.
//
// The calls that come by the thousand while a sheet is built
// (RectangleClipped, TableClipped, GradientRectClipped) let pending events
// run, so that the progress window's abort button answers.  A handler that
// clears the pages meanwhile does not free the page being written to:
// the document holds the clear back until the recording call has ended.
class TVLPCanvas
{
public:
    explicit TVLPCanvas(TVLPDocument *document);
    ~TVLPCanvas();
    TVLPCanvas(const TVLPCanvas &) = delete;
    TVLPCanvas &operator=(const TVLPCanvas &) = delete;

    // The state every recorded object copies.  Font starts as Arial 14 points.
    CanvasBrush Brush;
    CanvasPen Pen;
    CanvasFont Font;
    Extended PenWidth = 0; // millimetres; the width of a solid pen when drawn

    // The object recorded last, owned by its page; null once pages are cleared.
    TVLPBaseObject *LastObject() const { return m_lastObject; }
    void ClearLastObject() { m_lastObject = nullptr; }

    static std::int32_t UnitsToHundredthMM(VLPUnitCode units, Extended x)
    {
        return ::UnitsToHundredthMM(units, x);
    }

    void Line(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2);
    void LineClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                     const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip);
    // Head sizes are lengths in Units as well.
    void ArrowClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                      TArrowStyle StartKind, Extended StartSize, TArrowStyle EndKind, Extended EndSize,
                      TLineDirection Direction, const TVLPClipShape &OuterClip,
                      const TVLPClipShape &InnerClip);

    // Outline: the shape is part of a label outline, printed only when the
    // preview's PrintOutline is set.
    void Ellipse(VLPUnitCode Units, bool Outline, Extended X1, Extended Y1, Extended X2, Extended Y2);
    void EllipseClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                        const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip, bool Outline);
    void RectangleClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                          const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip);
    // RoundWidth and RoundHeight: the corner ellipse's size, in Units.
    void RoundRect(VLPUnitCode Units, bool Outline, Extended X1, Extended Y1, Extended X2, Extended Y2,
                   Extended RoundWidth, Extended RoundHeight);
    void RoundRectClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                          Extended RoundWidth, Extended RoundHeight, const TVLPClipShape &OuterClip,
                          const TVLPClipShape &InnerClip, bool Outline);
    // The table keeps its own copy of every row and column item.
    void TableClipped(const TVLPTableList &Items, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                      Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip);
    void GradientRectClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                             TColor StartColor, TColor EndColor, std::uint8_t Direction, std::int32_t Steps,
                             bool ShowFrame, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip);
    // Coordinates always in millimetres.
    void ZipBarcodeClipped(const QString &ZipCode, TColor BarColor, Extended X1, Extended Y1, Extended X2,
                           Extended Y2, TColor BackColor, bool Transparent, const TVLPClipShape &OuterClip,
                           const TVLPClipShape &InnerClip);

    // A picture stretched over the box; the object keeps a private copy.
    // A bitmap (any decoded picture) stays a bitmap, a metafile stays a
    // metafile, an icon becomes a bitmap of its own size on white.
    void Draw(const QImage &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
              bool Outline);
    void Draw(const MetafilePicture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
              Extended Y2, bool Outline);
    void Draw(const QIcon &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
              bool Outline);
    void DrawClipped(const QImage &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                     Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                     bool Outline);
    void DrawClipped(const MetafilePicture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                     Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                     bool Outline);
    // The picture itself, not a copy: many labels drawing one picture share
    // it.  It must not change while a page holds it.
    void DrawClipped(std::shared_ptr<const MetafilePicture> Graphic, VLPUnitCode Units, Extended X1,
                     Extended Y1, Extended X2, Extended Y2, const TVLPClipShape &OuterClip,
                     const TVLPClipShape &InnerClip, bool Outline);
    void DrawClipped(const QIcon &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                     Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                     bool Outline);
    // A design's picture: a metafile stays a metafile (its own bytes), any
    // other kind goes as the bitmap the document's pictures hold for it,
    // decoded for the box at the document's PictureDpi and shared by every
    // object that records the same picture; an empty or damaged picture
    // records nothing.
    void DrawClipped(const Picture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                     Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                     bool Outline);

    // One line of text at a point; it carries the current page's number so
    // that page macros expand for the page it lands on.
    void TextOut(const QString &Text, VLPUnitCode Units, Extended X, Extended Y);

    // A text box.  Alignment 0 left, 1 right, 2 centre; Layout 0 top,
    // 1 centre, 2 bottom; FontStyle 1 draws outlined letters.  Y2 > 0 is
    // the box's bottom; Y2 = 0 makes the bottom the measured height of the
    // text.  Returns the height the text needs below Y1, measured with the
    // font at the screen's resolution: in Units for codes 1 to 3, in
    // hundredths for 0, in screen pixels (the bottom, not a height) for any
    // other code.  Without AddToPage nothing is recorded: the call only
    // measures.
    Extended TextBoxClipped(const QString &Text, std::uint8_t Alignment, Extended X1, Extended Y1,
                            Extended X2, Extended Y2, std::uint8_t Layout, bool WordWrap, bool AddToPage,
                            bool WordWrapGubun, std::int32_t WordWrapBase, Extended RowDist,
                            VLPUnitCode Units, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                            std::uint8_t FontStyle);

    // Turned text (WordartType 0) or text on a circle (1), with an
    // optional flat or stepped shadow.  ShadowDistance stays in millimetres.
    void WordArtClipped(const QString &Text, std::uint8_t WordartType, Extended X1, Extended Y1, Extended X2,
                        Extended Y2, std::int32_t Angle, std::int32_t RotateAngle, std::uint8_t ArcDirection,
                        bool ShowShadow, TColor ShadowColor, std::int32_t ShadowAngle,
                        Extended ShadowDistance, bool Shadow3D, TColor Shadow3DColor,
                        std::int32_t Total3DStep, VLPUnitCode Units, const TVLPClipShape &OuterClip,
                        const TVLPClipShape &InnerClip);

private:
    enum class Pump { No, Yes };
    // Appends the object to the current page, lets pending events run when
    // asked, makes it LastObject and announces the change.
    TVLPBaseObject *record(std::unique_ptr<TVLPBaseObject> object, Pump pump);
    std::int32_t units(VLPUnitCode code, Extended x) const { return ::UnitsToHundredthMM(code, x); }

    // The screen-resolution canvas text boxes are measured on.  It is kept
    // from one box to the next, so a run of labels in one font builds that
    // font and its metrics once.
    Canvas &screenMeasure();

    TVLPDocument *m_document;
    TVLPBaseObject *m_lastObject = nullptr;
    std::unique_ptr<QImage> m_measureImage; // the 1-pixel surface of m_measureCanvas
    std::unique_ptr<Canvas> m_measureCanvas;
};

// A picture with transparency as it goes onto a page: laid on white paper,
// since the printer's bit path ignores alpha and would show the colour
// transparent pixels happen to store, while the screen blends them.  A
// picture without transparency is returned as it is.
QImage VLPFlattenedOnWhite(const QImage &picture);
