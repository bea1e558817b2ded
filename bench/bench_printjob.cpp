// The whole print job of a data run: N records on the 65-label A4 sheet,
// each label a rectangle, the record's name in a data field and a Code 128
// of its code, built and printed to a PDF file through the print device.
// N = 650, 6,500 and 65,000 (10, 100 and 1,000 sheets).  Labels per second
// show the cost per label; peak_MB, the process's peak resident memory
// during the run, shows whether memory grows with the number of sheets.
// With BENCH_PDF_DIR set, the PDF of each size is kept there.

#include "bench/labelsheet.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/preview.h"
#include "platform/printing/printdevice.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// The kernel's high-water mark of resident memory, in kB: reset before a
// run, read after it.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

QVector<QStringList> records(int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.push_back(
            {QStringLiteral("받는 분 %1").arg(i), QStringLiteral("LBL%1").arg(i, 7, 10, QLatin1Char('0'))});
    return rows;
}

void BM_PrintJob(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    MemoryDataSource data;
    TVLDesignerModel model;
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
    auto code = std::make_unique<TVLBarcode>(&model);
    code->SetObjectBounds(cell.Left + 2, cell.Top + 8, 34, 11);
    code->TypBarCode = bcCode128;
    code->BackgroundColor = clWhite;
    code->SetDataGubun(TVLDataGubun::dgField);
    code->SetDataField(QStringLiteral("code"));
    model.AddObject(std::move(code));

    QTemporaryDir scratch;
    const QByteArray keep = qgetenv("BENCH_PDF_DIR");
    const QString file = (keep.isEmpty() ? scratch.path() : QString::fromLocal8Bit(keep)) +
                         QStringLiteral("/printjob-%1.pdf").arg(count);
    resetPeakMemory();
    for (auto _ : state) {
        TVLPPreview preview;
        const auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297));
        PageBuildProgress silent;
        if (!PageBuilder(model, silent).PrintToDevice(preview, *pdf, false, false))
            state.SkipWithError("the print job failed");
    }
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["pdf_MB"] = static_cast<double>(QFile(file).size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PrintJob)
    ->Arg(650)
    ->Arg(6500)
    ->Arg(65000)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
