// The print step's half turn of the middle column where the album's folder
// has no room, through the real window: entering and leaving the step leave
// every page as it was, whichever page was open; the page list marks the
// page shown, and one click says at most one box, naming the labels it
// could not write.
#include "albumfulldiskfixture.h"
#include "designlib/objects/image.h"
#include "designlib/objects/wordart.h"
#include "platform/testmain/fulldisk.h"

#include <QCryptographicHash>
#include <QListWidget>
#include <map>

namespace {

// An object as a line: its kind, its place in millimetres and, for a
// picture, whether it is a frame and a digest of its picture's bytes.
QByteArray describe(const TVLGraphic &object)
{
    QByteArray line = QByteArray::number(static_cast<int>(object.ObjectType()));
    for (const Extended v :
         {object.ObjectLeftMM(), object.ObjectTopMM(), object.ObjectWidthMM(), object.ObjectHeightMM()})
        line += ' ' + QByteArray::number(static_cast<double>(v), 'f', 3);
    if (const auto *image = dynamic_cast<const TVLImage *>(&object))
        line += (image->ClipArt() ? " frame " : " photo ") +
                QCryptographicHash::hash(image->GetPicture().bytes(), QCryptographicHash::Sha1).toHex();
    return line + '\n';
}

// A page as the user would find it: each label's file on disk, what the
// designer reads for it (the label shown: what its surface holds), the
// cells and the surface as pictures, the label shown and the red cells.
struct Pages
{
    std::map<int, QByteArray> files, labels;
    std::vector<QImage> cells;
    QImage surface;
    int shown = 0;
    QList<int> red;
};

class AlbumTurnsFullDiskTest : public AlbumFullDiskTest
{
protected:
    TVLDesignerModel &pages() const { return w->DesignStep().vlPgDesigner->Model(); }

    // Twelve pages (page large with a large photo), each framed with the
    // template folder's first frame through the frame picker.
    void twelveFramedPages(int large)
    {
        fillPages(12, large);
        for (int page = 1; page <= 12; ++page) {
            openPage(page);
            w->Action(QStringLiteral("VLFrameCmd"))->trigger();
            QListWidget *list = w->DesignStep().lstSelectFrame;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            pages().ClearSelection();
        }
        openPage(1);
        QApplication::processEvents();
    }
    void openPage(int page)
    {
        click(w->DesignStep().shpLbl[static_cast<std::size_t>(page - 1)]);
        QApplication::processEvents();
    }
    Pages now()
    {
        QApplication::processEvents();
        Pages out;
        TVLDesignerModel &m = pages();
        for (int label = 1; label <= 12; ++label) {
            out.files[label] = readAll(m.LabelFileName(label));
            QByteArray &text = out.labels[label];
            if (label == m.CurrentLabel) {
                for (const TVLGraphic *object : m.Objects())
                    text += describe(*object);
            } else {
                for (const auto &object : m.LoadLabelObjectList(label, false))
                    text += describe(*object);
            }
        }
        out.cells = cells();
        out.surface = w->DesignStep().vlPgDesigner->grab().toImage();
        out.shown = m.CurrentLabel;
        for (int page = 1; page <= 12; ++page)
            if (w->DesignStep().shpLbl[static_cast<std::size_t>(page - 1)]->PenColor() == clRed)
                out.red << page;
        return out;
    }
    // Every label's file and objects and every cell as before; the label
    // shown as said, with its page's cell marked, and drawn as before when
    // it is the one shown before.
    static void expectSame(const Pages &before, const Pages &after, int shownLabel)
    {
        for (int label = 1; label <= 12; ++label) {
            SCOPED_TRACE(label);
            EXPECT_TRUE(after.files.at(label) == before.files.at(label));
            EXPECT_EQ(after.labels.at(label).toStdString(), before.labels.at(label).toStdString());
        }
        for (std::size_t cell = 0; cell < 12; ++cell)
            EXPECT_TRUE(after.cells[cell] == before.cells[cell]) << "page " << cell + 1;
        EXPECT_EQ(after.shown, shownLabel);
        EXPECT_EQ(after.red, QList<int>{PageOfLabel(after.shown)});
        if (after.shown == before.shown)
            EXPECT_TRUE(after.surface == before.surface);
    }
    static QStringList texts(const BoxWatch &watch)
    {
        QStringList out;
        for (const BoxSeen &box : watch.seen)
            out << box.text;
        return out;
    }
};

// The pages open for each try: 1 (left column), 5 and 6 (turned, on labels
// 11 and 8) and 12 (right column).
constexpr int kOpenPages[] = {1, 5, 6, 12};

// The album's folder full when 다음 is clicked: the step is not entered,
// the pages, frames and photos stay as they were, the page open stays open
// and marked, and one box names the label that could not be written.
// A second try once there is room goes and comes back as ever.
TEST_F(AlbumTurnsFullDiskTest, EnteringOnAFullDiskLeavesEveryPageAsItWas)
{
    twelveFramedPages(8);
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const int label = kPageLabels[static_cast<std::size_t>(page - 1)];
        ASSERT_EQ(pages().CurrentLabel, label);
        const Pages before = now();
        keepGrab(w->grab().toImage(), QStringLiteral("turns-enter-before-%1").arg(page));
        QStringList entering, leaving;
        {
            const FullDisk disk(0);
            BoxWatch watch;
            click(w->btnNext);
            entering = texts(watch);
            if (w->pgMain->currentWidget() == w->tbStep4) {
                watch.seen.clear();
                click(w->btnPrev);
                leaving = texts(watch);
            }
        }
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        keepGrab(w->grab().toImage(), QStringLiteral("turns-enter-after-%1").arg(page));
        expectSame(before, now(), label);
        EXPECT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
        EXPECT_TRUE(entering.value(0).contains(QStringLiteral("레이블 %1").arg(label)))
            << entering.value(0).toStdString();
        EXPECT_TRUE(leaving.isEmpty()) << leaving.join(u'|').toStdString();

        // With room again the trip turns and puts back every page.
        BoxWatch quiet;
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        click(w->btnPrev);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_TRUE(quiet.seen.isEmpty()) << texts(quiet).join(u'|').toStdString();
        // The way back shows page 1.
        expectSame(before, now(), 1);
    }
}

// The folder full on the way back: every label the print step turned is put
// back as it was before the print step, with no box, and page 1 is shown
// and marked.
TEST_F(AlbumTurnsFullDiskTest, LeavingOnAFullDiskPutsBackEveryPage)
{
    twelveFramedPages(8);
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const Pages before = now();
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        QStringList leaving;
        {
            const FullDisk disk(0);
            BoxWatch watch;
            click(w->btnPrev);
            leaving = texts(watch);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        EXPECT_TRUE(leaving.isEmpty()) << leaving.join(u'|').toStdString();
        // Page 1 is shown on the way back, as after every trip.
        const Pages after = now();
        expectSame(before, after, 1);
    }
}

// The folder fills on the way in: the labels turned and written before the
// large page 6 (label 8) could not be are put back, and so is the surface;
// the box names label 8 alone (with page 6 open, as the page shown that
// could not be stored first).
TEST_F(AlbumTurnsFullDiskTest, EnteringOnADiskThatFillsHalfWayPutsBackWhatWasTurned)
{
    twelveFramedPages(6);
    const qint64 limit = labelFileSize(8) / 2;
    for (int label : {1, 2, 5, 11})
        ASSERT_LT(labelFileSize(label) * 2, limit) << label;
    for (const int page : kOpenPages) {
        SCOPED_TRACE(page);
        openPage(page);
        const int label = kPageLabels[static_cast<std::size_t>(page - 1)];
        const Pages before = now();
        QStringList entering;
        {
            const FullDisk disk(limit);
            BoxWatch watch;
            click(w->btnNext);
            entering = texts(watch);
        }
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        expectSame(before, now(), label);
        EXPECT_EQ(entering.size(), 1) << entering.join(u'|').toStdString();
        EXPECT_TRUE(entering.value(0).contains(QStringLiteral("레이블 8")))
            << entering.value(0).toStdString();
    }
}

// Texts the file's code page cannot hold are kept whole beside a label's
// file; they go aside with the upright file of a turned label and come
// back with it, so a trip to the print step leaves the word art whole.
TEST_F(AlbumTurnsFullDiskTest, TextsKeptWholeComeBackWithTheUprightLabel)
{
    fillPages(12, 0);
    openPage(8); // label 2, turned for printing
    ASSERT_EQ(pages().CurrentLabel, 2);
    auto art = std::make_unique<TVLWordArt>(&pages());
    art->SetCaption(QStringLiteral("여름 Sea 😀"));
    pages()
        .AddObject(std::move(art))
        ->SetObjectBounds(pages().Sheet().LeftMM() + 5, pages().Sheet().TopMM() + 5, 40, 20);
    openPage(1);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    openPage(8);
    QStringList captions;
    for (const TVLGraphic *object : pages().Objects())
        if (const auto *wordArt = dynamic_cast<const TVLWordArt *>(object))
            captions << wordArt->Caption();
    EXPECT_EQ(captions, QStringList{QStringLiteral("여름 Sea 😀")});
}

} // namespace
