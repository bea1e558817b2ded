#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/objects/linebreak.h"
#include "designlib/printengine/headerfooter.h"
#include "platform/graphics/canvas.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TextLabelHost;

// Vertical placement of the text block in its box; stored as a byte.
enum class TTextLayout : std::uint8_t {
    tlTop = 0,
    tlCenter = 1,
    tlBottom = 2,
};

// How letters are drawn; stored as a byte.  Shade is kept and stored but
// draws like None in the text kinds.
enum class TVLFontStyle : std::uint8_t {
    vlfsNone = 0,
    vlfsOutLine = 1,
    vlfsShade = 2,
};

// The base of every design object that shows text.  The text (Caption) is
// split at its line breaks into source lines and broken to the object's
// width at the current zoom into display lines, which the designer shows;
// label images draw the same display lines scaled, and printing hands the
// text to the print engine, which breaks it again at the printer's metrics.
class TVLCustomLabel : public TVLGraphic
{
public:
    explicit TVLCustomLabel(DesignHost *owner = nullptr);
    ~TVLCustomLabel() override;

    // AssignStyle flag bits of the text kinds (the base's bits do not apply).
    static constexpr std::int32_t StyleColor = 1;
    static constexpr std::int32_t StyleFontName = 2;
    static constexpr std::int32_t StyleFontSize = 4;
    static constexpr std::int32_t StyleFontStyle = 8;
    static constexpr std::int32_t StyleFontColor = 16;
    static constexpr std::int32_t StyleAlignment = 32;
    static constexpr std::int32_t StyleLayout = 64;
    static constexpr std::int32_t StyleTransparent = 128;
    static constexpr std::int32_t StyleAutoSize = 256;
    static constexpr std::int32_t StyleWordWrap = 512;
    static constexpr std::int32_t StyleRowDist = 1024;

    // The text.  A change repaints, sizes an auto-sized object and, on a
    // designer, marks the design modified and rebuilds the display lines.
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &text);
    // The text shown; the kinds that build their text override it.
    virtual QString GetLabelText() const { return m_caption; }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // Millimetres between lines (WordWrapBase 1) or line pitch (2).
    Extended RowDist() const { return m_rowDist; }
    void SetRowDist(Extended value);
    // True: lines break at the last blank that fits; false: anywhere.
    bool WordWrapGubun() const { return m_wordWrapGubun; }
    void SetWordWrapGubun(bool value);
    std::int32_t WordWrapBase() const { return m_wordWrapBase; }
    void SetWordWrapBase(std::int32_t value);
    TVLFontStyle GetVLFontStyle() const { return m_vlFontStyle; }
    void SetVLFontStyle(TVLFontStyle value);

    QString GetFontName() const { return Font().name; }
    int GetFontSize() const { return Font().size; }
    std::uint8_t GetFontStyle() const { return Font().style; }
    void SetFontName(const QString &name);
    void SetFontSize(int size);
    void SetFontStyle(std::uint8_t style);
    void SetFontColor(TColor color);

    // While a design is being read, sizing waits for EndLoading.
    void BeginLoading() { m_loading = true; }
    void EndLoading();
    bool Loading() const { return m_loading; }

    const QStringList &SourceLines() const { return m_sourceLines; }
    const QStringList &DisplayLines() const { return m_displayLines; }
    // Breaks the text into display lines at the object's width and zoom.
    void BuildLines();
    // Replaces the font measure of BuildLines (tests); an empty function
    // returns to the font.
    void SetLineMeasure(TextAdvancesFunction advances) { m_lineMeasure = std::move(advances); }
    // The font size the display lines were last built or drawn with.
    int CanvasFontSize() const { return m_canvasFontSize; }
    // The font at that size as the screen shows it (for editors laid over
    // the object).
    QFont CanvasQtFont() const;
    // The font at the designer's zoom, whatever size was last drawn.
    QFont ZoomedQtFont() const;

    // Sizes an auto-sized object to its display lines; the right edge
    // stays for right-aligned text.
    virtual void AdjustBounds();
    // Screen: lines drawn into r from its top; with CalcRect only measures,
    // setting r's bottom and (when the lines have a width) right as sizes.
    virtual void DoDrawText(Canvas &canvas, DeviceRect &r, TextFlags flags);
    // Label images: the same at scale pixels per millimetre.
    void DrawLinesScaled(Canvas &canvas, DeviceRect &r, TextFlags flags, Extended scale);
    // By how much the paper's screen size exceeds its label image; always
    // positive.
    Extended ThumbnailFontScale(Extended scale) const;

    bool AssignStyle(const TVLGraphic *source, std::int32_t flags) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void EndResize(int x, int y) override;
    bool ResizeBy(int dx, int dy) override;
    void FitToSheet() override;
    void Paint(Canvas &canvas) override;

protected:
    // The print routine the text kinds share: the text box with the
    // object's attributes into the cell.  False when nothing was recorded.
    bool PrintTextBox(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                      Extended clipAdjustY, const QString &text);
    void Modified();
    // The text a data binding shows: as SetCaption, except that the design
    // is not marked modified, since a record moving changes no design.
    void SetBoundCaption(const QString &text);
    // Alignment set at construction, without the writer's effects.
    void SetAlignmentRaw(TAlignment value) { m_alignment = value; }
    TextLabelHost *TextHost() const;
    // On screen an object being edited in place is hidden.
    virtual bool Hidden() const { return false; }
    // The designer's marks at the corners of the text box, when it shows them.
    void drawBoxMarks(Canvas &canvas);

private:
    // A style attribute that only repaints; a text label's change also
    // marks the design modified.
    template <typename T> void setStyleField(T &field, const T &value)
    {
        if (field == value)
            return;
        Modified();
        changeStyle(field, value);
    }
    // A font change that moves the text: the lines are broken again and
    // the bounds follow.
    void changeMeasuredFont(const std::function<void(CanvasFont &)> &change);
    CanvasFont zoomedFont() const;
    void prepareTextCanvas(Canvas &canvas, int fontSize) const;
    TextFlags alignmentFlags() const;
    int linesHeight(int h, int p) const;
    void drawLines(Canvas &canvas, DeviceRect &r, TextFlags flags, int h, int p);

    QString m_caption;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_autoSize = false;
    TTextLayout m_layout = TTextLayout::tlTop;
    bool m_wordWrap = false;
    bool m_showAccelChar = false;
    bool m_transparent = true;
    Extended m_rowDist = 0;
    bool m_wordWrapGubun = true;
    std::int32_t m_wordWrapBase = 1;
    TVLFontStyle m_vlFontStyle = TVLFontStyle::vlfsNone;
    QStringList m_sourceLines;
    QStringList m_displayLines;
    TextAdvancesFunction m_lineMeasure;
    int m_canvasFontSize = 0;
    bool m_loading = false;
};
