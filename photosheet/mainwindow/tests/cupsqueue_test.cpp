#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/printengine/preview.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/graphics/picture.h"
#include "platform/printing/printersetup.h"
#include "platform/printing/tests/cupsqueue.h"
#include "platform/printing/tests/realprintdialog.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"
#include "screengrab.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where pdftotext puts a word on the page, in points: its box's left and top.
QPointF wordAt(const QString &pdf, const QString &word)
{
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                     .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = box.match(boxes);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

// The colour space of each picture of a PDF job, as pdfimages -list gives
// it: a line per picture after the two of the heading, the space in the
// sixth column.
QStringList pictureColourSpaces(const QString &pdf)
{
    QStringList spaces;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2);
    for (const QString &line : lines)
        spaces << line.simplified().split(u' ').value(5);
    return spaces;
}

// Answers as the scripted prompter does, and grabs the preview the moment a
// box comes up: what the user sees behind it.
class GrabbingPrompter : public ScriptedPrompter
{
public:
    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override
    {
        if (preview)
            behindBox = onScreen(preview);
        return ScriptedPrompter::ask(owner, caption, text, icon, buttons);
    }
    QWidget *preview = nullptr;
    QImage behindBox;
};

// The window printing a saved design with one text label through Qt's print
// dialog, where the test picks the queue (or Print to File).
class CupsQueueTest : public ::testing::Test
{
protected:
    CupsQueueTest()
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
            if (auto *field = print->findChild<QLineEdit *>(QStringLiteral("filename")))
                shownFileField = field->text();
            if (pdfName.isEmpty()) {
                print->printer()->setOutputFormat(QPrinter::NativeFormat);
                print->printer()->setPrinterName(chosenQueue.isEmpty() ? queue.name() : chosenQueue);
            } else {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdfName);
            }
            return int(QDialog::Accepted);
        });
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool) {
            return env.path("design.dgi");
        });
    }
    ~CupsQueueTest() override
    {
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
        SetCurrentPrinterName(QString());
    }
    // A photo, red on its left half and blue on its right, beside the text.
    void addPhoto()
    {
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QPainter(&photo).fillRect(200, 0, 200, 300, Qt::blue);
        const QString file = env.path("photo.png");
        ASSERT_TRUE(photo.save(file));
        TVLDesignerModel &m = w->Designer().Model();
        auto *image = static_cast<TVLImage *>(m.AddObject(m.CreateObject(TObjectType::otImage)));
        image->SetPicture(Picture::load(file));
        const QRect sheet = w->Designer().PaintBox().ClientBounds();
        const int side = m.UnitsToPixels(30);
        image->SetBoundsRect(DeviceRect{sheet.left() + side / 3, sheet.top() + side, sheet.left() + side,
                                        sheet.top() + 2 * side});
        w->FileCommands().FileSaveCmdExecute();
    }
    void openDesign()
    {
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        w->Action(QStringLiteral("VLLabelCmd"))->trigger();
        auto *label = dynamic_cast<TVLLabel *>(w->Designer().Model().Objects().first());
        label->SetCaption(QStringLiteral("Summer picnic photos"));
        w->FileCommands().FileSaveAsCmdExecute();
    }
    // The preview first, then the job.
    void print()
    {
        w->PrintPanel().btnPrintSetClick();
        EXPECT_FALSE(w->FilePrintCmdExecute());
        EXPECT_TRUE(w->FilePrintCmdExecute());
        for (const ScriptedPrompter::Call &call : prompts->calls())
            ADD_FAILURE() << call.text.toStdString();
    }

    static void SetUpTestSuite() { shared = std::make_unique<CupsQueue>(QStringLiteral("velmora-test")); }
    static void TearDownTestSuite() { shared.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(queue.error().isEmpty()) << queue.error().toStdString();
        ASSERT_EQ(queue.reset(), QString());
    }

    static inline std::unique_ptr<CupsQueue> shared;
    CupsQueue &queue = *shared;
    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
    QString pdfName;
    QString chosenQueue;    // the queue the print dialog picks, none for the fixture's
    QString shownFileField; // the print dialog's file field as it opened
    bool marginTestPrinted = false;
    QString marginTarget; // what the margin window names as its target
};

// A job through a print queue reaches the printer as the page the preview
// shows: the design's text searchable and where Print to File puts it.
TEST_F(CupsQueueTest, JobThroughAQueueIsThePreviewsPage)
{
    openDesign();
    print();
    EXPECT_TRUE(w->PrintPanel().lblCurrPrint->text().contains(queue.name()))
        << w->PrintPanel().lblCurrPrint->text().toStdString();
    const QString job = queue.outputFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(job); }, 30000)) << queue.log().toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {job});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {job, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Summer picnic photos"))) << text.toStdString();

    // The same design printed to a file: the words at the same place (within
    // the rounding to each device's pixels).
    pdfName = env.path("labels.pdf");
    print();
    ASSERT_TRUE(QFile::exists(pdfName));
    const QPointF onQueue = wordAt(job, QStringLiteral("picnic"));
    const QPointF inFile = wordAt(pdfName, QStringLiteral("picnic"));
    ASSERT_GE(onQueue.x(), 0);
    EXPECT_NEAR(onQueue.x(), inFile.x(), 1.0);
    EXPECT_NEAR(onQueue.y(), inFile.y(), 1.0);
}

// A queue that refuses the job, or is gone by the time of printing, gets an
// error box naming it and saying why, as the print system tells it: that
// it takes no jobs, with the reason its administrator gave, or that it is
// not there; the preview stays for another choice.
TEST_F(CupsQueueTest, RefusedJobIsSaidAndThePreviewStays)
{
    const QString notAccepting = QStringLiteral("프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다.");
    const struct
    {
        QStringList refusal;
        QString reason;
    } cases[] = {
        {{QStringLiteral("cupsreject"), QStringLiteral("-r"), QStringLiteral("토너 교체 중"), queue.name()},
         notAccepting + QStringLiteral("\n인쇄 시스템이 알린 사유: 토너 교체 중")},
        {{QStringLiteral("cupsreject"), queue.name()}, notAccepting},
        {{QStringLiteral("lpadmin"), QStringLiteral("-x"), queue.name()},
         QStringLiteral("프린터가 시스템에 없습니다. 삭제되었거나 이름이 바뀌었습니다.")}};
    for (const auto &c : cases) {
        const std::string step = c.refusal.join(u' ').toStdString();
        ASSERT_EQ(queue.reset(), QString());
        openDesign();
        w->PrintPanel().btnPrintSetClick();
        EXPECT_FALSE(w->FilePrintCmdExecute());
        ASSERT_EQ(queue.admin(c.refusal), QString()) << step;
        prompts->clear();
        EXPECT_FALSE(w->FilePrintCmdExecute()) << step;
        ASSERT_EQ(prompts->calls().size(), 1) << step;
        EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
        const QString text = prompts->calls()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("인쇄하지 못했습니다.\n프린터: %1\n").arg(queue.name()) +
                                    c.reason))
            << step << "\n"
            << text.toStdString();
        EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
        EXPECT_FALSE(QFile::exists(queue.outputFile()));
    }
}

// Behind the error box of a refused job, and after it, the preview shows the
// page it showed before the print, not an empty one.
TEST_F(CupsQueueTest, RefusedJobLeavesThePageOnThePreview)
{
    openDesign();
    w->PrintPanel().btnPrintSetClick();
    EXPECT_FALSE(w->FilePrintCmdExecute());
    const int before = inkOf(onScreen(w->PrintPanel().VLPreview));
    ASSERT_GT(before, 100);
    ASSERT_EQ(queue.admin({QStringLiteral("cupsreject"), queue.name()}), QString());

    GrabbingPrompter grabbing;
    grabbing.preview = w->PrintPanel().VLPreview;
    Prompter::setCurrent(&grabbing);
    EXPECT_FALSE(w->FilePrintCmdExecute());
    Prompter::setCurrent(&prompts.prompter());
    ASSERT_EQ(grabbing.calls().size(), 1);
    EXPECT_EQ(grabbing.calls()[0].caption, QStringLiteral("오류"));
    // The page recorded for the printer may differ from the screen's by its
    // offsets; an empty page has no ink at all.
    EXPECT_GT(inkOf(grabbing.behindBox), before / 2);
    EXPECT_GT(inkOf(onScreen(w->PrintPanel().VLPreview)), before / 2);
}

// A queue whose driver declares colour gets the photos in colour, also when
// the system's default queue, where a printer starts, has no driver (grey).
TEST_F(CupsQueueTest, ColourQueueGetsColourPhotos)
{
    chosenQueue = QStringLiteral("velmora-colour");
    const QString plain = QStringLiteral("velmora-plain");
    ASSERT_EQ(queue.addQueue(chosenQueue, CupsQueue::Driver::Colour), QString());
    ASSERT_EQ(queue.addQueue(plain), QString());
    ASSERT_EQ(queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-d"), plain}), QString());
    openDesign();
    addPhoto();
    print();
    const QString job = queue.outputFile(chosenQueue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(job); }, 30000)) << queue.log().toStdString();
    const QStringList spaces = pictureColourSpaces(job);
    ASSERT_FALSE(spaces.isEmpty());
    for (const QString &space : spaces)
        EXPECT_EQ(space, QStringLiteral("rgb"));
    for (const QString &name : {chosenQueue, plain})
        queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-x"), name});
}

// A queue without a driver (a printer that takes PDF, a driverless set-up)
// says nothing about colour and gets the photos in colour; only a queue
// whose driver says black and white gets them grey.
TEST_F(CupsQueueTest, PhotosGoGreyOnlyToAQueueThatSaysItIsMonochrome)
{
    const struct
    {
        QString queue;
        CupsQueue::Driver driver;
        QString space;
    } cases[] = {{QStringLiteral("velmora-raw"), CupsQueue::Driver::None, QStringLiteral("rgb")},
                 {QStringLiteral("velmora-mono"), CupsQueue::Driver::Monochrome, QStringLiteral("gray")}};
    for (const auto &c : cases) {
        chosenQueue = c.queue;
        ASSERT_EQ(queue.addQueue(chosenQueue, c.driver), QString());
        openDesign();
        prompts->clear(); // the second round saves over the first's design
        addPhoto();
        print();
        const QString job = queue.outputFile(chosenQueue);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(job); }, 30000)) << queue.log().toStdString();
        const QStringList spaces = pictureColourSpaces(job);
        ASSERT_FALSE(spaces.isEmpty()) << c.queue.toStdString();
        for (const QString &space : spaces)
            EXPECT_EQ(space.toStdString(), c.space.toStdString()) << c.queue.toStdString();
        queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-x"), chosenQueue});
    }
}

// The test page goes to the queue chosen in the printer set-up, not to the
// system's default, from the print panel and from the margin window alike;
// a chosen queue that refuses it is said.
TEST_F(CupsQueueTest, TestPageGoesToTheChosenQueue)
{
    // Queues of this test alone, so that their finished jobs are its own.
    chosenQueue = QStringLiteral("velmora-chosen");
    const QString other = QStringLiteral("velmora-default");
    for (const QString &name : {chosenQueue, other})
        ASSERT_EQ(queue.addQueue(name), QString());
    ASSERT_EQ(queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-d"), other}), QString());
    openDesign();
    w->PrintPanel().btnPrintSetClick();
    ASSERT_TRUE(w->PrintPanel().lblCurrPrint->text().contains(chosenQueue));

    EXPECT_TRUE(w->PrintPanel().btnTestPrintClick());
    w->PrintPanel().btnSetMarginClick();
    EXPECT_TRUE(marginTestPrinted);
    EXPECT_EQ(marginTarget, QStringLiteral("인쇄 대상: 프린터 '%1'").arg(chosenQueue));
    const auto jobs = [&](const QString &name) { return queue.completedJobs(name).count(u'\n'); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobs(chosenQueue) == 2; }, 30000))
        << queue.completedJobs(chosenQueue).toStdString() << queue.log().toStdString();
    EXPECT_EQ(jobs(other), 0);

    ASSERT_EQ(queue.admin({QStringLiteral("cupsreject"), chosenQueue}), QString());
    prompts->clear();
    EXPECT_FALSE(w->PrintPanel().btnTestPrintClick());
    w->PrintPanel().btnSetMarginClick();
    EXPECT_FALSE(marginTestPrinted);
    ASSERT_EQ(prompts->calls().size(), 2);
    for (const ScriptedPrompter::Call &call : prompts->calls()) {
        EXPECT_EQ(call.caption, QStringLiteral("오류"));
        EXPECT_TRUE(call.text.contains(chosenQueue)) << call.text.toStdString();
        EXPECT_TRUE(call.text.contains(QStringLiteral("프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다.")))
            << call.text.toStdString();
    }
    for (const QString &name : {chosenQueue, other})
        queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-x"), name});
}

// Without a default queue the print panel names the queue a print goes to
// (the first), and the print goes there.
TEST_F(CupsQueueTest, WithoutADefaultThePanelNamesTheQueueUsed)
{
    openDesign();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PrintPanel().lblCurrPrint->text().isEmpty(); }, 5000));
    EXPECT_EQ(w->PrintPanel().lblCurrPrint->text(), queue.name());
    EXPECT_FALSE(w->FilePrintCmdExecute());
    EXPECT_TRUE(w->FilePrintCmdExecute());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(queue.outputFile()); }, 30000));
}

// A file printed to stays in the print dialog's file field after a queue was
// chosen, for the next switch to "Print to File".
TEST_F(CupsQueueTest, PrintDialogKeepsTheLastFileAfterAQueue)
{
    openDesign();
    pdfName = env.path("kept.pdf");
    w->PrintPanel().btnPrintSetClick();
    pdfName.clear();
    w->PrintPanel().btnPrintSetClick();
    EXPECT_TRUE(w->PrintPanel().PrintFileName().isEmpty());
    w->PrintPanel().btnPrintSetClick();
    EXPECT_EQ(shownFileField, env.path("kept.pdf"));
}

// Qt's own print dialog, with queues to offer: "Print to File" chosen
// there is what it opens on again, with the file, and its Print button
// keeps printing to the file (it used to open on a queue and go back to it).
TEST_F(CupsQueueTest, ThePrintDialogOpensOnTheChosenFileAndKeepsIt)
{
    openDesign();
    DialogKit::setModalRunner(nullptr);
    const QString chosen = env.path("chosen.pdf");
    {
        RealPrintDialog dialog(chosen);
        w->PrintPanel().btnPrintSetClick();
        ASSERT_TRUE(dialog.shown().opened);
        EXPECT_EQ(QPrinterInfo::availablePrinterNames().indexOf(dialog.shown().entryText),
                  dialog.shown().entry); // a queue at first
    }
    ASSERT_EQ(w->PrintPanel().PrintFileName(), chosen);
    for (int round = 0; round < 2; ++round) {
        RealPrintDialog dialog;
        w->PrintPanel().btnPrintSetClick();
        ASSERT_TRUE(dialog.shown().opened);
        EXPECT_EQ(dialog.shown().entry, dialog.shown().entries - 1) << round;
        EXPECT_FALSE(QPrinterInfo::availablePrinterNames().contains(dialog.shown().entryText)) << round;
        EXPECT_EQ(dialog.shown().file.toStdString(), chosen.toStdString()) << round;
        EXPECT_EQ(w->PrintPanel().PrintFileName().toStdString(), chosen.toStdString()) << round;
        EXPECT_EQ(w->PrintPanel().lblCurrPrint->text().toStdString(), "PDF: chosen.pdf") << round;
    }
    EXPECT_TRUE(prompts->calls().isEmpty());
}

} // namespace
