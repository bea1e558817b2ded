// The album's print step through the real window: the page and cover
// previews built on entering step 4.
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "albumenv.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/printers.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class AlbumPrintTest : public ::testing::Test
{
protected:
    AlbumPrintTest()
    {
        // The start window and the busy window's modal runs return at once.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        forms = std::make_unique<AlbumForms>(QStringList{QStringLiteral("/domj")});
        w = forms->main.get();
        w->show();
        QApplication::processEvents();
        QDir().mkpath(photoDir());
        auto *folder = new QStandardItem(QStringLiteral("photos"));
        folder->setData(photoDir(), QFileSystemModel::FilePathRole);
        folders.appendRow(folder);
        w->tvShell->setModel(&folders);
        w->tvShell->setCurrentIndex(folders.index(0, 0));
        w->lvThumbnails->setModel(&thumbs);
        w->pgMain->setCurrentWidget(w->tbStep2);
        w->UpdateStepButtons();
        w->MarkSlot(1);
        w->TemplateDir = env.path(QStringLiteral("frames/"));
        QDir().mkpath(w->TemplateDir);
        // Two printers, whatever the machine has.
        for (TVLPPreview *preview : {w->vlPgPreview, w->vlCvPreview})
            preview->SetPrinterEnumerator([](std::vector<TVLPPrinterInfo> &list) {
                for (const char *name : {"Laser One", "Photo Two"}) {
                    TVLPPrinterInfo info;
                    info.Name = QLatin1String(name);
                    list.push_back(info);
                }
            });
    }
    ~AlbumPrintTest() override
    {
        forms.reset();
        DialogKit::setModalRunner(nullptr);
        SetPrinterSetupRunner(nullptr);
        SetCurrentPrinterName(QString());
    }
    QStringList popupNames() const
    {
        QStringList out;
        for (const QAction *item : w->ppPrinters->actions())
            out.append(item->text());
        return out;
    }
    QString photoDir() const { return env.path(QStringLiteral("photos")); }
    // A JPEG: red on its left half, blue on its right.
    void photo(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        EXPECT_TRUE(image.save(photoDir() + u'/' + name, "JPEG", 95));
        thumbs.appendRow(new QStandardItem(name));
    }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Photos on pages 1 and 8 (label 2), then on to the design step.
    void toDesignStep()
    {
        photo(QStringLiteral("a.jpg"), 400, 300);
        const QList<QStandardItem *> found = thumbs.findItems(QStringLiteral("a.jpg"));
        for (int page : {1, 8}) {
            w->MarkSlot(page);
            w->lvThumbnails->selectionModel()->select(found.first()->index(),
                                                      QItemSelectionModel::ClearAndSelect);
            w->btnSelectImageAdd2->setEnabled(true);
            click(w->btnSelectImageAdd2);
        }
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    }
    // The corners of the page's objects, in recording order.
    static std::vector<std::pair<std::int32_t, std::int32_t>> corners(const TVLPPage &page)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (const auto &object : page.Objects())
            out.emplace_back(object->X1, object->Y1);
        return out;
    }
    static void expectNoFurniture(TVLPPreview &preview)
    {
        EXPECT_FALSE(preview.Header()->Visible());
        EXPECT_FALSE(preview.Footer()->Visible());
        EXPECT_FALSE(preview.Margins()->Visible());
    }

    AlbumTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<AlbumForms> forms;
    TfrmMain *w = nullptr;
    QStandardItemModel folders, thumbs;
};

TEST_F(AlbumPrintTest, ThePagePreviewIsOneA4LandscapeSheetWithThePageOffsets)
{
    toDesignStep();
    TVLDesignerModel &m = w->vlPgDesigner->Model();
    m.Print.PrinterOffsetX = 5;
    m.Print.PrinterOffsetY = 3;
    w->vlCvDesigner->Model().Print.PrinterOffsetX = 7;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    TVLPPreview &preview = *w->vlPgPreview;
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(preview.Orientation(), TVLPOrientation::VLPLandscape);
    EXPECT_GT(preview.PaperWidth().Value(), preview.PaperHeight().Value());
    expectNoFurniture(preview);
    EXPECT_FALSE(preview.PrintOutline());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-pages")));
    EXPECT_FALSE(w->PrintOptionsTouched);
    // The cover waits until it is printed or applied.
    EXPECT_TRUE(w->vlCvPreview->CurrentPage()->Objects().empty());

    // The same labels laid without offsets: every object moved by the
    // offsets, turned with the landscape sheet (the top offset runs along
    // the paper's width).
    TVLPPreview plain;
    plain.SetOrientation(TVLPOrientation::VLPLandscape);
    w->vlPgDesigner->PrintLabelsToPreview(plain, true, false, false);
    ASSERT_EQ(plain.GetPageCount(), 1);
    const auto shifted = corners(*preview.GetPage(1));
    const auto unshifted = corners(*plain.GetPage(1));
    ASSERT_EQ(shifted.size(), unshifted.size());
    ASSERT_FALSE(shifted.empty());
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        EXPECT_EQ(shifted[i].first - unshifted[i].first, 300) << i;
        EXPECT_EQ(shifted[i].second - unshifted[i].second, -500) << i;
    }
}

TEST_F(AlbumPrintTest, TheCoverPreviewIsLandscapeWithoutOffsets)
{
    toDesignStep();
    // The cover designer shown in step 3 makes step 4 open on the cover.
    click(w->pnDrawBtn2);
    ASSERT_EQ(w->pgDesigner->currentWidget(), w->tbCoverDesigner);
    w->vlCvDesigner->Model().Print.PrinterOffsetX = 7;
    w->vlCvDesigner->Model().Print.PrinterOffsetY = 4;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    TVLPPreview &preview = *w->vlCvPreview;
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.Orientation(), TVLPOrientation::VLPLandscape);
    expectNoFurniture(preview);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-cover")));
    TVLPPreview plain;
    plain.SetOrientation(TVLPOrientation::VLPLandscape);
    w->vlCvDesigner->PrintLabelsToPreview(plain, true, false, false);
    EXPECT_EQ(corners(*preview.GetPage(1)), corners(*plain.GetPage(1)));
    EXPECT_FALSE(corners(*plain.GetPage(1)).empty());
}

TEST_F(AlbumPrintTest, ThePopupListsEachPrinterOnceHoweverOftenThePreviewIsPrepared)
{
    SetCurrentPrinterName(QStringLiteral("photo two "));
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const QStringList both{QStringLiteral("Laser One"), QStringLiteral("Photo Two")};
    EXPECT_EQ(popupNames(), both);
    EXPECT_EQ(w->btnPrLst->text(), QStringLiteral("Photo Two      "));

    // The margin window's OK prepares the preview again.
    DialogKit::setModalRunner([](QDialog &dialog) {
        if (auto *margins = qobject_cast<TfrmSetMargin *>(&dialog)) {
            EXPECT_TRUE(margins->IsAlbum());
            margins->accept();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    click(w->btnTestPrint);
    EXPECT_EQ(popupNames(), both);
    EXPECT_EQ(w->PrinterMenuItems.size(), 2);
    EXPECT_EQ(w->PrinterMenuItems[1]->property("Tag").toInt(), 1);

    // Going back empties it.
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(popupNames().isEmpty());
    EXPECT_TRUE(w->PrinterMenuItems.isEmpty());
}

TEST_F(AlbumPrintTest, APrinterChosenWhileTheCoverShowsIsTheOneBothPreviewsPrintOn)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    click(w->pnDrawBtn3);
    ASSERT_EQ(w->pnDrawBtn3->property("Tag").toInt(), 2);
    click(w->btnPrLst);
    ASSERT_TRUE(w->ppPrinters->isVisible());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-popup")));
    EXPECT_TRUE(keepGrab(w->ppPrinters->grab().toImage(), QStringLiteral("step4-popup-menu")));
    w->ppPrinters->actions().at(1)->trigger();
    w->ppPrinters->hide();
    EXPECT_EQ(w->btnPrLst->text(), QStringLiteral("Photo Two      "));
    EXPECT_EQ(w->vlPgPreview->PrinterName(), QStringLiteral("Photo Two"));
    EXPECT_EQ(w->vlCvPreview->PrinterName(), QStringLiteral("Photo Two"));

    // The printer setup's choice too, handed the current printer.
    QString offered;
    SetPrinterSetupRunner([&](QWidget *, QString &name, QString &) {
        offered = name;
        name = QStringLiteral("Laser One");
        return true;
    });
    SetCurrentPrinterName(QStringLiteral("Photo Two"));
    click(w->btnPrinterSet);
    EXPECT_EQ(offered, QStringLiteral("Photo Two"));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Laser One"));
    EXPECT_EQ(w->vlPgPreview->PrinterName(), QStringLiteral("Laser One"));
    EXPECT_EQ(w->vlCvPreview->PrinterName(), QStringLiteral("Laser One"));
}

} // namespace
