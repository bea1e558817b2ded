// The album's print step with twelve 12-megapixel photos on its pages:
// entering step 4 from the design step (the temp design written, the middle
// column turned, the page preview built), and printing the page sheet from
// the print button to a PDF file at 600 dpi.  peak_MB is the process's peak
// resident memory during the measured work; run one benchmark per process
// (--benchmark_filter) for a peak not raised by the other.

#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "platform/imaging/fileio.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A photo-like 12-megapixel JPEG: smooth gradients with sensor-like noise,
// each page's a little different.
QString makePhoto(const QString &path, int seed)
{
    return writeSyntheticPhoto(path, {4240, 2832, 0.02 + seed * 0.005});
}

// The twelve photos, made once a process (files only: nothing of them
// outlives the application object).
struct Photos
{
    QTemporaryDir dir;
    QStringList files;
    Photos()
    {
        imaging::ensureVips();
        for (int page = 1; page <= 12; ++page)
            files << makePhoto(dir.filePath(QStringLiteral("photo%1.jpg").arg(page)), page);
    }
};

const QStringList &photos()
{
    static Photos p;
    return p.files;
}

// The album program in a private home, its twelve page slots filled, in
// the design step; made and freed inside one benchmark.
class AlbumInDesignStep
{
public:
    AlbumInDesignStep()
    {
        const QStringList &files = photos();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"})
            qputenv(name, m_home.filePath(QLatin1String(name)).toLocal8Bit());
        QDir().mkpath(m_home.filePath(QStringLiteral("XDG_CONFIG_HOME")));
        QFile dirs(m_home.filePath(QStringLiteral("XDG_CONFIG_HOME/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + m_home.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
        dirs.close();
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        m_forms = std::make_unique<AlbumForms>(QStringList{QStringLiteral("/domj")});
        TfrmMain &w = window();
        w.show();
        QApplication::processEvents();
        w.pgMain->setCurrentWidget(w.tbStep2);
        w.UpdateStepButtons();
        for (int page = 1; page <= 12; ++page)
            w.PhotoStep().PutPhotoInSlot(page, files[page - 1]);
        w.btnNextClick();
        w.ShowPrintSetupInfo = true;
    }
    ~AlbumInDesignStep()
    {
        m_forms.reset();
        DialogKit::setModalRunner(nullptr);
    }
    TfrmMain &window() { return *m_forms->main; }
    bool inStep(int step) const
    {
        const TfrmMain &w = *m_forms->main;
        QWidget *steps[] = {w.tbStep1, w.tbStep2, w.tbStep3, w.tbStep4};
        return w.pgMain->currentWidget() == steps[step - 1];
    }
    QString pdfFile() const
    {
        const QString keep = qEnvironmentVariable("BENCH_PDF_DIR");
        return (keep.isEmpty() ? m_home.path() : keep) + QStringLiteral("/album-pages.pdf");
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<AlbumForms> m_forms;
};

void BM_EnterPrintStep(benchmark::State &state)
{
    AlbumInDesignStep a;
    if (!a.inStep(3)) {
        state.SkipWithError("the album did not reach the design step");
        return;
    }
    TfrmMain &w = a.window();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        state.ResumeTiming();
        w.btnNextClick();
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMB());
        if (!a.inStep(4) || w.PrintStep().vlPgPreview->CurrentPage()->Objects().empty()) {
            state.SkipWithError("step 4 was not built");
            break;
        }
        w.btnPrevClick();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_EnterPrintStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PrintPagesToPdf600(benchmark::State &state)
{
    AlbumInDesignStep a;
    TfrmMain &w = a.window();
    if (a.inStep(3))
        w.btnNextClick();
    if (!a.inStep(4)) {
        state.SkipWithError("the album did not reach the print step");
        return;
    }
    const QString file = a.pdfFile();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        const auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297), 600);
        w.PrintStep().vlPgPreview->SetPrintDevice(pdf.get());
        resetPeakMemory();
        state.ResumeTiming();
        w.PrintStep().btnPrintClick();
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMB());
        w.PrintStep().vlPgPreview->SetPrintDevice(nullptr);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    if (!QFileInfo(file).size())
        state.SkipWithError("no PDF was written");
}
BENCHMARK(BM_PrintPagesToPdf600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
