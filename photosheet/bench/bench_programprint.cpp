// The photo-sheet program's own print: its main window with a per-label
// design on a paper of the sample catalogue (20 objects on every label;
// single:1, one such design repeated, as a design opened with a data file
// is), the print command run twice as the user does (preview, then print)
// to a PDF file.
//
// BM_ProgramPrint, on the square-cornered QX-4071, for 10, 100 and 1,000
// sheets: peak_MB is the process's peak resident memory during the job,
// preview_peak_MB and print_peak_MB that of each step (the print's counted
// from the memory the preview left); the vs_10_sheets ratios, each peak over
// the 10-sheet job's measured in the same run, show whether memory grows
// with the sheets (1.0 is flat).  Run one size per process
// (--benchmark_filter) for a peak not raised by an earlier, larger job.
//
// BM_ProgramPrintPaper, 100 sheets on the papers users print: the square
// QX-4071 (4 labels), the rounded QX-4012 (12 labels, 3 mm corners), the
// picture disc sheet QX-4CD2 (2 labels with a round hole) and the disc
// QX-4002 (2 circles with their hole).  vs_square and pdf_vs_square are the
// paper's time and PDF size over the square paper's of the same kind
// measured in the same run, beside their goal (goal_vs_square): a label's
// shape may cost its clip, not a multiple of the job.  The papers hold
// different numbers of labels, each with the same 20 objects, so
// label_vs_square and label_pdf_vs_square give the same per label.
//
// BM_PeerBatchPrint, the same print beside a label program as Debian installs
// it: glabels-3-batch prints one design of the same 20 objects on the rounded
// QX-4012 (the paper's geometry written as its template), 100 sheets to PDF.
// times_faster is its time over ours for the same job (the single design of
// BM_ProgramPrintPaper on QX-4012, measured in this run), beside its goal.

#include "bench/peakmemory.h"
#include "bench/perlabeldesign.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/bench/privatehome.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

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

// What one print of the window gave.
struct PrintRun
{
    bool printed = false;
    double seconds = 0; // preview and print, as the user waits for them
    double previewPeak = 0;
    double printPeak = 0;
    double pdfMB = 0;
    int labels = 0; // on a sheet
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window made, its paper chosen and designed, then the preview and
// the print timed.
PrintRun printFromWindow(const QString &paper, int sheets, bool single, const QString &file)
{
    PrintRun run;
    auto window = std::make_unique<TfrmPhotoEdit>();
    window->show();
    QApplication::processEvents();
    window->PaperChoice().ZoneItemDoubleClicked(paper);
    run.labels = window->Designer().Model().PartLabelCount();
    fillLabels(window->Designer().Model(), single);
    // A design opened with a data file named is one design repeated on
    // every label, laid out sheet by sheet.
    window->Designer().Model().Print.SingleLabelDocument = single;
    window->Designer().Model().Print.SheetCount = sheets;
    const auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297));
    window->PrintPanel().SetPrintDevice(pdf.get());
    resetPeakMemory();
    auto start = std::chrono::steady_clock::now();
    window->FilePrintCmdExecute(); // shows the preview
    run.seconds = secondsSince(start);
    run.previewPeak = peakMemoryMB();
    resetPeakMemory();
    start = std::chrono::steady_clock::now();
    run.printed = window->FilePrintCmdExecute();
    run.seconds += secondsSince(start);
    run.printPeak = peakMemoryMB();
    window->PrintPanel().SetPrintDevice(nullptr);
    window.reset();
    run.pdfMB = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    return run;
}

// Each print runs in a clean home folder with every question declined.
class ProgramJob
{
public:
    ProgramJob()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    }
    ~ProgramJob() { DialogKit::setModalRunner(nullptr); }
    ProgramJob(const ProgramJob &) = delete;
    ProgramJob &operator=(const ProgramJob &) = delete;
    bool ready() const { return m_ready; }
    QString file(const QString &name) const
    {
        const QString keep = qEnvironmentVariable("BENCH_PDF_DIR");
        return (keep.isEmpty() ? m_dir.path() : keep) + u'/' + name;
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = privateHome(m_dir);
};

// The print measured once per iteration; the last run's figures, with the
// peaks the highest of all runs.
PrintRun measure(benchmark::State &state, const QString &paper, int sheets, bool single, const QString &file)
{
    PrintRun last;
    double previewPeak = 0;
    double printPeak = 0;
    bool printed = true;
    for (auto _ : state) {
        last = printFromWindow(paper, sheets, single, file);
        printed = printed && last.printed;
        previewPeak = std::max(previewPeak, last.previewPeak);
        printPeak = std::max(printPeak, last.printPeak);
        state.SetIterationTime(last.seconds);
    }
    last.printed = printed;
    last.previewPeak = previewPeak;
    last.printPeak = printPeak;
    return last;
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
    ProgramJob job;
    if (!job.ready()) {
        state.SkipWithError("no private settings folder");
        return;
    }
    const PrintRun run = measure(state, QStringLiteral("QX-4071"), sheets, single,
                                 job.file(QStringLiteral("program-%1.pdf").arg(sheets)));
    if (!run.printed) {
        state.SkipWithError("the print failed");
        return;
    }
    const double peak = std::max(run.previewPeak, run.printPeak);
    if (sheets == 10)
        tenSheetPeak()[single] = {peak, run.previewPeak, run.printPeak};
    state.counters["peak_MB"] = peak;
    state.counters["preview_peak_MB"] = run.previewPeak;
    state.counters["print_peak_MB"] = run.printPeak;
    state.counters["pdf_MB"] = run.pdfMB;
    state.counters["sheets_per_s"] =
        benchmark::Counter(static_cast<double>(sheets) * state.iterations(), benchmark::Counter::kIsRate);
    const auto ten = tenSheetPeak().find(single);
    if (ten != tenSheetPeak().end() && ten->second.whole > 0) {
        state.counters["vs_10_sheets_MB"] = peak / ten->second.whole;
        state.counters["preview_vs_10_sheets"] = run.previewPeak / ten->second.preview;
        state.counters["print_vs_10_sheets"] = run.printPeak / ten->second.print;
    }
}
BENCHMARK(BM_ProgramPrint)
    ->ArgNames({"sheets", "single"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

const QString kPapers[] = {QStringLiteral("QX-4071"), QStringLiteral("QX-4012"), QStringLiteral("QX-4CD2"),
                           QStringLiteral("QX-4002")};
constexpr int kPaperSheets = 100;
constexpr double kGoalVsSquare = 1.5;

// The square paper's run of each kind (per-label or single) in this run.
std::map<bool, PrintRun> &squareRun()
{
    static std::map<bool, PrintRun> runs;
    return runs;
}

void BM_ProgramPrintPaper(benchmark::State &state)
{
    const QString &paper = kPapers[state.range(0)];
    const bool single = state.range(1) != 0;
    state.SetLabel(paper.toStdString());
    ProgramJob job;
    if (!job.ready()) {
        state.SkipWithError("no private settings folder");
        return;
    }
    // The square paper is the measure of the others: measured first when
    // this run has not measured it yet.
    if (state.range(0) != 0 && !squareRun().count(single))
        squareRun()[single] =
            printFromWindow(kPapers[0], kPaperSheets, single, job.file(QStringLiteral("square.pdf")));
    const PrintRun run = measure(state, paper, kPaperSheets, single,
                                 job.file(QStringLiteral("paper-%1-%2.pdf").arg(paper).arg(single)));
    if (!run.printed) {
        state.SkipWithError("the print failed");
        return;
    }
    if (state.range(0) == 0)
        squareRun()[single] = run;
    const PrintRun &square = squareRun()[single];
    state.counters["pdf_MB"] = run.pdfMB;
    state.counters["peak_MB"] = std::max(run.previewPeak, run.printPeak);
    state.counters["vs_square"] = run.seconds / square.seconds;
    state.counters["pdf_vs_square"] = run.pdfMB / square.pdfMB;
    const double labels = static_cast<double>(square.labels) / run.labels;
    state.counters["label_vs_square"] = run.seconds / square.seconds * labels;
    state.counters["label_pdf_vs_square"] = run.pdfMB / square.pdfMB * labels;
    state.counters["goal_vs_square"] = kGoalVsSquare;
}
BENCHMARK(BM_ProgramPrintPaper)
    ->ArgNames({"paper", "single"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The paper's label cells as the peer's template, and the same 20 objects
// of the single design (perlabeldesign.h) laid on each label.
QByteArray peerDocument(const TVLSheetInfo &sheet)
{
    auto mm = [](Extended v) { return QByteArray::number(double(v), 'f', 3) + "mm"; };
    const Extended width = GetLabelWidth(sheet);
    const Extended height = GetLabelHeight(sheet);
    QByteArray doc = "<?xml version=\"1.0\"?>\n<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
                     "<Template brand=\"Bench\" part=\"QX-4012\" size=\"A4\" description=\"rounded 12\">\n"
                     "<Meta category=\"label\"/>\n";
    doc += "<Label-rectangle id=\"0\" width=\"" + mm(width) + "\" height=\"" + mm(height) + "\" round=\"" +
           mm(sheet.RoundWidth) + "\" x_waste=\"0mm\" y_waste=\"0mm\">\n<Markup-margin size=\"0mm\"/>\n";
    doc += "<Layout nx=\"" + QByteArray::number(sheet.LabelRows) + "\" ny=\"" + QByteArray::number(sheet.LabelCols) +
           "\" x0=\"" + mm(sheet.LeftMargin) + "\" y0=\"" + mm(sheet.TopMargin) + "\" dx=\"" +
           mm(width + sheet.DistRows) + "\" dy=\"" + mm(height + sheet.DistCols) + "\"/>\n";
    doc += "</Label-rectangle>\n</Template>\n<Objects id=\"0\" rotate=\"False\">\n";
    const QByteArray matrix = " a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\" shadow=\"False\"";
    for (int i = 0; i < kObjectsPerLabel; ++i) {
        const QByteArray at = "x=\"" + mm((i % 5) * 7) + "\" y=\"" + mm((i / 5) * 5) + "\" w=\"6mm\" h=\"4mm\"";
        const QByteArray shape = " line_width=\"0.2mm\" line_color=\"0x000000ff\" fill_color=\"0x00000000\"";
        switch (i % 3) {
        case 0:
            doc += "<Object-text " + at + " justify=\"Left\" valign=\"Top\" auto_shrink=\"False\"" + matrix +
                   ">\n<Span font_family=\"NanumGothic\" font_size=\"9\" font_weight=\"Regular\" "
                   "font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\">" +
                   QStringLiteral("라벨 1-%1").arg(i).toUtf8() + "</Span>\n</Object-text>\n";
            break;
        case 1:
            doc += "<Object-box " + at + shape + matrix + "/>\n";
            break;
        default:
            doc += "<Object-ellipse " + at + shape + matrix + "/>\n";
            break;
        }
    }
    return doc + "</Objects>\n</Glabels-document>\n";
}

// Our single design on QX-4012, measured once in this run.
PrintRun &roundedSingleRun(const ProgramJob &job)
{
    static PrintRun run;
    if (run.seconds == 0)
        run = printFromWindow(kPapers[1], kPaperSheets, true, job.file(QStringLiteral("rounded.pdf")));
    return run;
}

void BM_PeerBatchPrint(benchmark::State &state)
{
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    ProgramJob job;
    if (peer.isEmpty() || !job.ready()) {
        state.SkipWithError("glabels-3-batch is not installed (scripts/install-deps)");
        return;
    }
    TVLSheetInfo sheet;
    {
        TfrmPhotoEdit window;
        window.PaperChoice().ZoneItemDoubleClicked(kPapers[1]);
        sheet = window.Designer().Model().SheetInfo();
    }
    QFile document(job.file(QStringLiteral("peer.glabels")));
    if (!document.open(QIODevice::WriteOnly) || document.write(peerDocument(sheet)) < 0) {
        state.SkipWithError("the peer's document could not be written");
        return;
    }
    document.close();
    const QString pdf = job.file(QStringLiteral("peer.pdf"));
    double seconds = 0;
    for (auto _ : state) {
        QProcess batch;
        const auto start = std::chrono::steady_clock::now();
        batch.start(peer, {QStringLiteral("-s"), QString::number(kPaperSheets), QStringLiteral("-o"), pdf,
                           document.fileName()});
        const bool done = batch.waitForFinished(600000) && batch.exitCode() == 0;
        seconds = secondsSince(start);
        if (!done || QFileInfo(pdf).size() == 0) {
            state.SkipWithError("glabels-3-batch failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    const PrintRun &ours = roundedSingleRun(job);
    state.counters["ours_s"] = ours.seconds;
    state.counters["peer_pdf_MB"] = static_cast<double>(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["ours_pdf_MB"] = ours.pdfMB;
    state.counters["times_faster"] = ours.printed ? seconds / ours.seconds : 0;
    state.counters["goal_times_faster"] = 30;
}
BENCHMARK(BM_PeerBatchPrint)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
