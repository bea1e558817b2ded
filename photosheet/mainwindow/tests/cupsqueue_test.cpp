#include "cupsqueue.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/labelkinds.h"
#include "photoenv.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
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

// The window printing a saved design with one text label through Qt's print
// dialog, where the test picks the queue (or Print to File).
class CupsQueueTest : public ::testing::Test
{
protected:
    CupsQueueTest()
    {
        DialogKit::setModalRunner([this](QDialog &dialog) {
            auto *print = dynamic_cast<QPrintDialog *>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            if (pdfName.isEmpty()) {
                print->printer()->setOutputFormat(QPrinter::NativeFormat);
                print->printer()->setPrinterName(queue.name());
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
    }
    void openDesign()
    {
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
        w->ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        w->Action(QStringLiteral("VLLabelCmd"))->trigger();
        auto *label = dynamic_cast<TVLLabel *>(w->Designer()->Model().Objects().first());
        label->SetCaption(QStringLiteral("Summer picnic photos"));
        w->FileSaveAsCmdExecute();
    }
    // The preview first, then the job.
    void print()
    {
        w->btnPrintSetClick();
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
};

// A job through a print queue reaches the printer as the page the preview
// shows: the design's text searchable and where Print to File puts it.
TEST_F(CupsQueueTest, JobThroughAQueueIsThePreviewsPage)
{
    openDesign();
    print();
    EXPECT_TRUE(w->lblCurrPrint->text().contains(queue.name())) << w->lblCurrPrint->text().toStdString();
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
// error box naming it, and the preview stays for another choice.
TEST_F(CupsQueueTest, RefusedJobIsSaidAndThePreviewStays)
{
    const QStringList refusals[] = {{QStringLiteral("cupsreject"), queue.name()},
                                    {QStringLiteral("lpadmin"), QStringLiteral("-x"), queue.name()}};
    for (const QStringList &refusal : refusals) {
        ASSERT_EQ(queue.reset(), QString());
        openDesign();
        w->btnPrintSetClick();
        EXPECT_FALSE(w->FilePrintCmdExecute());
        ASSERT_EQ(queue.admin(refusal), QString()) << refusal.join(u' ').toStdString();
        prompts->clear();
        EXPECT_FALSE(w->FilePrintCmdExecute()) << refusal.first().toStdString();
        ASSERT_EQ(prompts->calls().size(), 1) << refusal.first().toStdString();
        EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
        EXPECT_TRUE(prompts->calls()[0].text.contains(queue.name()))
            << prompts->calls()[0].text.toStdString();
        EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
        EXPECT_FALSE(QFile::exists(queue.outputFile()));
    }
}

} // namespace
