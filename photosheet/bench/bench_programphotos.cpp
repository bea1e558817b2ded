// The photo sheet a user prints most: the twelve rounded labels of QX-4012
// with a 24-megapixel photo (6000 × 4000) on every label, previewed and
// printed to a PDF file from the program's main window.
//
// BM_ProgramPhotoSheet/distinct:0 puts one photo on the first label and
// copies it to every label with "동일한 사진으로 전체 인쇄"; distinct:1 puts
// twelve different photos, one on each label.  preview_peak_MB and
// print_peak_MB are the process's peak resident memory while the preview
// is built and while it prints, against goal_peak_MB; base_MB is the resident memory with
// the design open before the preview, after_MB once the window is back on
// the design page.  pdf_MB and pdf_images are the job's size and the
// images it holds (pdfimages -list, each image object once), pdf_largest_image_MP the largest of
// them, photos_MB the photo files together.  BM_ProgramOpenPhotoSheet opens a
// saved design of twelve noisier photos (a design part of about 234 MB).
// Run one case per process (--benchmark_filter) for a peak not raised by an
// earlier case.
//
// BM_ProgramOpenTwelvePhotos and BM_ProgramSwitchPhotoLabel time what a user
// waits for with the design of twelve different photos (photos_MB of them):
// its open through the window's Open command until the window has painted
// it, every open but the first closing a design whose labels reached their
// files meanwhile (untimed); and a switch from one label to the next on the
// sheet navigator with the design open and its labels in their files: the
// label left written to its file, the label entered read and shown.
// BM_ProgramEditEveryPhotoLabel edits every label of that design in turn
// and gives the memory the edited design holds.
// BM_ProgramFirstNavigatorClick times what a user waits for the first time
// the navigator is used after such an open (the open itself untimed): its
// section shown and a click on the second label answered, the label entered
// and the navigator painted.  all_images_s is how long after the section
// was shown every label's picture is on the navigator, longest_turn_ms the
// longest the window's thread was busy after the click meanwhile.

#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagepictures.h"
#include "designlib/printengine/tests/pdfpages.h"
#include "photosheet/bench/privatehome.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/graphics/picture.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kGoalPeakMB = 400;

// The photo files, written once for every case; more noise makes larger
// files.
struct Photos
{
    QTemporaryDir dir;
    QStringList files;
    double megabytes = 0;

    explicit Photos(double noise = 4.0)
    {
        imaging::ensureVips();
        for (int n = 1; n <= 12; ++n) {
            const QString file = dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
            writeSyntheticPhoto(file, {kWidth, kHeight, 0.02 + 0.01 * n, 1.0, noise});
            files << file;
            megabytes += static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
        }
    }
};

// The photo on the label in hand, as the picture tool leaves it: fitted to
// the label in its proportions.
void placePhoto(TVLDesignerModel &model, const QString &file)
{
    auto image = std::make_unique<TVLImage>(&model);
    image->SetPicture(Picture::load(file));
    static_cast<TVLImage *>(model.AddObject(std::move(image)))->FitToSheet();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double trimmedResident()
{
    malloc_trim(0);
    return statusMB("VmRSS:");
}

// The twelve photos of the default noise, written once for every case.
const Photos &twelvePhotos()
{
    static const Photos photos;
    return photos;
}

void BM_ProgramPhotoSheet(benchmark::State &state)
{
    const Photos &photos = twelvePhotos();
    const bool distinct = state.range(0) != 0;
    QTemporaryDir home;
    if (!privateHome(home)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    const QString pdfName = home.filePath(QStringLiteral("sheet.pdf"));
    double base = 0, previewPeak = 0, printPeak = 0, after = 0, held = 0, screenPage = 0, pictures = 0;
    double previewSeconds = 0, printSeconds = 0;
    bool printed = false;
    for (auto _ : state) {
        auto window = std::make_unique<TfrmPhotoEdit>();
        window->show();
        QApplication::processEvents();
        window->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
        TVLDesignerModel &model = window->Designer().Model();
        if (distinct) {
            for (int n = 1; n <= model.PartLabelCount(); ++n) {
                if (n != model.CurrentLabel)
                    model.SwitchToLabel(n);
                placePhoto(model, photos.files.at(n - 1));
            }
            model.SwitchToLabel(1);
        } else {
            placePhoto(model, photos.files.first());
            window->PaperSettings().mnCopyClick();
            window->PaperSettings().btnPasteAll->click();
        }
        QApplication::processEvents();
        const auto pdf = QPrinterDevice::pdf(pdfName, QSizeF(210, 297));
        window->PrintPanel().SetPrintDevice(pdf.get());
        base = trimmedResident();
        resetPeakMemory();
        auto start = std::chrono::steady_clock::now();
        window->FilePrintCmdExecute(); // shows the preview
        previewSeconds = secondsSince(start);
        previewPeak = std::max(previewPeak, peakMemoryMB());
        held = trimmedResident();
        TVLPDocument &pages = window->PrintPanel().VLPreview->Document();
        screenPage = pages.CurrentPage()->Metafile().picture().size() / (1024.0 * 1024.0);
        pictures = static_cast<double>(pages.Pictures().bytes()) / (1024.0 * 1024.0);
        resetPeakMemory();
        start = std::chrono::steady_clock::now();
        printed = window->FilePrintCmdExecute();
        printSeconds = secondsSince(start);
        printPeak = std::max(printPeak, peakMemoryMB());
        after = trimmedResident();
        window->PrintPanel().SetPrintDevice(nullptr);
    }
    DialogKit::setModalRunner(nullptr);
    if (!printed) {
        state.SkipWithError("the print failed");
        return;
    }
    const std::vector<QSize> images = pdfImageObjects(pdfName);
    double largest = 0;
    for (const QSize image : images)
        largest = std::max(largest, image.width() * double(image.height()) / 1e6);
    state.counters["base_MB"] = base;
    state.counters["preview_peak_MB"] = previewPeak;
    state.counters["print_peak_MB"] = printPeak;
    state.counters["goal_peak_MB"] = kGoalPeakMB;
    state.counters["after_MB"] = after;
    state.counters["preview_s"] = previewSeconds;
    state.counters["print_s"] = printSeconds;
    state.counters["preview_held_MB"] = held;
    state.counters["screen_page_MB"] = screenPage;
    state.counters["pictures_MB"] = pictures;
    state.counters["photos_MB"] = distinct ? photos.megabytes : photos.megabytes / 12;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(pdfName).size()) / (1024.0 * 1024.0);
    state.counters["pdf_images"] = static_cast<double>(images.size());
    state.counters["pdf_largest_image_MP"] = largest;
}
BENCHMARK(BM_ProgramPhotoSheet)
    ->ArgName("distinct")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The design of twelve different photos, one on each label of QX-4012,
// saved once into file.
bool saveTwelvePhotos(const Photos &photos, const QString &file)
{
    TfrmPhotoEdit window;
    window.show();
    QApplication::processEvents();
    window.PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
    TVLDesignerModel &model = window.Designer().Model();
    for (int n = 1; n <= model.PartLabelCount(); ++n) {
        if (n != model.CurrentLabel)
            model.SwitchToLabel(n);
        placePhoto(model, photos.files.at(n - 1));
    }
    model.SwitchToLabel(1);
    return window.FileCommands().SaveDesignFile(file);
}

// The design of twelve different photos saved, then opened again in a fresh
// window as the program opens a design named on its command line.  part_MB
// is the file's size; open_peak_MB the peak resident memory of the open
// above the window's before it; waiting_MB the resident memory above it
// once the design shows, while the labels wait for their files; stored_MB
// the same once they are written.
void BM_ProgramOpenPhotoSheet(benchmark::State &state)
{
    static Photos photos(36);
    QTemporaryDir home;
    if (!privateHome(home)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    const QString file = home.filePath(QStringLiteral("photos.dgi"));
    if (!saveTwelvePhotos(photos, file)) {
        state.SkipWithError("the design was not saved");
        return;
    }
    double peak = 0, waiting = 0, stored = 0;
    bool whole = false;
    for (auto _ : state) {
        TfrmPhotoEdit window;
        window.show();
        QApplication::processEvents();
        TVLDesignerModel &model = window.Designer().Model();
        const double base = trimmedResident();
        resetPeakMemory();
        window.FileCommands().OpenFromCommandLine(file);
        QApplication::processEvents();
        peak = peakMemoryMB() - base;
        waiting = trimmedResident() - base;
        const auto start = std::chrono::steady_clock::now();
        while (model.KeptLabelCount() > 0 && secondsSince(start) < 30)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        stored = trimmedResident() - base;
        whole = model.KeptLabelCount() == 0 && model.LabelContent(12);
    }
    DialogKit::setModalRunner(nullptr);
    if (!whole) {
        state.SkipWithError("the labels did not reach their files");
        return;
    }
    state.counters["part_MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["open_peak_MB"] = peak;
    state.counters["waiting_MB"] = waiting;
    state.counters["stored_MB"] = stored;
}
BENCHMARK(BM_ProgramOpenPhotoSheet)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window of a private home with the navigator in view, its Open
// command answered with file.
struct PhotoWindow
{
    QTemporaryDir home;
    QString file;
    std::unique_ptr<TfrmPhotoEdit> window;

    bool make(const Photos &photos)
    {
        if (!privateHome(home))
            return false;
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        file = home.filePath(QStringLiteral("photos.dgi"));
        if (!saveTwelvePhotos(photos, file))
            return false;
        SetFileDialogRunner(
            [this](QWidget *, const QString &, const QString &, const QString &, bool) { return file; });
        window = std::make_unique<TfrmPhotoEdit>();
        window->show();
        window->pnTool->setCurrentWidget(window->PaperSettings().npgCntrlSheet);
        QApplication::processEvents();
        return true;
    }
    ~PhotoWindow()
    {
        window.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    TVLDesignerModel &model() { return window->Designer().Model(); }
    bool open()
    {
        window->FileCommands().FileOpenCmdExecute();
        QApplication::processEvents();
        return model().LabelContent(12) && model().ObjectCount() == 1;
    }
};

// Twelve photos of a phone camera's noise, about 104 MiB together.
const Photos &phonePhotos()
{
    static const Photos photos(12);
    return photos;
}

void BM_ProgramOpenTwelvePhotos(benchmark::State &state)
{
    const Photos &photos = phonePhotos();
    PhotoWindow w;
    if (!w.make(photos)) {
        state.SkipWithError("the design was not saved");
        return;
    }
    for (auto _ : state) {
        const bool whole = w.open();
        state.PauseTiming();
        const bool stored = w.model().StoreKeptLabels();
        state.ResumeTiming();
        if (!whole || !stored) {
            state.SkipWithError(whole ? "the labels' files could not be written"
                                      : "the design did not open whole");
            return;
        }
    }
    state.counters["photos_MB"] = photos.megabytes;
}
BENCHMARK(BM_ProgramOpenTwelvePhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramSwitchPhotoLabel(benchmark::State &state)
{
    const Photos &photos = phonePhotos();
    PhotoWindow w;
    if (!w.make(photos) || !w.open() || !w.model().StoreKeptLabels()) {
        state.SkipWithError("the design did not open whole");
        return;
    }
    TVLPvLabel &navigator = *w.window->PaperSettings().vlPrvLabel;
    int label = 1;
    for (auto _ : state) {
        label = label % 12 + 1;
        navigator.SelectLabel(label);
        QApplication::processEvents();
        if (w.model().CurrentLabel != label || w.model().ObjectCount() != 1) {
            state.SkipWithError("the label did not show");
            return;
        }
    }
    state.counters["photos_MB"] = photos.megabytes;
}
BENCHMARK(BM_ProgramSwitchPhotoLabel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The middle of grid label n on the navigator, where a user clicks it.
QPoint labelCentre(const TVLPvLabel &navigator, int n)
{
    const TVLSheetInfo &info = navigator.SheetInfo();
    const SheetGrid grid = GridOf(info);
    const DeviceRect b = GridLabelAt(info, navigator.Fit(), (n - 1) % grid.across, (n - 1) / grid.across).box;
    return navigator.FromLayout(QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
}

void BM_ProgramFirstNavigatorClick(benchmark::State &state)
{
    const Photos &photos = phonePhotos();
    PhotoWindow w;
    if (!w.make(photos)) {
        state.SkipWithError("the design was not saved");
        return;
    }
    TVLPvLabel &navigator = *w.window->PaperSettings().vlPrvLabel;
    QWidget *section = w.window->PaperSettings().npgCntrlSheet;
    double allImages = 0, longestTurn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool whole = w.open() && !navigator.isVisible();
        state.ResumeTiming();
        const auto shown = std::chrono::steady_clock::now();
        w.window->pnTool->setCurrentWidget(section);
        QApplication::processEvents();
        QTest::mouseClick(&navigator, Qt::LeftButton, {}, labelCentre(navigator, 2));
        QApplication::processEvents();
        state.PauseTiming();
        const bool entered = w.model().CurrentLabel == 2 && w.model().ObjectCount() == 1;
        // Every label's picture on the navigator before the next open; the
        // longest the window's thread was busy meanwhile.
        while (w.model().PendingLabelImages() > 0 && secondsSince(shown) < 120) {
            const auto turn = std::chrono::steady_clock::now();
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            longestTurn = std::max(longestTurn, secondsSince(turn) * 1000);
        }
        navigator.repaint();
        allImages = secondsSince(shown);
        const bool stored = w.model().StoreKeptLabels();
        state.ResumeTiming();
        if (!whole || !entered || !stored) {
            state.SkipWithError(!whole     ? "the design did not open whole"
                                : !entered ? "the label did not show"
                                           : "the labels' files could not be written");
            return;
        }
    }
    state.counters["all_images_s"] = allImages;
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["photos_MB"] = photos.megabytes;
}
BENCHMARK(BM_ProgramFirstNavigatorClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The design of twelve phone photos opened, then every label edited as a
// user does (its photo moved a millimetre), one after another through the
// navigator, and page 1 shown again: the time of the whole round, and the
// resident memory above the open design's with every label edited
// (edited_MB) and once saved again (saved_MB).
void BM_ProgramEditEveryPhotoLabel(benchmark::State &state)
{
    const Photos &photos = phonePhotos();
    PhotoWindow w;
    if (!w.make(photos)) {
        state.SkipWithError("the design was not saved");
        return;
    }
    TVLPvLabel &navigator = *w.window->PaperSettings().vlPrvLabel;
    double edited = 0, saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.open() || !w.model().StoreKeptLabels()) {
            state.SkipWithError("the design did not open whole");
            return;
        }
        const double base = trimmedResident();
        state.ResumeTiming();
        for (int label = 1; label <= 12; ++label) {
            navigator.SelectLabel(label);
            QApplication::processEvents();
            TVLGraphic *photo = w.model().Objects().value(0);
            if (w.model().CurrentLabel != label || !photo) {
                state.SkipWithError("the label did not show");
                return;
            }
            photo->SetObjectBounds(photo->ObjectLeftMM() + 1, photo->ObjectTopMM(), photo->ObjectWidthMM(),
                                   photo->ObjectHeightMM());
            w.model().SetModified(true);
        }
        navigator.SelectLabel(1);
        QApplication::processEvents();
        state.PauseTiming();
        edited = trimmedResident() - base;
        if (!w.window->FileCommands().SaveDesignFile(w.file)) {
            state.SkipWithError("the design was not saved");
            return;
        }
        saved = trimmedResident() - base;
        state.ResumeTiming();
    }
    state.counters["photos_MB"] = photos.megabytes;
    state.counters["edited_MB"] = edited;
    state.counters["saved_MB"] = saved;
}
BENCHMARK(BM_ProgramEditEveryPhotoLabel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
