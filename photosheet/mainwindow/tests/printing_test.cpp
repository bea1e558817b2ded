#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/preview.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"
#include "platform/printing/printdevice.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"
#include "screengrab.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A printer that notes, when the job starts and after each sheet, what the
// progress window's bar says and how much of its page the preview shows.
class WatchedPrinter : public ImagePrintDevice
{
public:
    explicit WatchedPrinter(QWidget *preview) : ImagePrintDevice(30, QSizeF(210, 297)), m_preview(preview) {}
    struct Moment
    {
        int value = -1, maximum = -1, ink = 0;
        QString title; // the progress window's
    };
    bool beginDoc() override
    {
        const bool begun = ImagePrintDevice::beginDoc();
        note();
        return begun;
    }
    bool newPage() override
    {
        note();
        return ImagePrintDevice::newPage();
    }
    bool endDoc() override
    {
        note();
        return ImagePrintDevice::endDoc();
    }
    std::vector<Moment> moments;

private:
    void note()
    {
        Moment m;
        if (TfrmPrintProg *window = TfrmPrintProg::Current()) {
            m.value = window->pbProgress()->value();
            m.maximum = window->pbProgress()->maximum();
            m.title = window->windowTitle();
        }
        m.ink = inkOf(onScreen(m_preview));
        moments.push_back(m);
    }
    QWidget *m_preview;
};

// The window with a saved design holding one text label, printing through
// Qt's own print dialog, where the test picks "Print to File (PDF)".
class PrintingTest : public ::testing::Test
{
protected:
    PrintingTest()
    {
        DialogKit::setModalRunner([this](QDialog &dialog) {
            if (auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog)) {
                marginTarget = margins->findChild<QLabel *>(QStringLiteral("lblPrintTarget"))->text();
                marginTestPrinted = margins->btTestPrintClick();
                return int(QDialog::Rejected);
            }
            auto *print = dynamic_cast<QPrintDialog *>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            ++printDialogs;
            shownFile = print->printer()->outputFileName();
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdfName);
            return int(QDialog::Accepted);
        });
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool) {
            return env.path("design.dgi");
        });
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        w->Action(QStringLiteral("VLLabelCmd"))->trigger();
        auto *label = dynamic_cast<TVLLabel *>(w->Designer().Model().Objects().first());
        label->SetCaption(QStringLiteral("Summer picnic photos"));
        w->FileCommands().FileSaveAsCmdExecute();
    }
    ~PrintingTest() override
    {
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
    QString pdfName, shownFile;
    int printDialogs = 0;
    bool marginTestPrinted = false;
    QString marginTarget; // what the margin window names as its target
};

TEST_F(PrintingTest, PrintToFileWritesThePreviewsPagesAndKeepsThePath)
{
    pdfName = env.path("labels.pdf");
    w->PrintPanel().btnPrintSetClick();
    ASSERT_EQ(printDialogs, 1);
    EXPECT_EQ(w->PrintPanel().PrintFileName(), pdfName);
    EXPECT_TRUE(w->PrintPanel().lblCurrPrint->text().contains(QStringLiteral("labels.pdf")));

    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    ASSERT_TRUE(w->FilePrintCmdExecute()) << prompts->calls().value(0).text.toStdString();
    EXPECT_TRUE(prompts->calls().isEmpty());
    ASSERT_TRUE(QFile::exists(pdfName));

    // The dialog opens on the kept file.
    w->PrintPanel().btnPrintSetClick();
    EXPECT_EQ(shownFile, pdfName);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // One page of the design's paper with ink on it, and its text in it.
    const QString info = run(QStringLiteral("pdfinfo"), {pdfName});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdfName, env.path("page")});
    const QImage page(env.path("page.png"));
    ASSERT_FALSE(page.isNull());
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(ink, 20);
    const QString text = run(QStringLiteral("pdftotext"), {pdfName, QStringLiteral("-")});
    // Searchable with the blanks between its words.
    EXPECT_TRUE(text.contains(QStringLiteral("Summer picnic photos"))) << text.toStdString();
}

TEST_F(PrintingTest, FailedPrintSaysWhatFailedAndStaysOnThePreview)
{
    pdfName = env.path("no such folder/labels.pdf");
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute());
    prompts->clear();
    EXPECT_FALSE(w->FilePrintCmdExecute());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_TRUE(prompts->calls()[0].text.contains(pdfName)) << prompts->calls()[0].text.toStdString();
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);

    // The test page says the same.
    prompts->clear();
    EXPECT_FALSE(w->PrintPanel().btnTestPrintClick());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls()[0].text.contains(pdfName));
}

TEST_F(PrintingTest, TestPagePrintsToTheChosenFile)
{
    pdfName = env.path("test page.pdf");
    w->PrintPanel().btnPrintSetClick();
    EXPECT_TRUE(w->PrintPanel().btnTestPrintClick());
    EXPECT_TRUE(QFile::exists(pdfName));
    // The margin window's test page too.
    ASSERT_TRUE(QFile::remove(pdfName));
    w->PrintPanel().btnSetMarginClick();
    EXPECT_TRUE(marginTestPrinted);
    EXPECT_TRUE(QFile::exists(pdfName));
}

// A disk that fills up while the sheets, the panel's test page or the
// margin window's test page go into the chosen file, or a file the user made
// read-only: the file printed before stays as it was, byte for byte, with
// nothing left beside it, and the box names the file and says why in
// Korean. With room again the file is written and opens.
TEST_F(PrintingTest, APrintOntoAFullDiskOrAReadOnlyFileKeepsTheEarlierFileAndSaysWhy)
{
    pdfName = env.path("out/sheets.pdf");
    const QByteArray earlier = "%PDF-1.4 the sheets printed yesterday";
    ASSERT_TRUE(writeAll(pdfName, earlier));
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions writable = readOnly | QFile::WriteOwner;
    for (const bool fullDisk : {true, false}) {
        ASSERT_TRUE(QFile::setPermissions(pdfName, fullDisk ? writable : readOnly));
        prompts->clear();
        marginTestPrinted = true;
        {
            std::optional<FullDisk> disk;
            if (fullDisk)
                disk.emplace(2000);
            EXPECT_FALSE(w->FilePrintCmdExecute());
            prompts->enqueue(Prompter::Answer::Yes); // replace the sheets with the test page
            EXPECT_FALSE(w->PrintPanel().btnTestPrintClick());
            prompts->enqueue(Prompter::Answer::Yes);
            w->PrintPanel().btnSetMarginClick();
        }
        EXPECT_FALSE(marginTestPrinted);
        const QString why =
            QStringLiteral("\n파일: %1\n%2").arg(pdfName, FileFailureReason(fullDisk ? EFBIG : EACCES));
        const QString said[] = {QStringLiteral("인쇄하지 못했습니다.") + why, QString(),
                                QStringLiteral("테스트 문서를 인쇄하지 못했습니다.") + why, QString(),
                                QStringLiteral("테스트 문서를 인쇄하지 못했습니다.") + why};
        ASSERT_EQ(prompts->calls().size(), 5) << fullDisk;
        for (int i : {0, 2, 4}) {
            EXPECT_EQ(prompts->calls()[i].caption, QStringLiteral("오류")) << i;
            EXPECT_EQ(prompts->calls()[i].text.toStdString(), said[i].toStdString()) << i;
        }
        EXPECT_EQ(readAll(pdfName), earlier);
        EXPECT_EQ(QDir(env.path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("sheets.pdf")});
        EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
    }

    ASSERT_TRUE(QFile::setPermissions(pdfName, writable));
    prompts->clear();
    ASSERT_TRUE(w->FilePrintCmdExecute()) << prompts->calls().value(0).text.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdfName});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}

// With "Print to File" chosen, the margin window names the file, and a test
// page from it or from the print panel asks before it replaces the sheets
// printed there: No leaves them, Yes puts the test page in their place.
TEST_F(PrintingTest, TestPageAsksBeforeReplacingThePrintedSheets)
{
    pdfName = env.path("labels.pdf");
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    ASSERT_TRUE(w->FilePrintCmdExecute());
    const QByteArray sheets = readAll(pdfName);
    ASSERT_TRUE(sheets.startsWith("%PDF"));

    prompts->clear();
    prompts->enqueue(Prompter::Answer::No);
    w->PrintPanel().btnSetMarginClick();
    EXPECT_EQ(marginTarget.toStdString(), "인쇄 대상: PDF 파일 'labels.pdf'");
    EXPECT_FALSE(marginTestPrinted);
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_FALSE(w->PrintPanel().btnTestPrintClick());
    ASSERT_EQ(prompts->calls().size(), 2);
    for (const ScriptedPrompter::Call &call : prompts->calls()) {
        EXPECT_EQ(call.caption, QStringLiteral("질의"));
        EXPECT_EQ(call.buttons, Prompter::Buttons::YesNo);
        EXPECT_TRUE(call.text.contains(QStringLiteral("'labels.pdf'"))) << call.text.toStdString();
    }
    EXPECT_EQ(readAll(pdfName), sheets);

    prompts->clear();
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(w->PrintPanel().btnTestPrintClick());
    ASSERT_EQ(prompts->calls().size(), 2); // the question, then the page is said to be printed
    EXPECT_EQ(prompts->calls()[1].caption, QStringLiteral("안내"));
    const QString text = run(QStringLiteral("pdftotext"), {pdfName, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("프린터 여백을 조정 합니다."))) << text.toStdString();
}

} // namespace

namespace {

// Three sheets: the progress window counts them one by one, and the preview
// keeps showing its page all through the job and after it.
TEST_F(PrintingTest, ProgressCountsSheetsAndThePreviewKeepsItsPage)
{
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    const int shown = inkOf(onScreen(w->PrintPanel().VLPreview));
    ASSERT_GT(shown, 100);
    w->PrintPanel().npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets"))->setValue(3);

    WatchedPrinter printer(w->PrintPanel().VLPreview);
    w->PrintPanel().SetPrintDevice(&printer);
    ASSERT_TRUE(w->FilePrintCmdExecute()); // the apply question answered Yes
    w->PrintPanel().SetPrintDevice(nullptr);
    EXPECT_EQ(printer.pages().size(), 3u);
    ASSERT_EQ(printer.moments.size(), 4u);
    for (std::size_t sheet = 0; sheet < printer.moments.size(); ++sheet) {
        const WatchedPrinter::Moment &m = printer.moments[sheet];
        EXPECT_EQ(m.value, static_cast<int>(sheet)) << sheet;
        EXPECT_EQ(m.maximum, 3) << sheet;
        EXPECT_EQ(m.title.toStdString(), "인쇄 중...") << sheet;
        EXPECT_GT(m.ink, shown / 2) << sheet; // an empty page has none
    }
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
}

// A print asks nothing of the preview's page: from the click to the end of
// the job no tile is drawn ahead and nothing is replayed on screen, while
// the sheets are built for the printer and while they are sent.
TEST_F(PrintingTest, APrintDrawsNoTilesOfThePreview)
{
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    w->PrintPanel().npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets"))->setValue(3);
    w->PrintPanel().btnApplyClick();
    TVLPPreview &preview = *w->PrintPanel().VLPreview;
    TVLPPageImage &page = *preview.OwnPageImage();
    preview.ZoomIn();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.TilesWaiting() == 0; }, 10000));
    QCoreApplication::processEvents();
    ASSERT_GT(page.TilesAsked(), 0); // the preview draws ahead when no print runs
    const std::pair<int, int> before{page.Replays(), page.TilesAsked()};

    QList<std::pair<int, int>> seen;
    const auto note = [&] { seen.append({page.Replays(), page.TilesAsked()}); };
    const QMetaObject::Connection connections[] = {
        QObject::connect(&preview, &TVLPPreview::OnNewPage, note),
        QObject::connect(&preview, &TVLPPreview::OnPrintProgress, note),
        QObject::connect(&preview, &TVLPPreview::AfterPrint, note)};
    ImagePrintDevice printer(20, QSizeF(210, 297));
    w->PrintPanel().SetPrintDevice(&printer);
    const bool printed = w->FilePrintCmdExecute();
    w->PrintPanel().SetPrintDevice(nullptr);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printer.pages().size(), 3u);
    ASSERT_GE(seen.size(), 4); // the sheets built and sent, the end
    for (qsizetype i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], before) << i;
}

// Ten sheets of a large photo into a file chosen with "Print to File": the
// progress window is up from the click with its bar at 0, the bar moves
// sheet by sheet, and an abort, at once or during the job, leaves the file
// the folder held before as it was, with nothing beside it.
TEST_F(PrintingTest, AbortedPrintToFileLeavesTheEarlierFileAndTheBarCountsFromZero)
{
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QPainter(&photo).fillRect(0, 0, 800, 600, Qt::yellow);
    ASSERT_TRUE(photo.save(env.path("photo.jpg"), "JPEG", 90));
    TVLDesignerModel &m = w->Designer().Model();
    auto *image = static_cast<TVLImage *>(m.AddObject(m.CreateObject(TObjectType::otImage)));
    image->SetPicture(Picture::load(env.path("photo.jpg")));
    image->SetObjectBounds(m.Sheet().LeftMM() + 5, m.Sheet().TopMM() + 5, 80, 60);

    pdfName = env.path("out/sheets.pdf");
    const QByteArray earlier = "%PDF-1.4 the sheets printed yesterday";
    ASSERT_TRUE(writeAll(pdfName, earlier));
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    w->PrintPanel().npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets"))->setValue(10);
    w->PrintPanel().btnApplyClick();

    enum class Abort { Never, AtOnce, AfterFirstSheet };
    for (const Abort abort : {Abort::AtOnce, Abort::AfterFirstSheet, Abort::Never}) {
        const int round = static_cast<int>(abort);
        prompts->clear();
        // The first moment anything else runs after the click: the window
        // is up, drawn, its bar at 0.
        QPointer<TfrmPrintProg> window;
        QList<int> bar;
        bool shownAtZero = false;
        QTimer::singleShot(0, w.get(), [&] {
            window = TfrmPrintProg::Current();
            if (!window)
                return;
            shownAtZero = window->isVisible() && window->pbProgress()->value() == 0;
            QObject::connect(window->pbProgress(), &QProgressBar::valueChanged,
                             [&](int value) { bar << value; });
            if (abort == Abort::AtOnce)
                window->btAbort()->click();
        });
        const QMetaObject::Connection sheets = QObject::connect(
            w->PrintPanel().VLPreview, &TVLPPreview::OnPrintProgress, w.get(), [&](int printed, int) {
                if (abort == Abort::AfterFirstSheet && printed == 1 && window)
                    window->btAbort()->click();
            });
        const bool printed = w->FilePrintCmdExecute();
        QObject::disconnect(sheets);

        EXPECT_TRUE(shownAtZero) << round;
        EXPECT_EQ(TfrmPrintProg::Current(), nullptr) << round;
        EXPECT_TRUE(prompts->calls().isEmpty()) << round << prompts->calls().value(0).text.toStdString();
        const QStringList inFolder =
            QDir(env.path("out")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(inFolder, QStringList{QStringLiteral("sheets.pdf")}) << round;
        if (abort != Abort::Never) {
            EXPECT_FALSE(printed) << round;
            EXPECT_EQ(readAll(pdfName), earlier) << round;
            EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2) << round;
            continue;
        }
        ASSERT_TRUE(printed);
        QList<int> counted;
        for (int sheet = 1; sheet <= 10; ++sheet)
            counted << sheet;
        EXPECT_EQ(bar, counted);
        const QString info = run(QStringLiteral("pdfinfo"), {pdfName});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n"))))
            << info.toStdString();
    }
}

} // namespace
