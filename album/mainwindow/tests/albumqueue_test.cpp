// The album printed through a print queue of a scheduler the test starts:
// its own binary, so that no other test has talked to a scheduler before.
#include "album/smallwindows/smallwindows.h"
#include "albumprintfixture.h"
#include "platform/printing/tests/cupsqueue.h"
#include "platform/printing/tests/realprintdialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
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
                print->printer()->setPrinterName(chosen);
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

    // The album pages printed through the printer set-up's queue; the colour
    // space of each picture of the job that queue took.
    QStringList printedColourSpaces()
    {
        toDesignStep();
        click(w->btnNext);
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        w->ShowPrintSetupInfo = true;
        click(w->PrintStep().btnPrinterSet);
        EXPECT_EQ(w->PrintStep().btnPrLst->text().trimmed(), chosen);
        click(w->PrintStep().btnPrint);
        EXPECT_TRUE(prompts->calls().isEmpty()) << prompts->calls().value(0).text.toStdString();

        const QString job = queue.outputFile(chosen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(job); }, 30000)) << queue.log().toStdString();
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), job});
        list.waitForFinished(30000);
        // A line per picture after the two of the heading, its colour space
        // in the sixth column.
        QStringList spaces;
        const QStringList lines =
            QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        for (const QString &line : lines)
            spaces << line.simplified().split(u' ').value(5);
        return spaces;
    }

    static inline const QString kColour = QStringLiteral("velmora-colour");
    static inline std::unique_ptr<CupsQueue> shared;
    CupsQueue &queue = *shared;
    QString chosen = kColour; // the queue the printer set-up picks
};

// A queue whose driver declares colour gets the album's photos in colour.
TEST_F(AlbumQueueTest, ColourQueueGetsThePhotosInColour)
{
    const QStringList spaces = printedColourSpaces();
    ASSERT_FALSE(spaces.isEmpty());
    for (const QString &space : spaces)
        EXPECT_EQ(space, QStringLiteral("rgb"));
}

// A queue without a driver says nothing about colour and gets the photos in
// colour; one whose driver says black and white gets them grey.
TEST_F(AlbumQueueTest, PhotosGoGreyOnlyToAQueueThatSaysItIsMonochrome)
{
    const QString mono = QStringLiteral("velmora-mono");
    ASSERT_EQ(queue.addQueue(mono, CupsQueue::Driver::Monochrome), QString());
    const struct
    {
        QString queue;
        QString space;
    } cases[] = {{queue.name(), QStringLiteral("rgb")}, {mono, QStringLiteral("gray")}};
    for (const auto &c : cases) {
        restart();
        chosen = c.queue;
        for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
            preview->SetPrinterEnumerator(nullptr);
        ASSERT_EQ(queue.reset(), QString());
        const QStringList spaces = printedColourSpaces();
        ASSERT_FALSE(spaces.isEmpty()) << c.queue.toStdString();
        for (const QString &space : spaces)
            EXPECT_EQ(space.toStdString(), c.space.toStdString()) << c.queue.toStdString();
    }
}

// Qt's own print dialog from "프린터 설정", with queues to offer: "Print to
// File" chosen there is what it opens on again, with the file, and its
// Print button keeps the album going to the file (it used to open on a
// queue and go back to it without a word).
TEST_F(AlbumQueueTest, ThePrinterSetupOpensOnTheChosenFileAndKeepsIt)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    DialogKit::setModalRunner(nullptr);
    const QString chosen = env.path(QStringLiteral("album.pdf"));
    {
        RealPrintDialog dialog(chosen);
        click(w->PrintStep().btnPrinterSet);
        ASSERT_TRUE(dialog.shown().opened);
    }
    ASSERT_EQ(w->PrintStep().PrintFileName().toStdString(), chosen.toStdString());
    for (int round = 0; round < 2; ++round) {
        RealPrintDialog dialog;
        click(w->PrintStep().btnPrinterSet);
        ASSERT_TRUE(dialog.shown().opened);
        EXPECT_EQ(dialog.shown().entry, dialog.shown().entries - 1) << round;
        EXPECT_FALSE(QPrinterInfo::availablePrinterNames().contains(dialog.shown().entryText)) << round;
        EXPECT_EQ(dialog.shown().file.toStdString(), chosen.toStdString()) << round;
        EXPECT_EQ(w->PrintStep().PrintFileName().toStdString(), chosen.toStdString()) << round;
        EXPECT_TRUE(w->PrintStep().btnPrLst->text().startsWith(QStringLiteral("PDF: album.pdf"))) << round;
    }
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// A queue that takes no jobs, from the print button and from the margin
// window's test page: the box names the queue and says that it takes no
// jobs, with the reason the print system gives; nothing reaches the queue.
TEST_F(AlbumQueueTest, AQueueThatTakesNoJobsIsSaidWithItsReason)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    w->ShowPrintSetupInfo = true;
    click(w->PrintStep().btnPrinterSet);
    ASSERT_EQ(w->PrintStep().btnPrLst->text().trimmed(), chosen);
    ASSERT_EQ(queue.admin(
                  {QStringLiteral("cupsreject"), QStringLiteral("-r"), QStringLiteral("용지 걸림"), chosen}),
              QString());
    bool testPrinted = true;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        if (auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog))
            testPrinted = margins->btTestPrintClick();
        return int(QDialog::Rejected);
    });
    prompts->clear();
    click(w->PrintStep().btnPrint);
    click(w->PrintStep().btnTestPrint);
    EXPECT_FALSE(testPrinted);
    const QString why = QStringLiteral("\n프린터: %1\n프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다.\n"
                                       "인쇄 시스템이 알린 사유: 용지 걸림")
                            .arg(chosen);
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_EQ(prompts->calls()[0].text.toStdString(),
              (QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.") + why).toStdString());
    EXPECT_EQ(prompts->calls()[1].text.toStdString(),
              (QStringLiteral("테스트 문서를 인쇄하지 못했습니다.") + why).toStdString());
    for (const ScriptedPrompter::Call &call : prompts->calls())
        EXPECT_EQ(call.caption, QStringLiteral("오류"));
    EXPECT_FALSE(QFile::exists(queue.outputFile(chosen)));
}

} // namespace
