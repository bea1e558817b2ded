// The whole job of a data run: N records on the 65-label A4 sheet, each
// label a rectangle and the record's name in a data field, printed to a
// PDF file through the print device; the barcode job adds a Code 128 of the
// record's code to every label.  N = 650, 6,500 and 65,000 (10, 100 and
// 1,000 sheets).  Labels per second show the cost per label; peak_MB, the
// process's peak resident memory during the run, shows whether memory grows
// with the number of sheets.  The barcode job reports vs_plain, its time
// over the plain job's of the same size (goal: at most 1.5), and
// vs_plain_cpu, the same for processor time: the two jobs are printed in
// turn, a few rounds, and the best time of each counts, so a machine others
// share weighs on both alike (load1 gives its load); and
// read_of_65, how many barcodes of the PDF's first page the decoder reads
// back as their record's code.  The page is rendered at 600 dpi: a module
// of these 34 mm Code 128s is about 0.2 mm, less than a pixel at 150 dpi.
// With BENCH_PDF_DIR set, the PDF of each size is kept there.

#include "bench/labelsheet.h"
#include "bench/onecore.h"
#include "bench/peakmemory.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/objects/barcode/tests/decoders.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/preview.h"
#include "platform/printing/printdevice.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

QString recordCode(int i)
{
    return QStringLiteral("LBL%1").arg(i, 7, 10, QLatin1Char('0'));
}

QVector<QStringList> records(int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("받는 분 %1").arg(i), recordCode(i)});
    return rows;
}

// The design of the job, on its data.
struct Job
{
    Job(int count, bool barcodes)
    {
        model.SetSheetInfo(a4SixtyFive());
        model.LayoutMode = 1;
        model.SetDataSource(&data);
        data.SetData({QStringLiteral("name"), QStringLiteral("code")}, records(count));
        model.Print.QuantityMode = 3;
        model.Print.AllRecords = true;

        const LabelShapeInfo cell = model.labelShape();
        auto rect = std::make_unique<TVLRect>(&model);
        rect->SetObjectBounds(cell.Left + 1, cell.Top + 1, 36, 19);
        model.AddObject(std::move(rect));
        auto name = std::make_unique<TVLData>(&model);
        name->SetObjectBounds(cell.Left + 2, cell.Top + 2, 34, 5);
        name->SetDataField(QStringLiteral("name"));
        model.AddObject(std::move(name));
        if (!barcodes)
            return;
        auto code = std::make_unique<TVLBarcode>(&model);
        code->SetObjectBounds(cell.Left + 2, cell.Top + 8, 34, 11);
        code->TypBarCode = bcCode128;
        code->BackgroundColor = clWhite;
        code->SetDataGubun(TVLDataGubun::dgField);
        code->SetDataField(QStringLiteral("code"));
        model.AddObject(std::move(code));
    }

    bool print(const QString &file)
    {
        TVLPPreview preview;
        // As the programs print a sheet: no header, footer or margin frame.
        HidePageFurniture(preview.Document());
        const auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297));
        PageBuildProgress silent;
        return PageBuilder(model, silent).PrintToDevice(preview.Document(), *pdf, false, false);
    }

    MemoryDataSource data;
    TVLDesignerModel model;
};

// Wall and processor seconds of a job.  On a machine shared with other
// work the processor time is the steadier measure of the two.
struct Seconds
{
    double wall = -1;
    double cpu = -1;
};

// The best of two measures, each time on its own; a failed run counts
// for nothing.
Seconds bestOf(const Seconds &a, const Seconds &b)
{
    if (a.wall < 0)
        return b;
    if (b.wall < 0)
        return a;
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Seconds timedPrint(Job &job, const QString &file)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    if (!job.print(file))
        return {};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processSeconds() - cpuStart};
}

QString pdfFile(const QTemporaryDir &scratch, const QString &name)
{
    const QByteArray keep = qgetenv("BENCH_PDF_DIR");
    return (keep.isEmpty() ? scratch.path() : QString::fromLocal8Bit(keep)) + u'/' + name;
}

// The first page at kReadDpi, cut into its 65 labels, each read by the
// decoder the tests use: the number of labels that read as exactly the
// code of one of the first 65 records.
constexpr int kReadDpi = 600;

int barcodesReadOnFirstPage(const QString &file, const QTemporaryDir &scratch)
{
    const QString stem = scratch.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kReadDpi), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), file, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return -1;
    QImageReader reader(stem + QStringLiteral(".png"));
    reader.setAllocationLimit(0); // the page at 600 dpi passes the default limit
    const QImage page = reader.read();
    if (page.isNull())
        return -1;
    const TVLSheetInfo sheet = a4SixtyFive();
    const double dotsPerMM = kReadDpi / 25.4;
    const double labelWidth = (sheet.SheetWidth - sheet.LeftMargin - sheet.RightMargin) / sheet.LabelRows;
    const double labelHeight = (sheet.SheetHeight - sheet.TopMargin - sheet.BottomMargin) / sheet.LabelCols;
    QSet<QString> expected;
    for (int i = 1; i <= 65; ++i)
        expected.insert(QStringLiteral("Code128:") + recordCode(i));
    QSet<QString> read;
    for (int down = 0; down < sheet.LabelCols; ++down)
        for (int across = 0; across < sheet.LabelRows; ++across) {
            // The barcode's box on the label, with a millimetre around it.
            const QRectF box((sheet.LeftMargin + across * labelWidth + 1) * dotsPerMM,
                             (sheet.TopMargin + down * labelHeight + 7) * dotsPerMM, 36 * dotsPerMM,
                             13 * dotsPerMM);
            const QStringList texts = ZxingRead(page.copy(box.toRect()));
            if (texts.size() == 1 && expected.contains(texts.front()))
                read.insert(texts.front());
        }
    return static_cast<int>(read.size());
}

void report(benchmark::State &state, int count, const QString &file)
{
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["pdf_MB"] = static_cast<double>(QFile(file).size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

// The job printed once per iteration from a fresh peak-memory mark; the
// last print's times.
Seconds measure(benchmark::State &state, Job &job, const QString &file)
{
    resetPeakMemory();
    Seconds seconds;
    for (auto _ : state) {
        seconds = timedPrint(job, file);
        if (seconds.wall < 0)
            state.SkipWithError("the print job failed");
        state.SetIterationTime(std::max(seconds.wall, 0.0));
    }
    return seconds;
}

void BM_PrintJob(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Job job(count, false);
    QTemporaryDir scratch;
    const QString file = pdfFile(scratch, QStringLiteral("printjob-%1.pdf").arg(count));
    measure(state, job, file);
    report(state, count, file);
}

// The barcode job and, in turn with it, the plain job of the same size:
// rounds of both, the best of each.
void BM_PrintJobBarcodes(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const int rounds = count >= 65000 ? 2 : 3;
    QTemporaryDir scratch;
    const QString plainFile = scratch.filePath(QStringLiteral("plain.pdf"));
    const QString file = pdfFile(scratch, QStringLiteral("printjob-barcodes-%1.pdf").arg(count));
    resetPeakMemory();
    Seconds best, bestPlain;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // One job in memory at a time, so the peak is the barcode job's.
            {
                Job plain(count, false);
                bestPlain = bestOf(bestPlain, timedPrint(plain, plainFile));
            }
            Job job(count, true);
            const Seconds seconds = timedPrint(job, file);
            if (seconds.wall < 0)
                state.SkipWithError("the print job failed");
            best = bestOf(best, seconds);
        }
        state.SetIterationTime(std::max(best.wall, 0.0));
    }
    report(state, count, file);
    state.counters["vs_plain"] = best.wall / bestPlain.wall;
    state.counters["vs_plain_cpu"] = best.cpu / bestPlain.cpu;
    state.counters["load1"] = loadAverage();
    state.counters["read_of_65"] = barcodesReadOnFirstPage(file, scratch);
    state.SetLabel("goal: vs_plain <= 1.5");
}

BENCHMARK(BM_PrintJob)
    ->Arg(650)
    ->Arg(6500)
    ->Arg(65000)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_PrintJobBarcodes)
    ->Arg(650)
    ->Arg(6500)
    ->Arg(65000)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
