#pragma once

// What the preview tests put on a page: a screen at a fixed resolution and a
// sheet of twelve busy labels.

#include "designlib/printengine/measures.h"
#include "designlib/printengine/recordingcanvas.h"

// The screen at 96 dpi for as long as it lives.
struct ScreenAt96
{
    ScreenAt96()
    {
        VLPSetScreenDpiSource([] { return 96; });
    }
    ~ScreenAt96() { VLPSetScreenDpiSource({}); }
};

// Twelve labels of ellipses, gradients and wrapped text; shade tells one
// page from another.
inline void recordLabels(TVLPCanvas &canvas, int shade)
{
    const TVLPClipShape none;
    for (int i = 0; i < 12; ++i) {
        const Extended x = 10 + (i % 3) * 65;
        const Extended y = 10 + (i / 3) * 70;
        canvas.Brush = {RGB((40 * i + shade) % 255, 90, 200 - shade), BrushStyle::Solid};
        canvas.Pen = {};
        canvas.PenWidth = 0.3L;
        canvas.Ellipse(VLPUnitCode::Millimeters, true, x, y, x + 50, y + 30);
        canvas.GradientRectClipped(VLPUnitCode::Millimeters, x, y + 32, x + 55, y + 45, clWhite, clRed, 0, 64,
                                   false, none, none);
        canvas.Brush = {clWhite, BrushStyle::Clear};
        canvas.Font.name = QStringLiteral("Arial");
        canvas.Font.size = 9;
        canvas.TextBoxClipped(QStringLiteral("Label %1 of page %2, a line that wraps").arg(i).arg(shade), 0,
                              x, y + 46, x + 55, y + 62, 0, true, true, true, 1, 0.2L,
                              VLPUnitCode::Millimeters, none, none, 0);
    }
}
