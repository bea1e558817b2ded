// Breaking a long text into lines at a narrow box: 16,000 characters of
// Korean and Latin words in a box 1 pixel wide (a line per character) and
// 70 pixels wide (a new text object's width), by the three breakers a text
// goes through: the designer's display lines of a text object, the print
// engine's text box and the canvas's word break.  4,000 characters beside
// them show whether the cost grows linearly with the length.

#include "designlib/objects/labelkinds.h"
#include "designlib/printengine/textobjects.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QString longText(int characters)
{
    const QString words = QStringLiteral("라벨 label 12 가나다라 photo, 사진 인쇄 sheet ");
    QString text;
    text.reserve(characters + words.size());
    while (text.size() < characters)
        text += words;
    text.truncate(characters);
    return text;
}

CanvasFont benchFont()
{
    CanvasFont font;
    font.name = QStringLiteral("굴림");
    font.size = 10;
    return font;
}

void setCounters(benchmark::State &state, qsizetype lines)
{
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// The display lines of a text object with word wrap, as the designer
// builds them when a design opens and whenever the box changes.
void BM_TextObjectLines(benchmark::State &state)
{
    TVLLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetWordWrapGubun(true);
    label.SetFont(benchFont());
    label.SetCaption(longText(static_cast<int>(state.range(0))));
    label.SetObjectBounds(0, 0, static_cast<Extended>(state.range(1)) * 25.4L / 96, 10);
    if (label.Width() != state.range(1))
        state.SkipWithError("the box is not as wide as asked");
    for (auto _ : state) {
        label.BuildLines();
        benchmark::DoNotOptimize(label.DisplayLines().size());
    }
    setCounters(state, label.DisplayLines().size());
}

// The print engine's text box lines, as every preview page and label image
// draws them.
void BM_TextBoxLines(benchmark::State &state)
{
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.setFontPixelsPerInch(96);
    canvas.setFont(benchFont());
    const QStringList source{longText(static_cast<int>(state.range(0)))};
    QStringList lines;
    for (auto _ : state) {
        lines.clear();
        VLPWrapLines(source, lines, canvas, static_cast<int>(state.range(1)), true);
        benchmark::DoNotOptimize(lines.size());
    }
    setCounters(state, lines.size());
}

// The canvas's word break over one paragraph, measured only.
void BM_CanvasWordBreak(benchmark::State &state)
{
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.setFontPixelsPerInch(96);
    canvas.setFont(benchFont());
    const QString text = longText(static_cast<int>(state.range(0)));
    int height = 0;
    for (auto _ : state) {
        DeviceRect rect{0, 0, static_cast<int>(state.range(1)), 40};
        height = canvas.drawText(text, rect, TextFlag::WordBreak | TextFlag::CalcRect | TextFlag::NoPrefix);
        benchmark::DoNotOptimize(height);
    }
    setCounters(state, height / std::max(1, canvas.textHeight()));
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"chars", "px"});
    for (int width : {1, 70})
        for (int characters : {4000, 16000})
            b->Args({characters, width});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_TextObjectLines)->Apply(sizes);
BENCHMARK(BM_TextBoxLines)->Apply(sizes);
BENCHMARK(BM_CanvasWordBreak)->Apply(sizes);
