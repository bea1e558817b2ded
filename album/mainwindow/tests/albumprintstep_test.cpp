// The print step as a user meets it through the real window: the save
// question asks only about work the user did (the turns, printing and a
// save there leave nothing to ask), the whole sheet fits the view, and
// each preview is built before it shows.
#include "album/smallwindows/smallwindows.h"
#include "albumprintfixture.h"
#include "platform/printing/printdevice.h"

#include <QScrollBar>
#include <QToolButton>

namespace {

const QString kQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");

class AlbumPrintStepTest : public AlbumPrintTest
{
protected:
    ~AlbumPrintStepTest() override
    {
        for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
            preview->SetPrintDevice(nullptr);
    }
    // A named album with photos on pages 1 and 8 (label 2, turned for
    // printing) on the design step.
    void namedAlbum(std::initializer_list<int> pages = {1, 8})
    {
        w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
        toDesignStep(pages);
        w->UpdateActions();
    }
    void tool(const char *name)
    {
        auto *b = w->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // The shown preview printed with the print button onto picture pages.
    int printShown()
    {
        TVLPPreview &preview = w->PrintStep().pnDrawBtn3->property("Tag").toInt() == 2
                                   ? *w->PrintStep().vlCvPreview
                                   : *w->PrintStep().vlPgPreview;
        ImagePrintDevice device(20, QSizeF(210, 297));
        preview.SetPrintDevice(&device);
        click(w->PrintStep().btnPrint);
        preview.SetPrintDevice(nullptr);
        return static_cast<int>(device.pages().size());
    }
    // One page with at least its label outlines: a cleared preview holds
    // one empty page.
    static bool built(TVLPPreview &preview)
    {
        return preview.GetPageCount() == 1 && !preview.GetPage(1)->Objects().empty();
    }
    bool modified() const
    {
        return w->DesignStep().vlPgDesigner->Model().Modified() ||
               w->DesignStep().vlCvDesigner->Model().Modified();
    }
    QStringList asked()
    {
        QStringList out;
        for (const auto &call : prompts->calls())
            out.append(call.text);
        return out;
    }
};

TEST_F(AlbumPrintStepTest, PrintingASavedAlbumLeavesNothingToAsk)
{
    namedAlbum();
    tool("tbSave");
    ASSERT_FALSE(modified());
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    // The turn of the middle column is the print's, not a change.
    EXPECT_FALSE(modified());
    EXPECT_FALSE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());

    w->ShowPrintSetupInfo = true;
    EXPECT_EQ(printShown(), 1);
    // The cover, slid into view, is built at once and prints too.
    click(w->PrintStep().pnDrawBtn3);
    EXPECT_TRUE(built(*w->PrintStep().vlCvPreview));
    EXPECT_EQ(printShown(), 1);
    EXPECT_FALSE(modified());

    EXPECT_TRUE(w->close());
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'|').toStdString();
}

TEST_F(AlbumPrintStepTest, ASaveInThePrintStepCountsAfterGoingBack)
{
    namedAlbum();
    tool("tbSave");
    // Page 1's photo deleted, then the print step: the change is still
    // unsaved there.
    w->DesignStep().vlPgDesigner->Model().SelectAll();
    tool("tbDelete");
    ASSERT_TRUE(modified());
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_TRUE(modified());
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(asked(), QStringList{kQuestion});
    prompts->clear();

    tool("tbSave");
    EXPECT_FALSE(modified());
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_FALSE(modified());
    EXPECT_FALSE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'|').toStdString();
}

TEST_F(AlbumPrintStepTest, FitShowsTheWholeSheetAndTheSlidPreviewKeepsOnlyItsHandle)
{
    w->resize(1022, 766);
    // The photo step's pages slid aside leave the cover slot clear of
    // their handle.
    click(w->PhotoStep().pnDrawBtn1);
    QApplication::processEvents();
    const QRect slot(w->PhotoStep().imgCvAdd1->mapTo(w->PhotoStep().pnDrawBack1, QPoint(0, 0)),
                     w->PhotoStep().imgCvAdd1->size());
    EXPECT_LE(slot.right(), w->PhotoStep().pnDrawBtn1->mapTo(w->PhotoStep().pnDrawBack1, QPoint(0, 0)).x())
        << slot.right();
    keepGrab(w->grab().toImage(), QStringLiteral("step2-cover"));
    click(w->PhotoStep().pnDrawBtn1);
    // Pages 1 and 12 lie in the sheet's outer columns.
    namedAlbum({1, 8, 12});
    // Come from the cover designer: the step shows the cover.
    click(w->DesignStep().pnDrawBtn2);
    ASSERT_EQ(w->DesignStep().pgDesigner->currentWidget(), w->DesignStep().tbCoverDesigner);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    QApplication::processEvents();
    // Slid aside whole: only the handle shows, at the left, and the cover
    // preview beside it is built.
    EXPECT_EQ(w->PrintStep().pnDrawBtn3->mapTo(w->PrintStep().pnCvPreview, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(w->PrintStep().pnPgPreview->size(), w->PrintStep().pnCvPreview->size());
    EXPECT_TRUE(built(*w->PrintStep().vlCvPreview));
    EXPECT_FALSE(w->PrintStep().vlCvPreview->horizontalScrollBar()->isVisible());
    keepGrab(w->grab().toImage(), QStringLiteral("step4-cover"));

    // The pages slid back: built then, and fit shows all four columns.
    click(w->PrintStep().pnDrawBtn3);
    EXPECT_TRUE(built(*w->PrintStep().vlPgPreview));
    click(w->PrintStep().btnZoomMinus);
    click(w->PrintStep().btnZoomToFit);
    QApplication::processEvents();
    EXPECT_EQ(w->PrintStep().vlPgPreview->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(w->PrintStep().vlPgPreview->verticalScrollBar()->maximum(), 0);
    const QImage shown = w->PrintStep().vlPgPreview->grab().toImage();
    keepGrab(shown, QStringLiteral("step4-fit"));
    // Photo colours in the left and in the right quarter of the view.
    const auto photoIn = [&](int from, int to) {
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = from; x < to; x += 2) {
                const QColor c = shown.pixelColor(x, y);
                if ((c.red() > 200 || c.blue() > 200) && c.green() < 80)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(photoIn(0, shown.width() / 4));
    EXPECT_TRUE(photoIn(shown.width() * 3 / 4, shown.width()));
}

} // namespace
