// The photo-sheet program's own print: its main window with a per-label
// design on the sample catalogue's QX-4071 paper (20 objects on every
// label; single:1, one such design repeated, as a design opened with a data
// file is), the print command run twice as the user does (preview, then
// print) to a PDF file, for 10, 100 and 1,000 sheets.  peak_MB is the
// process's peak resident memory during the job, preview_peak_MB and
// print_peak_MB that of each step (the print's counted from the memory the
// preview left); the vs_10_sheets ratios, each peak over the 10-sheet job's
// measured in the same run, show whether memory grows with the sheets (1.0
// is flat).  Run one size per process (--benchmark_filter) for a peak not
// raised by an earlier, larger job.

#include "bench/peakmemory.h"
#include "bench/perlabeldesign.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A private settings and documents folder, so the window starts as on a
// clean home folder.
bool privateHome(const QTemporaryDir &dir)
{
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly))
        return false;
    dirs.write("XDG_DOCUMENTS_DIR=\"" + dir.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
    return true;
}

// Every label of the prepared paper with a design of its own of 20 objects
// (texts, rectangles, ellipses), as the per-label benchmarks lay them.
void fillLabels(TVLDesignerModel &model, bool single)
{
    const int labels = single ? 1 : model.PartLabelCount();
    for (int n = 1; n <= labels; ++n) {
        if (n != model.CurrentLabel)
            model.SwitchToLabel(n);
        fillLabelDesign(model, n);
    }
}

struct Peaks
{
    double whole = 0;
    double preview = 0;
    double print = 0;
};

std::map<bool, Peaks> &tenSheetPeak()
{
    static std::map<bool, Peaks> peak;
    return peak;
}

void BM_ProgramPrint(benchmark::State &state)
{
    const int sheets = static_cast<int>(state.range(0));
    const bool single = state.range(1) != 0;
    QTemporaryDir dir;
    if (!privateHome(dir)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    const QString keep = qEnvironmentVariable("BENCH_PDF_DIR");
    const QString file = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/program-%1.pdf").arg(sheets);
    double previewPeak = 0;
    double printPeak = 0;
    bool printed = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmPhotoEdit>();
        window->show();
        QApplication::processEvents();
        window->ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        fillLabels(window->Designer()->Model(), single);
        // A design opened with a data file named is one design repeated
        // on every label, laid out sheet by sheet.
        window->Designer()->Model().Print.SingleLabelDocument = single;
        window->Designer()->Model().Print.SheetCount = sheets;
        const auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297));
        window->SetPrintDevice(pdf.get());
        resetPeakMemory();
        state.ResumeTiming();
        window->FilePrintCmdExecute(); // shows the preview
        state.PauseTiming();
        previewPeak = std::max(previewPeak, peakMemoryMB());
        resetPeakMemory();
        state.ResumeTiming();
        printed = window->FilePrintCmdExecute() && printed;
        state.PauseTiming();
        printPeak = std::max(printPeak, peakMemoryMB());
        window->SetPrintDevice(nullptr);
        window.reset();
        state.ResumeTiming();
    }
    DialogKit::setModalRunner(nullptr);
    if (!printed) {
        state.SkipWithError("the print failed");
        return;
    }
    const double peak = std::max(previewPeak, printPeak);
    if (sheets == 10)
        tenSheetPeak()[single] = {peak, previewPeak, printPeak};
    state.counters["peak_MB"] = peak;
    state.counters["preview_peak_MB"] = previewPeak;
    state.counters["print_peak_MB"] = printPeak;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["sheets_per_s"] =
        benchmark::Counter(static_cast<double>(sheets) * state.iterations(), benchmark::Counter::kIsRate);
    const auto ten = tenSheetPeak().find(single);
    if (ten != tenSheetPeak().end() && ten->second.whole > 0) {
        state.counters["vs_10_sheets_MB"] = peak / ten->second.whole;
        state.counters["preview_vs_10_sheets"] = previewPeak / ten->second.preview;
        state.counters["print_vs_10_sheets"] = printPeak / ten->second.print;
    }
}
BENCHMARK(BM_ProgramPrint)
    ->ArgNames({"sheets", "single"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
