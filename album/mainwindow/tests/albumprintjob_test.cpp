// The print step's print button through the real window: the pages and the
// cover printed to PDF and to picture pages, the print notice, the apply
// question, the stored profiles and a refused or aborted job.
#include "album/smallwindows/smallwindows.h"
#include "albumprintfixture.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/pages/tests/duringbuild.h"
#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/printing/printdevice.h"
#include "platform/testmain/fulldisk.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <tuple>

namespace {

// A4 as the page sheet lies: landscape.
const QSizeF kA4(210, 297);

class AlbumPrintJobTest : public AlbumPrintTest
{
protected:
    ~AlbumPrintJobTest() override
    {
        for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
            preview->SetPrintDevice(nullptr);
    }
    // Left half one colour, right half another, and a mark in the top
    // quarter of the left half: a half turn and a mirror come out apart.
    void markedPhoto(const QString &name, QColor left, QColor right)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(left);
        QPainter painter(&image);
        painter.fillRect(200, 0, 200, 300, right);
        painter.fillRect(0, 0, 200, 75, Qt::black);
        painter.end();
        ASSERT_TRUE(image.save(photoDir() + u'/' + name, "JPEG", 95));
        showPhotos();
    }
    void putPhoto(int page, const QString &name)
    {
        click(w->PhotoStep().imgPgAdd[static_cast<std::size_t>(page - 1)]);
        selectPhoto(name);
        click(w->PhotoStep().btnSelectImageAdd2);
    }
    // "Print to File" chosen in the printer setup, into file, which already
    // holds earlier (a file printed before).
    void choosePrintToFile(const QString &file, const QByteArray &earlier)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        old.close();
        SetPrinterSetupRunner([file](QWidget *, QString &name, QString &chosen) {
            name.clear();
            chosen = file;
            return true;
        });
        click(w->PrintStep().btnPrinterSet);
    }
    // Page 1 red and blue, page 8 (label 2) green and yellow, then step 4.
    void toPrintStep()
    {
        markedPhoto(QStringLiteral("one.jpg"), Qt::red, Qt::blue);
        markedPhoto(QStringLiteral("eight.jpg"), Qt::green, Qt::yellow);
        putPhoto(1, QStringLiteral("one.jpg"));
        putPhoto(8, QStringLiteral("eight.jpg"));
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    }
    // Prints with the print button into a PDF file, rendered back at dpi.
    // The label outlines, recorded for the screen only, are printed too so
    // the photos can be measured against them.
    QImage printToPdf(const QString &name, int dpi, TVLPPreview *preview = nullptr)
    {
        if (!preview)
            preview = w->PrintStep().vlPgPreview;
        const QString file = env.path(name + QStringLiteral(".pdf"));
        auto device = QPrinterDevice::pdf(file, kA4, 300);
        preview->SetPrintDevice(device.get());
        const QMetaObject::Connection outlines = QObject::connect(
            preview, &TVLPPreview::BeforePrint, w, [preview] { preview->SetPrintOutline(true); });
        click(w->PrintStep().btnPrint);
        QObject::disconnect(outlines);
        preview->SetPrintOutline(false);
        preview->SetPrintDevice(nullptr);
        device.reset();
        const QString info = runTool(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        const QString png = env.path(name);
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), file, png});
        QImage page(png + QStringLiteral(".png"));
        keepGrab(page, QStringLiteral("printed-") + name);
        return page.convertToFormat(QImage::Format_RGB32);
    }
    static QString runTool(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    // Picture pages of a print through the print button.
    std::unique_ptr<ImagePrintDevice> printToPictures(TVLPPreview &preview)
    {
        auto device = std::make_unique<ImagePrintDevice>(20, kA4);
        preview.SetPrintDevice(device.get());
        click(w->PrintStep().btnPrint);
        preview.SetPrintDevice(nullptr);
        return device;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> plainCorners(TVLDesigner &designer)
    {
        TVLPPreview plain;
        plain.SetOrientation(TVLPOrientation::VLPLandscape);
        designer.PrintLabelsToPreview(plain.Document(), true, false, false);
        return corners(*plain.GetPage(1));
    }
    static void expectShifted(const std::vector<std::pair<std::int32_t, std::int32_t>> &shifted,
                              const std::vector<std::pair<std::int32_t, std::int32_t>> &plain, int dx, int dy)
    {
        ASSERT_EQ(shifted.size(), plain.size());
        ASSERT_FALSE(plain.empty());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(shifted[i].first - plain[i].first, dx) << i;
            EXPECT_EQ(shifted[i].second - plain[i].second, dy) << i;
        }
    }
};

bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 60 && std::abs(qGreen(pixel) - colour.green()) < 60 &&
           std::abs(qBlue(pixel) - colour.blue()) < 60;
}

// How many pixels of the image are exactly the colour.
int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

QRect areaOf(const QImage &page, QColor colour)
{
    QRect area;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (near(page.pixel(x, y), colour))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The label outline round a photo: the first outline pixel (grey or black,
// the pages' and the cover's) met going out from each side of the photo.
std::optional<QRect> outlineAround(const QImage &page, const QRect &photo)
{
    const auto line = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return qRed(p) < 235 && std::abs(qRed(p) - qGreen(p)) < 12 && std::abs(qRed(p) - qBlue(p)) < 12;
    };
    const QPoint c = photo.center();
    int left = photo.left() - 1, right = photo.right() + 1, top = photo.top() - 1,
        bottom = photo.bottom() + 1;
    while (left > 0 && !line(left, c.y()))
        --left;
    while (right < page.width() - 1 && !line(right, c.y()))
        ++right;
    while (top > 0 && !line(c.x(), top))
        --top;
    while (bottom < page.height() - 1 && !line(c.x(), bottom))
        ++bottom;
    if (left < 0 || top < 0 || right >= page.width() || bottom >= page.height() || !line(left, c.y()) ||
        !line(right, c.y()) || !line(c.x(), top) || !line(c.x(), bottom))
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A printed photo: its two halves' colours, and whether it came out half
// turned.
struct PrintedPhoto
{
    QColor left, right;
    bool turned;
};

// The photo upright or half turned (not mirrored), inside its label's
// outline, the outline the label's size.
void expectPhotoInOutline(const QImage &page, int dpi, const PrintedPhoto &photo, double labelWidth,
                          double labelHeight)
{
    const QRect left = areaOf(page, photo.left);
    const QRect right = areaOf(page, photo.right);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    const QRect whole = left | right;
    // The mark: black in the top quarter of the left half, or after the
    // half turn in the bottom quarter of the right half.
    if (photo.turned) {
        EXPECT_LT(right.center().x(), left.center().x());
        EXPECT_TRUE(near(page.pixel(whole.right() - whole.width() / 4, whole.bottom() - 3), Qt::black));
    } else {
        EXPECT_LT(left.center().x(), right.center().x());
        EXPECT_TRUE(near(page.pixel(whole.left() + whole.width() / 4, whole.top() + 3), Qt::black));
    }
    const std::optional<QRect> outline = outlineAround(page, whole);
    ASSERT_TRUE(outline.has_value());
    EXPECT_TRUE(outline->contains(whole))
        << "photo " << whole.left() << ',' << whole.top() << ' ' << whole.width() << 'x' << whole.height()
        << " outline " << outline->left() << ',' << outline->top() << ' ' << outline->width() << 'x'
        << outline->height();
    // The grey found is this label's own outline, not a neighbour's.
    const double pxPerMm = dpi / 25.4;
    const double w = outline->width() / pxPerMm, h = outline->height() / pxPerMm;
    const bool upright = std::abs(w - labelWidth) < 1.5 && std::abs(h - labelHeight) < 1.5;
    const bool across = std::abs(w - labelHeight) < 1.5 && std::abs(h - labelWidth) < 1.5;
    EXPECT_TRUE(upright || across) << w << " x " << h << " mm";
}

// Page 1's photo as it was taken, page 8's half turned.
void expectPrintedPage(const QImage &page, int dpi, double labelWidth, double labelHeight)
{
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    for (const PrintedPhoto &photo :
         {PrintedPhoto{Qt::red, Qt::blue, false}, PrintedPhoto{Qt::green, Qt::yellow, true}})
        expectPhotoInOutline(page, dpi, photo, labelWidth, labelHeight);
}

TEST_F(AlbumPrintJobTest, ThePrintedSheetTurnsPageEightAndKeepsEveryPhotoInItsOutline)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    const TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    const int dpi = 50;
    expectPrintedPage(printToPdf(QStringLiteral("pages"), dpi), dpi, m.GetLabelWidth(), m.GetLabelHeight());
    // A step-4 window of another size prints the same sheet.
    w->resize(w->width() + 180, w->height() - 90);
    QApplication::processEvents();
    expectPrintedPage(printToPdf(QStringLiteral("pages-resized"), dpi), dpi, m.GetLabelWidth(),
                      m.GetLabelHeight());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-after-print")));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// The frames the album brings, pink with yellow dots and green with light
// green ones, show on the design page and print in the colours their
// metafiles give; they once came out as the nearest named colours
// (#DB7093 with #DEB887, #2E8B57 with #98FB98).
TEST_F(AlbumPrintJobTest, TheAlbumsFramesShowAndPrintInTheirOwnColours)
{
    markedPhoto(QStringLiteral("one.jpg"), Qt::red, Qt::blue);
    putPhoto(1, QStringLiteral("one.jpg"));
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    const QList<QRgb> pink = {0xD6608C, 0xFAD65A};
    const QList<QRgb> green = {0x468C50, 0xB4DC78};
    for (const auto &[page, frame, colours] : {std::tuple{1, QStringLiteral("flower01.bmp"), pink},
                                               std::tuple{8, QStringLiteral("leaf01.bmp"), green}}) {
        click(w->DesignStep().shpLbl[page - 1]);
        w->Action(QStringLiteral("VLFrameCmd"))->trigger();
        QListWidget *list = w->DesignStep().lstSelectFrame;
        QListWidgetItem *item = nullptr;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->toolTip() == frame)
                item = list->item(row);
        ASSERT_NE(item, nullptr) << frame.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QApplication::processEvents();
        const QImage shown =
            w->DesignStep().vlPgDesigner->grab().toImage().convertToFormat(QImage::Format_RGB32);
        keepGrab(shown, QStringLiteral("frame-on-page-%1").arg(page));
        for (QRgb colour : colours)
            EXPECT_GT(pixelsOf(shown, colour), 100) << page << ' ' << std::hex << colour;
    }
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const QImage printed = printToPdf(QStringLiteral("frames"), 100);
    for (QRgb colour : pink + green)
        EXPECT_GT(pixelsOf(printed, colour), 100) << std::hex << colour;
}

TEST_F(AlbumPrintJobTest, TheCoverPrintsUprightOnItsOwnLandscapeSheet)
{
    markedPhoto(QStringLiteral("cover.jpg"), Qt::cyan, Qt::magenta);
    selectPhoto(QStringLiteral("cover.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    toPrintStep();
    click(w->PrintStep().pnDrawBtn3);
    ASSERT_EQ(w->PrintStep().pnDrawBtn3->property("Tag").toInt(), 2);
    // The notice is for album pages only.
    w->ShowPrintSetupInfo = false;
    DialogKit::setModalRunner([](QDialog &dialog) {
        EXPECT_EQ(qobject_cast<TfrmPrintSetupInfo *>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    const TVLDesignerModel &m = w->DesignStep().vlCvDesigner->Model();
    const int dpi = 50;
    const QImage page = printToPdf(QStringLiteral("cover"), dpi, w->PrintStep().vlCvPreview);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    expectPhotoInOutline(page, dpi, {Qt::cyan, Qt::magenta, false}, m.GetLabelWidth(), m.GetLabelHeight());
    // None of the pages' photos.
    EXPECT_TRUE(areaOf(page, Qt::red).isEmpty());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(AlbumPrintJobTest, ACameraTurnedPhotoStandsUprightInItsSlotAndOnThePrintedPage)
{
    // Stored on its side (red left, blue right, a black mark at the top of
    // the red half), with the tag of a camera held a quarter turn: seen
    // upright it is red above blue, the mark at the top right.
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::red);
    QPainter painter(&stored);
    painter.fillRect(200, 0, 200, 300, Qt::blue);
    painter.fillRect(0, 0, 200, 75, Qt::black);
    painter.end();
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stored.save(&jpeg, "JPEG", 95));
    QFile file(photoDir() + QStringLiteral("/turned.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(samplepictures::withExifOrientation(jpeg.data(), 6));
    file.close();
    showPhotos();
    const auto expectUpright = [](const QImage &seen, const QRect &box) {
        const auto at = [&](double x, double y) {
            return seen.pixel(box.left() + int(x * box.width()), box.top() + int(y * box.height()));
        };
        EXPECT_GT(box.height(), box.width());
        // The mark takes the right quarter of the red half.
        EXPECT_TRUE(near(at(0.25, 0.4), Qt::red));
        EXPECT_TRUE(near(at(0.6, 0.1), Qt::red));
        EXPECT_TRUE(near(at(0.9, 0.25), Qt::black));
        EXPECT_TRUE(near(at(0.25, 0.75), Qt::blue));
        EXPECT_TRUE(near(at(0.9, 0.75), Qt::blue));
    };

    putPhoto(1, QStringLiteral("turned.jpg"));
    const QImage slot = w->PhotoStep().imgPgAdd[0]->Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(slot.isNull());
    expectUpright(slot, slot.rect());

    click(w->btnNext);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const QImage page = printToPdf(QStringLiteral("turned"), 50);
    const QRect photo = areaOf(page, Qt::red) | areaOf(page, Qt::blue);
    ASSERT_FALSE(photo.isEmpty());
    expectUpright(page, photo);
}

// Each case: where the notice would show, what it answers (scripted), and
// what happens.
struct NoticeCase
{
    const char *name;
    bool switchedOff;
    bool cover;
    std::optional<PrintNoticeAnswer> answer;
    bool noticeShown;
    bool setupRun;
    bool printed;
};

TEST_F(AlbumPrintJobTest, ThePrintNoticeComesBeforeThePagesUnlessSwitchedOff)
{
    const std::vector<NoticeCase> cases{
        {"switched off", true, false, std::nullopt, false, false, true},
        {"cover", false, true, std::nullopt, false, false, true},
        {"cancel", false, false, PrintNoticeAnswer::Cancel, true, false, false},
        {"yes", false, false, PrintNoticeAnswer::Yes, true, true, true},
        {"no", false, false, PrintNoticeAnswer::No, true, false, true},
    };
    toPrintStep();
    // The one the program keeps beside its main window.
    const qsizetype standingNotices = w->findChildren<TfrmPrintSetupInfo *>().size();
    for (const NoticeCase &c : cases) {
        SCOPED_TRACE(c.name);
        w->ShowPrintSetupInfo = c.switchedOff;
        if (c.cover != (w->PrintStep().pnDrawBtn3->property("Tag").toInt() == 2))
            click(w->PrintStep().pnDrawBtn3);
        int notices = 0;
        DialogKit::setModalRunner([&](QDialog &dialog) {
            if (qobject_cast<TfrmPrintSetupInfo *>(&dialog)) {
                ++notices;
                return int(c.answer.value_or(PrintNoticeAnswer::No));
            }
            return int(QDialog::Rejected);
        });
        int setups = 0;
        bool printedAfterSetup = true;
        TVLPPreview &preview = c.cover ? *w->PrintStep().vlCvPreview : *w->PrintStep().vlPgPreview;
        auto device = std::make_unique<ImagePrintDevice>(20, kA4);
        SetPrinterSetupRunner([&](QWidget *, QString &, QString &) {
            ++setups;
            printedAfterSetup = device->jobsEnded() == 0;
            return false;
        });
        preview.SetPrintDevice(device.get());
        click(w->PrintStep().btnPrint);
        preview.SetPrintDevice(nullptr);
        EXPECT_EQ(notices, c.noticeShown ? 1 : 0);
        EXPECT_EQ(setups, c.setupRun ? 1 : 0);
        EXPECT_TRUE(printedAfterSetup);
        EXPECT_EQ(device->jobsEnded(), c.printed ? 1 : 0);
        // The notice is freed whatever it answered.
        EXPECT_EQ(w->findChildren<TfrmPrintSetupInfo *>().size(), standingNotices);
    }
}

TEST_F(AlbumPrintJobTest, PrintAsksAfterABoxClickedTwiceAndUsesTheAppliedImageMode)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    click(w->PrintStep().chkInner);
    click(w->PrintStep().chkInner);
    ASSERT_TRUE(w->PrintStep().chkInner->isChecked());
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_EQ(printToPictures(*w->PrintStep().vlPgPreview)->jobsEnded(), 1);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("질의"));

    // The compatible mode applied: the next print uses it.
    click(w->PrintStep().radMulti);
    prompts->clear();
    prompts->enqueue(Prompter::Answer::Yes);
    click(w->PrintStep().btnApply);
    int modeAtPrint = -1;
    QObject::connect(w->PrintStep().vlPgPreview, &TVLPPreview::BeforePrint, w,
                     [&] { modeAtPrint = w->PrintStep().vlPgPreview->ImagePrintMode(); });
    EXPECT_EQ(printToPictures(*w->PrintStep().vlPgPreview)->jobsEnded(), 1);
    EXPECT_EQ(modeAtPrint, 1);
    EXPECT_EQ(prompts->calls().size(), 1); // nothing more asked
}

TEST_F(AlbumPrintJobTest, AfterARestartEachSheetPrintsWithItsOwnProfile)
{
    {
        auto key = SettingsStore::open(kAlbumSettingsKey, true);
        ASSERT_TRUE(key);
        key->writeFloat(QStringLiteral("Printer1_LeftMargin"), 5);
        key->writeFloat(QStringLiteral("Printer1_TopMargin"), 3);
        key->writeFloat(QStringLiteral("Printer2_LeftMargin"), 2);
        key->writeFloat(QStringLiteral("Printer2_TopMargin"), 6);
    }
    restart();
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    EXPECT_EQ(printToPictures(*w->PrintStep().vlPgPreview)->jobsEnded(), 1);
    // The landscape sheet turns the offsets: the top one runs along the
    // paper's width.
    expectShifted(corners(*w->PrintStep().vlPgPreview->GetPage(1)),
                  plainCorners(*w->DesignStep().vlPgDesigner), 300, -500);
    click(w->PrintStep().pnDrawBtn3);
    EXPECT_EQ(printToPictures(*w->PrintStep().vlCvPreview)->jobsEnded(), 1);
    expectShifted(corners(*w->PrintStep().vlCvPreview->GetPage(1)),
                  plainCorners(*w->DesignStep().vlCvDesigner), 600, -200);
}

TEST_F(AlbumPrintJobTest, APrintTheDeviceRefusesIsSaid)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    w->PrintStep().ppPrinters->actions().at(0)->trigger();
    // No folder to write the file into.
    auto device = QPrinterDevice::pdf(env.path(QStringLiteral("missing/folder/job.pdf")), kA4, 300);
    w->PrintStep().vlPgPreview->SetPrintDevice(device.get());
    click(w->PrintStep().btnPrint);
    w->PrintStep().vlPgPreview->SetPrintDevice(nullptr);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    // A device of the caller's has its own reason to tell, not a printer's.
    EXPECT_EQ(prompts->calls()[0].text.toStdString(), QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.\n%1")
                                                          .arg(FileFailureReason(ENOENT))
                                                          .toStdString());
}

// "Print to File" in the printer set-up: the print button writes the album
// pages into the file, as a printer would print them, until a printer is
// chosen again; a file that cannot be written is said with its name.
TEST_F(AlbumPrintJobTest, PrintToFileWritesThePagesIntoTheChosenFile)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    QString chosen = env.path(QStringLiteral("album pages.pdf"));
    SetPrinterSetupRunner([&](QWidget *, QString &name, QString &file) {
        name.clear();
        file = chosen;
        return true;
    });
    click(w->PrintStep().btnPrinterSet);
    EXPECT_TRUE(w->PrintStep().btnPrLst->text().startsWith(QStringLiteral("PDF: album pages.pdf")))
        << w->PrintStep().btnPrLst->text().toStdString();
    click(w->PrintStep().btnPrint);
    EXPECT_TRUE(prompts->calls().isEmpty()) << prompts->calls().value(0).text.toStdString();
    ASSERT_TRUE(QFile::exists(chosen));
    const QString info = runTool(QStringLiteral("pdfinfo"), {chosen});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts \\(A4\\)"))))
        << info.toStdString();
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), chosen, env.path(QStringLiteral("file"))});
    const QImage page(env.path(QStringLiteral("file.png")));
    EXPECT_FALSE(areaOf(page.convertToFormat(QImage::Format_RGB32), Qt::red).isEmpty());
    // The margin window's test page goes into the file too.
    ASSERT_TRUE(QFile::remove(chosen));
    bool testPrinted = false;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        if (auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog))
            testPrinted = margins->btTestPrintClick();
        return int(QDialog::Rejected);
    });
    click(w->PrintStep().btnTestPrint);
    EXPECT_TRUE(testPrinted);
    EXPECT_TRUE(QFile::exists(chosen));
    prompts->clear();

    chosen = env.path(QStringLiteral("missing/album.pdf"));
    click(w->PrintStep().btnPrinterSet);
    click(w->PrintStep().btnPrint);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls()[0].text.contains(chosen)) << prompts->calls()[0].text.toStdString();

    w->PrintStep().ppPrinters->actions().at(0)->trigger();
    EXPECT_TRUE(w->PrintStep().PrintFileName().isEmpty());
    EXPECT_EQ(w->PrintStep().btnPrLst->text().trimmed(), QStringLiteral("Laser One"));
}

// With "Print to File" chosen, the margin window names the file, and its
// test page asks before it replaces the album printed there: No leaves the
// album, Yes puts the test page in its place.
TEST_F(AlbumPrintJobTest, TheMarginWindowNamesThePdfFileAndAsksBeforeReplacingTheAlbum)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    const QString chosen = env.path(QStringLiteral("album.pdf"));
    SetPrinterSetupRunner([&](QWidget *, QString &name, QString &file) {
        name.clear();
        file = chosen;
        return true;
    });
    click(w->PrintStep().btnPrinterSet);
    click(w->PrintStep().btnPrint);
    QFile printed(chosen);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray album = printed.readAll();
    printed.close();

    QString target;
    bool testPrinted = false;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        if (auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog)) {
            target = margins->findChild<QLabel *>(QStringLiteral("lblPrintTarget"))->text();
            testPrinted = margins->btTestPrintClick();
        }
        return int(QDialog::Rejected);
    });
    prompts->clear();
    prompts->enqueue(Prompter::Answer::No);
    click(w->PrintStep().btnTestPrint);
    EXPECT_EQ(target.toStdString(), "인쇄 대상: PDF 파일 'album.pdf'");
    EXPECT_FALSE(testPrinted);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("질의"));
    EXPECT_TRUE(prompts->calls()[0].text.contains(QStringLiteral("'album.pdf'")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), album);
    printed.close();

    prompts->enqueue(Prompter::Answer::Yes);
    click(w->PrintStep().btnTestPrint);
    EXPECT_TRUE(testPrinted);
    const QString text = runTool(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("프린터 여백을 조정 합니다."))) << text.toStdString();
}

TEST_F(AlbumPrintJobTest, TheProgressWindowsAbortStopsTheJobWithoutAnError)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    // Two sheets: the abort after the first stops the second.
    w->DesignStep().vlPgDesigner->Model().Print.SheetCount = 2;
    int reports = 0;
    QObject::connect(w->PrintStep().vlPgPreview, &TVLPPreview::OnPrintProgress, w,
                     [&](int printed, int total) {
                         ++reports;
                         EXPECT_EQ(total, 2);
                         TfrmPrintProg *progress = TfrmPrintProg::Current();
                         ASSERT_NE(progress, nullptr);
                         if (printed == 1)
                             progress->btAbort()->click();
                     });
    const auto device = printToPictures(*w->PrintStep().vlPgPreview);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(device->jobsAborted(), 1);
    EXPECT_EQ(device->jobsEnded(), 0);
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
}

// "Print to File": the progress window is up from the click with its bar
// at 0, and an abort, at once or after the first of two sheets, leaves the
// file the folder held before as it was, with nothing beside it.
TEST_F(AlbumPrintJobTest, AnAbortedPrintToFileLeavesTheEarlierFile)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    w->DesignStep().vlPgDesigner->Model().Print.SheetCount = 2;
    const QString chosen = env.path(QStringLiteral("out/album.pdf"));
    const QByteArray earlier = "%PDF-1.4 the album printed yesterday";
    choosePrintToFile(chosen, earlier);

    enum class Abort { AtOnce, AfterFirstSheet, Never };
    for (const Abort abort : {Abort::AtOnce, Abort::AfterFirstSheet, Abort::Never}) {
        const int round = static_cast<int>(abort);
        prompts->clear();
        QPointer<TfrmPrintProg> window;
        bool shownAtZero = false;
        QTimer::singleShot(0, w, [&] {
            window = TfrmPrintProg::Current();
            shownAtZero = window && window->isVisible() && window->pbProgress()->value() == 0;
            if (window && abort == Abort::AtOnce)
                window->btAbort()->click();
        });
        const QMetaObject::Connection sheets = QObject::connect(
            w->PrintStep().vlPgPreview, &TVLPPreview::OnPrintProgress, w, [&](int printed, int) {
                if (abort == Abort::AfterFirstSheet && printed == 1 && window)
                    window->btAbort()->click();
            });
        click(w->PrintStep().btnPrint);
        QObject::disconnect(sheets);

        EXPECT_TRUE(shownAtZero) << round;
        EXPECT_EQ(TfrmPrintProg::Current(), nullptr) << round;
        EXPECT_TRUE(prompts->calls().isEmpty()) << round << prompts->calls().value(0).text.toStdString();
        EXPECT_EQ(QDir(env.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("album.pdf")})
            << round;
        QFile now(chosen);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        if (abort != Abort::Never) {
            EXPECT_EQ(now.readAll(), earlier) << round;
            continue;
        }
        const QString info = runTool(QStringLiteral("pdfinfo"), {chosen});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
            << info.toStdString();
    }
}

// "Print to File" onto a disk that fills up, for the album pages and for
// the margin window's test page: the album printed there before stays as it
// was, byte for byte, with nothing beside it, and the box names the file and
// says why in Korean. With room again the album is written and opens.
TEST_F(AlbumPrintJobTest, APrintOntoAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    const QString chosen = env.path(QStringLiteral("out/album.pdf"));
    const QByteArray earlier = "%PDF-1.4 the album printed yesterday";
    choosePrintToFile(chosen, earlier);
    bool testPrinted = true;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        if (auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog))
            testPrinted = margins->btTestPrintClick();
        return int(QDialog::Rejected);
    });
    prompts->clear();
    // The disk fills up once the job starts: the album's own working files
    // before it are another story, told by their own message.
    std::optional<FullDisk> disk;
    const QMetaObject::Connection fill = QObject::connect(
        w->PrintStep().vlPgPreview, &TVLPPreview::BeforePrint, w, [&] { disk.emplace(2000); });
    click(w->PrintStep().btnPrint);
    QObject::disconnect(fill);
    disk.reset();
    {
        FullDisk full(2000);
        prompts->enqueue(Prompter::Answer::Yes); // replace the album with the test page
        click(w->PrintStep().btnTestPrint);
    }
    EXPECT_FALSE(testPrinted);
    const QString why = QStringLiteral("\n파일: %1\n%2").arg(chosen, FileFailureReason(EFBIG));
    ASSERT_EQ(prompts->calls().size(), 3);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(prompts->calls()[0].text.toStdString(),
              (QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.") + why).toStdString());
    EXPECT_EQ(prompts->calls()[2].caption, QStringLiteral("오류"));
    EXPECT_EQ(prompts->calls()[2].text.toStdString(),
              (QStringLiteral("테스트 문서를 인쇄하지 못했습니다.") + why).toStdString());
    QFile now(chosen);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), earlier);
    now.close();
    EXPECT_EQ(QDir(env.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("album.pdf")});

    prompts->clear();
    click(w->PrintStep().btnPrint);
    EXPECT_TRUE(prompts->calls().isEmpty()) << prompts->calls().value(0).text.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {chosen});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}

// A click on the print button while a preview is being built (the pages'
// again after "Apply", the cover's when first slid into view) is kept: the
// button stays pressed and nothing prints during the build; the sheet prints
// once, as soon as the preview is ready, under a window that says it prints.
TEST_F(AlbumPrintJobTest, PrintClickedWhileAPreviewIsBuiltPrintsOnceItIsReady)
{
    markedPhoto(QStringLiteral("cover.jpg"), Qt::cyan, Qt::magenta);
    selectPhoto(QStringLiteral("cover.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    toPrintStep();
    w->ShowPrintSetupInfo = true;
    QPushButton *print = w->PrintStep().btnPrint;
    for (const bool cover : {false, true}) {
        SCOPED_TRACE(cover ? "cover" : "pages");
        prompts->clear();
        QWidget *start = w->PrintStep().pnDrawBtn3;
        if (!cover) {
            click(w->PrintStep().chkInner);
            click(w->PrintStep().chkInner);
            prompts->enqueue(Prompter::Answer::Yes); // apply the options
            start = w->PrintStep().btnApply;
        }
        TVLPPreview &preview = cover ? *w->PrintStep().vlCvPreview : *w->PrintStep().vlPgPreview;
        ImagePrintDevice device(20, kA4);
        preview.SetPrintDevice(&device);
        QString buildTitle, printTitle;
        bool heldDown = false;
        int printedDuringBuild = -1;
        DuringNextBuild(w, [&](TfrmPrintProg &window) {
            buildTitle = window.windowTitle();
            click(print);
            click(print); // a second click adds nothing
            heldDown = print->isDown();
            printedDuringBuild = device.jobsEnded();
        });
        const QMetaObject::Connection printing =
            QObject::connect(&preview, &TVLPPreview::BeforePrint, w, [&] {
                if (TfrmPrintProg *window = TfrmPrintProg::Current())
                    printTitle = window->windowTitle();
            });
        click(start);
        EXPECT_TRUE(QTest::qWaitFor([&] { return device.jobsEnded() > 0; }, 10000));
        QTest::qWait(200); // time for a second print, if one were queued
        QObject::disconnect(printing);
        preview.SetPrintDevice(nullptr);

        EXPECT_EQ(w->PrintStep().CoverShown(), cover);
        EXPECT_EQ(buildTitle.toStdString(), "미리보기 자료 생성 중...");
        EXPECT_TRUE(heldDown);
        EXPECT_EQ(printedDuringBuild, 0);
        EXPECT_FALSE(print->isDown());
        EXPECT_EQ(device.jobsEnded(), 1);
        EXPECT_EQ(device.pages().size(), 1u);
        EXPECT_EQ(printTitle.toStdString(), "인쇄 중...");
        EXPECT_EQ(prompts->calls().size(), cover ? 0 : 1); // the apply question
    }
}

} // namespace
