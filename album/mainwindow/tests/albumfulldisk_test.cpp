// The print step on a full disk, through the real window: every box opens
// with no busy or progress window over it, and after a failed print and a
// way back that could not put every page back, the page cells show each
// page as it is.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/smallwindows/smallwindows.h"
#include "albumfulldiskfixture.h"
#include "albumprintfixture.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/objects/image.h"
#include "platform/core/inifile.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/testmain/fulldisk.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <optional>

namespace {

// The real message box: each one that comes up is noted with what covered
// it and closed with its button.
class RealBoxes
{
public:
    RealBoxes() : m_before(Prompter::current())
    {
        Prompter::setCurrent(nullptr);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append({box->text(), coveringWindows()});
            lastBox = box->grab().toImage();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }
    ~RealBoxes() { Prompter::setCurrent(&m_before); }

    QList<BoxSeen> seen;
    QImage lastBox;

private:
    Prompter &m_before;
    QTimer m_timer;
};

// The busy window's shows and hides, and the boxes between them: "S", "H",
// "B".
class BusyShows : public QObject
{
public:
    BusyShows() { qApp->installEventFilter(this); }
    ~BusyShows() override { qApp->removeEventFilter(this); }
    QString events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->objectName() == QStringLiteral("frmPreviewSet") && watched->isWidgetType()) {
            if (event->type() == QEvent::Show)
                events += u'S';
            else if (event->type() == QEvent::Hide)
                events += u'H';
        }
        return false;
    }
};

// Each way a full disk meets the print step, with the boxes it brings: on
// entering (the pages that cannot be turned, in one box) and in a print to
// file (the job); the way back, the working folder tidied meanwhile, brings
// every page back upright and needs no box.  No box opens under the busy
// window or the progress window: the step changes say theirs once the busy
// window is gone.
TEST_F(AlbumFullDiskTest, EveryBoxOpensWithNoBusyOrProgressWindowOverIt)
{
    elevenPages();
    const auto expectUncovered = [](const QList<BoxSeen> &seen, const char *way) {
        EXPECT_FALSE(seen.isEmpty()) << way;
        for (const BoxSeen &box : seen)
            EXPECT_TRUE(box.covering.isEmpty())
                << way << ": " << box.covering.join(u'|').toStdString() << " over " << box.text.toStdString();
    };
    for (const bool realBox : {false, true}) {
        SCOPED_TRACE(realBox ? "the real message box" : "the scripted prompter");
        std::optional<BoxWatch> watch;
        std::optional<RealBoxes> real;
        const auto seen = [&]() -> QList<BoxSeen> & { return realBox ? real->seen : watch->seen; };
        const auto watching = [&] {
            watch.reset();
            real.reset();
            if (realBox)
                real.emplace();
            else
                watch.emplace();
        };

        watching();
        BusyShows entering;
        {
            const FullDisk disk(2000);
            click(w->btnNext);
        }
        // The pages cannot be turned: the design step stays, and what went
        // wrong is said in one box once the busy window is gone.
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectUncovered(seen(), "entering");
        EXPECT_EQ(seen().size(), 1);
        EXPECT_EQ(entering.events.toStdString(), "SH");
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

        printToFile();
        watching();
        std::optional<FullDisk> disk;
        const QMetaObject::Connection fill = QObject::connect(
            w->PrintStep().vlPgPreview, &TVLPPreview::BeforePrint, w, [&] { disk.emplace(2000); });
        click(w->PrintStep().btnPrint);
        QObject::disconnect(fill);
        disk.reset();
        expectUncovered(seen(), "printing");
        w->PrintStep().ppPrinters->actions().at(0)->trigger();

        watching();
        BusyShows back;
        {
            // The working folder's files tidied away by the user, and the
            // disk without room for page 8's label (label 2).
            QDir temp(w->TempDir);
            for (const QString &name : temp.entryList({QStringLiteral("*.$$$")}, QDir::Files | QDir::Hidden))
                ASSERT_TRUE(temp.remove(name)) << name.toStdString();
            const FullDisk full(labelFileSize(2) / 2);
            click(w->btnPrev);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_TRUE(seen().isEmpty());
        EXPECT_EQ(back.events.toStdString(), "SH");
        EXPECT_EQ(standIn(cells()[7]), Stand::Upright);
        watch.reset();
        real.reset();
    }
}

// A print to file that fails on a full disk, then the way back on it with
// the working folder's files tidied away: the print step never gives the
// cells its turned, landscape pages, and after the way back, which needs no
// box, every filled cell shows its page upright as before the trip and as
// opening the page shows it.
TEST_F(AlbumFullDiskTest, AfterAFailedPrintAndWayBackEveryCellShowsItsPage)
{
    elevenPages();
    const std::vector<QImage> before = cells();
    keepGrab(w->grab().toImage(), QStringLiteral("fulldisk-cells-before"));
    for (int page = 1; page <= 11; ++page)
        ASSERT_EQ(standIn(before[static_cast<std::size_t>(page - 1)]), Stand::Upright) << page;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    // Page 8's label alone is too large for the disk; the other turned
    // labels and the page on show still fit.
    const qint64 limit = labelFileSize(2) / 2;
    for (int label : {1, 5, 8, 11})
        ASSERT_LT(labelFileSize(label) * 2, limit) << label;

    BoxWatch watch;
    std::vector<QImage> atBox;
    QImage windowAtBox;
    watch.atBox = [&] {
        atBox = cells();
        windowAtBox = w->grab().toImage();
    };
    printToFile();
    {
        const FullDisk disk(limit);
        click(w->PrintStep().btnPrint);
    }
    ASSERT_EQ(watch.seen.size(), 1);
    EXPECT_TRUE(watch.seen[0].text.startsWith(QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.")))
        << watch.seen[0].text.toStdString();
    // The print step's turned, landscape pages are the print's: the cells,
    // out of sight, still hold the pages as designed.
    ASSERT_EQ(atBox.size(), 12u);
    for (std::size_t cell = 0; cell < 12; ++cell)
        EXPECT_TRUE(atBox[cell] == before[cell]) << "page " << cell + 1;

    keepGrab(windowAtBox, QStringLiteral("fulldisk-cells-at-box"));
    watch.seen.clear();
    {
        QDir temp(w->TempDir);
        for (const QString &name : temp.entryList({QStringLiteral("*.$$$")}, QDir::Files | QDir::Hidden))
            ASSERT_TRUE(temp.remove(name)) << name.toStdString();
        const FullDisk disk(limit);
        click(w->btnPrev);
    }
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(watch.seen.isEmpty());
    const std::vector<QImage> after = cells();
    keepGrab(w->grab().toImage(), QStringLiteral("fulldisk-cells-after"));

    for (int page = 1; page <= 11; ++page) {
        SCOPED_TRACE(page);
        const std::size_t cell = static_cast<std::size_t>(page - 1);
        EXPECT_EQ(standIn(after[cell]), Stand::Upright);
        EXPECT_TRUE(after[cell] == before[cell]);
        // Opening the page draws it as the cell showed it.
        click(w->DesignStep().shpLbl[cell]);
        ASSERT_EQ(w->DesignStep().vlPgDesigner->Model().CurrentLabel, kPageLabels[cell]);
        QApplication::processEvents();
        EXPECT_TRUE(cells()[cell] == after[cell]);
    }
    EXPECT_TRUE(cells()[11] == before[11]);
}

// Entering the print step where the labels cannot be written: the label
// shown stays, and the middle column's half turn must not land there.  It
// did: each turn put its page's turned frame in place of that label's clip
// art, and the way back saved the label so.
TEST_F(AlbumFullDiskTest, EnteringThePrintStepOnAFullDiskTurnsNoOtherPage)
{
    elevenPages();
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    const int onSurface = m.CurrentLabel;
    // Not one of the labels the print step turns.
    for (int turned : {2, 5, 8, 11})
        ASSERT_NE(onSurface, turned);
    // Every page framed with the pair whose turned file prints; the label on
    // the surface has a clip art of its own.
    writeAll(w->TemplateDir + QStringLiteral("rose.wmf"), samplemetafiles::redSquareWmf(80));
    writeAll(w->TemplateDir + QStringLiteral("rose_.wmf"), samplemetafiles::redSquareWmf(70));
    ASSERT_TRUE(WriteFrameEntries(w->AlbumDir, QStringList(12, QStringLiteral("rose_.wmf"))));
    const QString clip = env.path(QStringLiteral("clip.wmf"));
    writeAll(clip, samplemetafiles::redSquareWmf(90));
    ASSERT_NE(m.AddObjectFromFile(TObjectType::otClipArt, clip, DeviceRect{0, 0, 40, 30}), nullptr);
    const auto clipArt = [&m](int label) {
        EXPECT_TRUE(m.SaveCurrentLabel());
        QList<QByteArray> out;
        for (const auto &object : m.LoadLabelObjectList(label, false))
            if (const auto *image = dynamic_cast<const TVLImage *>(object.get()); image && image->ClipArt())
                out.append(image->GetPicture().bytes());
        return out;
    };
    const QList<QByteArray> before = clipArt(onSurface);
    ASSERT_EQ(before.size(), 1);

    BoxWatch watch;
    {
        const FullDisk disk(2000);
        click(w->btnNext);
    }
    // Not entered, in one box; the label shown keeps its clip art.
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(watch.seen.size(), 1);
    EXPECT_EQ(m.CurrentLabel, onSurface);
    EXPECT_TRUE(clipArt(onSurface) == before);
}

} // namespace
