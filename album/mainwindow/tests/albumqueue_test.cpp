// The album printed through a print queue of a scheduler the test starts:
// its own binary, so that no other test has talked to a scheduler before.
#include "album/smallwindows/smallwindows.h"
#include "albumprintfixture.h"
#include "platform/printing/tests/cupsqueue.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace {

class AlbumQueueTest : public AlbumPrintTest
{
protected:
    AlbumQueueTest()
    {
        // The scheduler's queues, not the fixture's two names.
        for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
            preview->SetPrinterEnumerator(nullptr);
        DialogKit::setModalRunner([this](QDialog &dialog) {
            if (auto *print = dynamic_cast<QPrintDialog *>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::NativeFormat);
                print->printer()->setPrinterName(kColour);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    static void SetUpTestSuite() { shared = std::make_unique<CupsQueue>(QStringLiteral("velmora-raw")); }
    static void TearDownTestSuite() { shared.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(queue.error().isEmpty()) << queue.error().toStdString();
        ASSERT_EQ(queue.addQueue(kColour, CupsQueue::Driver::Colour), QString());
        // The default queue, where a printer starts, has no driver (grey).
        ASSERT_EQ(queue.admin({QStringLiteral("lpadmin"), QStringLiteral("-d"), queue.name()}), QString());
    }

    static inline const QString kColour = QStringLiteral("velmora-colour");
    static inline std::unique_ptr<CupsQueue> shared;
    CupsQueue &queue = *shared;
};

// A queue whose driver declares colour gets the album's photos in colour.
TEST_F(AlbumQueueTest, ColourQueueGetsThePhotosInColour)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    w->ShowPrintSetupInfo = true;
    click(w->PrintStep().btnPrinterSet);
    EXPECT_EQ(w->PrintStep().btnPrLst->text().trimmed(), kColour);
    click(w->PrintStep().btnPrint);
    EXPECT_TRUE(prompts->calls().isEmpty()) << prompts->calls().value(0).text.toStdString();

    const QString job = queue.outputFile(kColour);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(job); }, 30000)) << queue.log().toStdString();
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), job});
    list.waitForFinished(30000);
    // A line per picture after the two of the heading, its colour space in
    // the sixth column.
    const QStringList lines =
        QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines)
        EXPECT_EQ(line.simplified().split(u' ').value(5), QStringLiteral("rgb")) << line.toStdString();
}

} // namespace
