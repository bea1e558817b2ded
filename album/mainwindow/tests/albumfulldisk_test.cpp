// The print step on a full disk, through the real window: every box opens
// with no busy or progress window over it, and after a failed print and a
// way back that could not put every page back, the page cells show each
// page as it is.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/smallwindows/smallwindows.h"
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

// What was over the program's windows the moment a box opened.
struct BoxSeen
{
    QString text;
    QStringList covering; // the busy and progress windows shown then
};

QStringList coveringWindows()
{
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && (qobject_cast<TfrmPreviewSet *>(top) || qobject_cast<TfrmPrintProg *>(top)))
            out << top->windowTitle();
    return out;
}

// Answers as the scripted prompter does and notes, for each box, what
// covered it; installed over the fixture's prompter while it lives.
class BoxWatch : public ScriptedPrompter
{
public:
    BoxWatch() : m_before(Prompter::current()) { Prompter::setCurrent(this); }
    ~BoxWatch() override { Prompter::setCurrent(&m_before); }
    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override
    {
        seen.append({text, coveringWindows()});
        if (atBox)
            atBox();
        return ScriptedPrompter::ask(owner, caption, text, icon, buttons);
    }

    QList<BoxSeen> seen;
    std::function<void()> atBox;

private:
    Prompter &m_before;
};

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

class AlbumFullDiskTest : public AlbumPrintTest
{
protected:
    // A photo with its left half red, its right half blue and a black mark
    // in the top quarter of the left half; grain makes its file large.
    static QImage markedPhoto(int width, int height, int grain)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                QColor c = x < width / 2 ? (y < height / 4 ? Qt::black : Qt::red) : Qt::blue;
                const int g = grain ? static_cast<int>(random.bounded(grain)) : 0;
                c.setRgb(std::clamp(c.red() + g, 0, 255), std::clamp(c.green() + g, 0, 255),
                         std::clamp(c.blue() + g, 0, 255));
                image.setPixel(x, y, c.rgb());
            }
        return image;
    }
    // Pages 1 to 11 filled as the photo step leaves them, page 8 (label 2)
    // with a large photo, then the design step through the step button.
    void elevenPages()
    {
        IniFile ini(w->AlbumDir + kWorkingIniName);
        for (int page = 1; page <= 11; ++page) {
            const QImage image = page == 8 ? markedPhoto(800, 600, 40) : markedPhoto(400, 300, 0);
            const QString chosen = env.path(QStringLiteral("photo%1.jpg").arg(page));
            ASSERT_TRUE(image.save(chosen, "JPEG", 95));
            ASSERT_TRUE(image.save(w->TempDir + QStringLiteral("%1.jpg").arg(page), "JPEG", 95));
            ASSERT_TRUE(ini.writeString(QStringLiteral("Page"), QString::number(page), chosen));
        }
        w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
        w->pgMain->setCurrentWidget(w->tbStep2);
        w->UpdateStepButtons();
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        QApplication::processEvents();
    }
    // "Print to File" chosen in the printer set-up.
    void printToFile()
    {
        const QString file = env.path(QStringLiteral("out/album.pdf"));
        QDir().mkpath(QFileInfo(file).path());
        SetPrinterSetupRunner([file](QWidget *, QString &name, QString &chosen) {
            name.clear();
            chosen = file;
            return true;
        });
        click(w->PrintStep().btnPrinterSet);
        w->ShowPrintSetupInfo = true;
    }
    std::vector<QImage> cells() const
    {
        std::vector<QImage> out;
        for (TVLPvLabel *cell : w->DesignStep().VLPvLbl)
            out.push_back(cell->grab().toImage().convertToFormat(QImage::Format_RGB32));
        return out;
    }
    qint64 labelFileSize(int label) const
    {
        return QFileInfo(w->DesignStep().vlPgDesigner->Model().LabelFileName(label)).size();
    }
};

bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 70 && std::abs(qGreen(pixel) - colour.green()) < 70 &&
           std::abs(qBlue(pixel) - colour.blue()) < 70;
}

QRect areaOf(const QImage &image, QColor colour)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y), colour))
                area |= QRect(x, y, 1, 1);
    return area;
}

// How the photo stands in a cell: upright (red left of blue), half turned
// (blue left of red), or sideways (one above the other).
enum class Stand { Upright, HalfTurned, Sideways, Missing };

void PrintTo(Stand stand, std::ostream *out)
{
    static const char *const names[] = {"upright", "half turned", "sideways", "missing"};
    *out << names[static_cast<int>(stand)];
}

Stand standIn(const QImage &cell)
{
    const QRect red = areaOf(cell, Qt::red), blue = areaOf(cell, Qt::blue);
    if (red.isEmpty() || blue.isEmpty())
        return Stand::Missing;
    const QPoint d = blue.center() - red.center();
    if (std::abs(d.y()) > std::abs(d.x()) || (red | blue).height() > (red | blue).width())
        return Stand::Sideways;
    return d.x() > 0 ? Stand::Upright : Stand::HalfTurned;
}

// Each way a full disk meets the print step, with the boxes it brings: on
// entering (the temp design, the label switches of the turns, the photo
// editor, the preview), in a print to file (the job) and on the way back
// (the labels that stay turned).  No box opens under the busy window or the
// progress window; the busy window comes back after each box while its work
// goes on, and the way back's box comes once it is gone.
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
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        expectUncovered(seen(), "entering");
        // Shown, then hidden for each box and shown again; gone at the end.
        EXPECT_EQ(entering.events.toStdString(),
                  "S" + QStringLiteral("HS").repeated(seen().size()).toStdString() + "H");
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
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
            const FullDisk full(labelFileSize(2) / 2);
            click(w->btnPrev);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectUncovered(seen(), "the way back");
        ASSERT_EQ(seen().size(), 1);
        EXPECT_TRUE(seen()[0].text.contains(QStringLiteral("레이블 2을(를)")))
            << seen()[0].text.toStdString();
        EXPECT_EQ(back.events.toStdString(), "SH");
        if (realBox)
            keepGrab(real->lastBox, QStringLiteral("fulldisk-way-back-box"));
        watch.reset();
        real.reset();
    }
}

// A print to file that fails on a full disk, then the way back on it, where
// page 8's large label cannot be written back upright: the print step never
// gives the cells its turned, landscape pages, and while the way back's box
// is up and after it every filled cell shows its page as opening the page
// shows it, none sideways; the pages put back are as before the trip.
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

    watch.seen.clear();
    atBox.clear();
    {
        const FullDisk disk(limit);
        click(w->btnPrev);
    }
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    ASSERT_EQ(watch.seen.size(), 1);
    ASSERT_EQ(atBox.size(), 12u);
    const std::vector<QImage> after = cells();
    keepGrab(windowAtBox, QStringLiteral("fulldisk-cells-at-box"));
    keepGrab(w->grab().toImage(), QStringLiteral("fulldisk-cells-after"));

    for (int page = 1; page <= 11; ++page) {
        SCOPED_TRACE(page);
        const std::size_t cell = static_cast<std::size_t>(page - 1);
        // Page 8's label stays turned, as the box says; the rest are back.
        const Stand stand = page == 8 ? Stand::HalfTurned : Stand::Upright;
        EXPECT_EQ(standIn(atBox[cell]), stand);
        EXPECT_TRUE(atBox[cell] == after[cell]);
        EXPECT_EQ(standIn(after[cell]), stand);
        if (page != 8)
            EXPECT_TRUE(after[cell] == before[cell]);
        // Opening the page draws it as the cell showed it.
        click(w->DesignStep().shpLbl[cell]);
        ASSERT_EQ(w->DesignStep().vlPgDesigner->Model().CurrentLabel, kPageLabels[cell]);
        QApplication::processEvents();
        EXPECT_TRUE(cells()[cell] == after[cell]);
    }
    EXPECT_TRUE(cells()[11] == before[11]);
}

// Entering the print step where the labels cannot be written: the designer
// stays on the label it could not leave, and the middle column's half turn
// must not land there.  It did: each turn put its page's turned frame in
// place of that label's clip art, and the way back saved the label so.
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
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_FALSE(watch.seen.isEmpty());
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(clipArt(onSurface) == before);
}

} // namespace
