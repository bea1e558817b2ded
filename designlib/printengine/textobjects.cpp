/*
 * Draws, saves and loads the single-line text object and the wrapping text box, and supplies the
 * line splitting and wrapping the box uses. Both Draw methods expand macros and call
 * applyTextRecords before any measuring, because measurement depends on the font set there. The
 * box's text passes through VLPSplitLines, then VLPWrapLines, which calls VLPWrapText for each
 * nonempty line; the resulting lines are then stacked down the box. Each class's save and load
 * handles its own fields and then defers to its base class.
 */
#include "designlib/printengine/textobjects.h"

#include "designlib/printengine/textmacros.h"
#include "platform/core/bytestream.h"
#include "platform/core/numbers.h"
#include "platform/graphics/canvas.h"

namespace {

// Blanks and control characters, as trimming takes them off.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

// UTF-16 units of the character that starts at i: a surrogate pair is one.
qsizetype charLengthAt(const QString &s, qsizetype i)
{
    // The size check comes first, so a lone high surrogate at the end counts as one unit and at(i
    // + 1) never reads past the string.
    return i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

void TVLPTextObject::applyTextRecords(Canvas &canvas, int dpi) const
{
    canvas.setFontPixelsPerInch(dpi);
    CanvasBrush brush = canvas.brush();
    VLPRecToBrush(Brush, brush);
    canvas.setBrush(brush);
    CanvasFont font = canvas.font();
    VLPRecToFont(Font, font);
    // Escapement is zeroed so this text is drawn unturned whatever the stored font holds. Word art
    // sets its own turn afterwards.
    font.escapement = 0;
    canvas.setFont(font);
}

void TVLPTextObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset)
{
    const QString text = VLPExpandMacros(preview, Text, PageNumber);
    applyTextRecords(canvas, dpi);
    canvas.textOut(VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()), text);
}

void TVLPTextBoxObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset)
{
    TextFlags flags = TextFlag::ExpandTabs | TextFlag::NoPrefix;
    // Left, and any stored value other than Right or Center, adds no alignment flag.
    if (Alignment == static_cast<std::uint8_t>(VLPTextAlignment::Right))
        flags |= TextFlag::AlignRight;
    else if (Alignment == static_cast<std::uint8_t>(VLPTextAlignment::Center))
        flags |= TextFlag::AlignCenter;
    if (WordWrap)
        flags |= TextFlag::WordBreak;

    applyTextRecords(canvas, dpi);
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    const int x1 = VLPDevicePosition(X1, dpi, offset.x());
    const int y1 = VLPDevicePosition(Y1, dpi, offset.y());
    const int x2 = VLPDevicePosition(X2, dpi, offset.x());
    const int y2 = VLPDevicePosition(Y2, dpi, offset.y());

    // A non-clear brush fills the box, and the pen is recoloured to the brush so the edge matches
    // the fill.
    if (canvas.brush().style != BrushStyle::Clear) {
        canvas.setPenColor(canvas.brush().color);
        canvas.setPenStyle(PenStyle::Solid);
        canvas.rectangle({x1, y1, x2, y2});
    }
    // The brush is cleared after the fill, so the text lines are drawn without a background of
    // their own.
    canvas.setBrushStyle(BrushStyle::Clear);
    // The height of "M" in the current font is the line height for both the spacing and the
    // vertical layout.
    const int lineHeight = canvas.textHeight(QStringLiteral("M"));
    const int rowDist = VLPMillimetersToDevice(dpi, RowDist);
    const bool heightSpaced = WordWrapBase == 1;

    QStringList lines;
    VLPWrapLines(VLPSplitLines(VLPExpandMacros(preview, Text, PageNumber)), lines, canvas, x2 - x1,
                 WordWrapGubun);
    // The count is widened to 64 bits, so the block height below cannot overflow int for many
    // lines or a large RowDist.
    const auto n = static_cast<std::int64_t>(lines.size());

    std::int64_t top = y1;
    if (Layout != static_cast<std::uint8_t>(VLPTextLayout::Top)) {
        // Example: 3 lines, lineHeight 20, rowDist 5. Height-spaced gives 5*2 + 3*20 = 70;
        // otherwise 5*2 + 20 = 30. With no lines n - 1 is -1, and the sum can go negative, hence
        // the clamp.
        std::int64_t block = rowDist * (n - 1) + (heightSpaced ? n * lineHeight : lineHeight);
        if (block < 0)
            block = 0;
        if (Layout == static_cast<std::uint8_t>(VLPTextLayout::Bottom)) {
            // Bottom and centre placement move the block down only when it fits. A block taller
            // than the box starts at y1, as with Top.
            if (y2 - y1 - block > 0)
                top = y2 - block;
        } else if (Layout == static_cast<std::uint8_t>(VLPTextLayout::Center)) {
            // Example: a box 100 tall and a block 30 tall give a margin of 35, so the text starts
            // 35 pixels down.
            const std::int64_t margin = (y2 - y1 - block) / 2;
            if (margin > 0)
                top = y1 + margin;
        }
    }

    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line stays at top. Each later line moves down by rowDist, plus lineHeight when
        // height-spaced.
        if (i > 0)
            top += heightSpaced ? lineHeight + rowDist : rowDist;
        // A line that would start in the last few pixels of the box is left
        // out with everything after it rather than drawn as a sliver.
        if (top >= y2 - 5)
            break;
        const int lineTop = static_cast<int>(top);
        // The list's final line gets a rectangle reaching the box bottom, so a WordWrap break
        // inside it has room. Every other line is one line high.
        DeviceRect rect{x1, lineTop, x2, i + 1 == lines.size() ? y2 : lineTop + lineHeight};
        const QString &line = lines[i];
        // Outline style records the text as a path under a clear brush and strokes it in the
        // font's colour, instead of drawing it directly.
        if (VLFontStyle == kVLPFontStyleOutline) {
            canvas.setBrushStyle(BrushStyle::Clear);
            canvas.setPenColor(canvas.font().color);
            canvas.beginPath();
            canvas.drawText(line, rect, flags);
            canvas.endPath();
            canvas.strokePath();
        } else {
            canvas.drawText(line, rect, flags);
        }
    }
}

void VLPWrapText(const QString &text, QStringList &lines, const Canvas &canvas, int maxWidth, bool wordMode)
{
    // Each character is measured once; a piece's width is the sum of its
    // advances from the piece's start, rounded, as the canvas measures it.
    const QList<qreal> advances = canvas.charAdvances(text);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        // The longest run of whole characters from pos that fits.
        qsizetype fit = pos;
        qreal sum = 0;
        for (qsizetype i = pos; i < n;) {
            const qsizetype len = charLengthAt(text, i);
            sum += advances[i];
            // A character is accepted only while the rounded running width stays within maxWidth.
            // Only the advance at a character's first unit is added. fit marks the end of the last
            // accepted character.
            if (RoundDouble(sum) > maxWidth)
                break;
            i += len;
            fit = i;
        }
        qsizetype length = fit - pos;
        if (length == 0) {
            // When even the first character overflows, it is taken alone, so pos always advances
            // and a narrow box cannot stall the loop.
            length = charLengthAt(text, pos);
        } else if (wordMode && fit < n) {
            // Word mode backs off to the last space inside the fitted run; with no space, the hard
            // cut stands. Example: "ab cd" with "ab c" fitting gives "ab ", trimmed below to "ab",
            // then "cd".
            for (qsizetype i = fit - 1; i >= pos; --i)
                if (text.at(i) == u' ') {
                    length = i + 1 - pos;
                    break;
                }
        }
        qsizetype pieceLength = length;
        qsizetype consumed = length;
        // A bar inside the piece cuts it there and is consumed but not output. A bar beyond the
        // fitted length waits for a later piece.
        const qsizetype bar = QStringView(text).mid(pos, length).indexOf(u'|');
        if (bar >= 0) {
            pieceLength = bar;
            consumed = bar + 1;
        }
        while (pieceLength > 0 && isBlankOrControl(text.at(pos + pieceLength - 1)))
            --pieceLength;
        lines << text.mid(pos, pieceLength);
        pos += consumed;
        // Leading blanks of the rest are skipped, so no piece after a break starts with a space.
        while (pos < n && isBlankOrControl(text.at(pos)))
            ++pos;
    }
}

void VLPWrapLines(const QStringList &source, QStringList &dest, const Canvas &canvas, int maxWidth,
                  bool wordMode)
{
    for (const QString &line : source) {
        if (line.isEmpty())
            dest << QString();
        else
            VLPWrapText(line, dest, canvas, maxWidth, wordMode);
    }
}

QStringList VLPSplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines << text.mid(start, i - start);
        ++i;
        // CR LF is one break; a lone CR or LF is also a break. Example: "a\r\nb\n" gives "a" and
        // "b", with no trailing empty line.
        if (c == u'\r' && i < text.size() && text.at(i) == u'\n')
            ++i;
        start = i;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void TVLPTextObject::SaveToStream(ByteWriter &out)
{
    Values.PutBrush(Brush);
    Values.PutFont(Font);
    Values.AddStr(Text, VLPKey::Text);
    TVLPBaseObject::SaveToStream(out);
}

void TVLPTextObject::LoadFromValues(const TVLPExtValueList &list)
{
    Brush = VLPGetBrush(list);
    Font = VLPGetFont(list);
    // Absent keys load as 0 or empty through FindInt and FindStr, so a missing record resets the
    // field rather than keeping its old value.
    Text = list.FindStr(VLPKey::Text);
    TVLPBaseObject::LoadFromValues(list);
}

void TVLPTextObject::LoadFromOldStream(ByteReader &in)
{
    // Every field is read before any is kept, so a short stream changes nothing.
    const std::int32_t x1 = in.readInt32();
    const std::int32_t y1 = in.readInt32();
    const TVLPBrushRec brush = VLPReadBrush(in);
    TVLPFont font = VLPReadFont(in);
    QString text = in.readString();
    X1 = x1;
    Y1 = y1;
    Brush = brush;
    Font = std::move(font);
    Text = std::move(text);
    PageNumber = 1;
}

void TVLPTextBoxObject::SaveToStream(ByteWriter &out)
{
    // The box's records go into Values before its base adds brush, font and text, so the list
    // holds box fields first.
    Values.AddInt(X2, VLPKey::X2);
    Values.AddInt(Y2, VLPKey::Y2);
    Values.AddInt(Alignment, VLPKey::TextAlignment);
    Values.PutPen(Pen);
    TVLPTextObject::SaveToStream(out);
}

void TVLPTextBoxObject::LoadFromValues(const TVLPExtValueList &list)
{
    X2 = list.FindInt(VLPKey::X2);
    Y2 = list.FindInt(VLPKey::Y2);
    // The stored integer is narrowed to a byte. Any value outside VLPTextAlignment draws
    // left-aligned.
    Alignment = static_cast<std::uint8_t>(list.FindInt(VLPKey::TextAlignment));
    Pen = VLPGetPen(list);
    TVLPTextObject::LoadFromValues(list);
}

void TVLPTextBoxObject::LoadFromOldStream(ByteReader &in)
{
    // Every field is read before any is kept, so a short stream changes nothing.
    const std::int32_t x1 = in.readInt32();
    const std::int32_t y1 = in.readInt32();
    const std::int32_t x2 = in.readInt32();
    const std::int32_t y2 = in.readInt32();
    const TVLPBrushRec brush = VLPReadBrush(in);
    TVLPFont font = VLPReadFont(in);
    const TVLPPenRec pen = VLPReadPen(in);
    QString text = in.readString();
    // Unlike the plain text object's older layout, this one ends with a page number.
    const std::int32_t page = in.readInt32();
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    Brush = brush;
    Font = std::move(font);
    Pen = pen;
    Text = std::move(text);
    PageNumber = page;
}
