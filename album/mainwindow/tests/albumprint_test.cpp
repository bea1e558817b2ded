// The album's print step through the real window: the page and cover
// previews built on entering step 4, and the printer popup.
#include "albumprintfixture.h"
#include "designlib/designer/sheets/tests/marginentry.h"
#include "platform/core/settingsstore.h"

#include <random>

namespace {

TEST_F(AlbumPrintTest, ThePagePreviewIsOneA4LandscapeSheetWithThePageOffsets)
{
    toDesignStep();
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    m.Print.PrinterOffsetX = 5;
    m.Print.PrinterOffsetY = 3;
    w->DesignStep().vlCvDesigner->Model().Print.PrinterOffsetX = 7;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    TVLPPreview &preview = *w->PrintStep().vlPgPreview;
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(preview.Orientation(), TVLPOrientation::VLPLandscape);
    EXPECT_GT(preview.PaperWidth().Value(), preview.PaperHeight().Value());
    expectNoFurniture(preview);
    EXPECT_FALSE(preview.PrintOutline());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-pages")));
    EXPECT_FALSE(w->PrintStep().OptionsTouched());
    // The cover waits until it is printed or applied.
    EXPECT_TRUE(w->PrintStep().vlCvPreview->CurrentPage()->Objects().empty());

    // The same labels laid without offsets: every object moved by the
    // offsets, turned with the landscape sheet (the top offset runs along
    // the paper's width).
    TVLPPreview plain;
    plain.SetOrientation(TVLPOrientation::VLPLandscape);
    w->DesignStep().vlPgDesigner->PrintLabelsToPreview(plain.Document(), true, false, false);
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

// A photo of many pixels on the page sheet: the screen page keeps it at the
// size the preview shows (a page holding it whole would encode and decode
// all of it at every preparation and paint), and it still shows.
TEST_F(AlbumPrintTest, ALargePhotoEntersThePagePreviewAtItsShownSize)
{
    QImage grainy(3000, 2000, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < grainy.height(); ++y)
        for (int x = 0; x < grainy.width(); ++x) {
            const int grain = int(random() % 48);
            grainy.setPixel(x, y, qRgb(200 + grain, grain, grain));
        }
    const QString large = photoDir() + QStringLiteral("/large.jpg");
    ASSERT_TRUE(grainy.save(large, "JPEG", 95));
    w->PhotoStep().PutPhotoInSlot(1, large);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    TVLPPage &page = *w->PrintStep().vlPgPreview->CurrentPage();
    // Whole, the album's working copy of the photo takes some 300 KB there.
    EXPECT_LT(page.Metafile().picture().size(), 100'000);
    const QImage shown = w->PrintStep().vlPgPreview->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            red += qRed(shown.pixel(x, y)) > 180 && qGreen(shown.pixel(x, y)) < 80;
    EXPECT_GT(red, 100);
}

TEST_F(AlbumPrintTest, TheCoverPreviewIsLandscapeWithoutOffsets)
{
    toDesignStep();
    // The cover designer shown in step 3 makes step 4 open on the cover.
    click(w->DesignStep().pnDrawBtn2);
    ASSERT_EQ(w->DesignStep().pgDesigner->currentWidget(), w->DesignStep().tbCoverDesigner);
    w->DesignStep().vlCvDesigner->Model().Print.PrinterOffsetX = 7;
    w->DesignStep().vlCvDesigner->Model().Print.PrinterOffsetY = 4;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    TVLPPreview &preview = *w->PrintStep().vlCvPreview;
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.Orientation(), TVLPOrientation::VLPLandscape);
    expectNoFurniture(preview);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-cover")));
    TVLPPreview plain;
    plain.SetOrientation(TVLPOrientation::VLPLandscape);
    w->DesignStep().vlCvDesigner->PrintLabelsToPreview(plain.Document(), true, false, false);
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
    EXPECT_EQ(w->PrintStep().btnPrLst->text(), QStringLiteral("Photo Two      "));

    // The margin window's OK prepares the preview again.
    DialogKit::setModalRunner([](QDialog &dialog) {
        if (auto *margins = qobject_cast<TfrmSetMargin *>(&dialog)) {
            EXPECT_TRUE(margins->IsAlbum());
            margins->accept();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    click(w->PrintStep().btnTestPrint);
    EXPECT_EQ(popupNames(), both);
    EXPECT_EQ(w->PrintStep().PrinterMenuItems().size(), 2);
    EXPECT_EQ(w->PrintStep().PrinterMenuItems()[1]->property("Tag").toInt(), 1);

    // Going back empties it.
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(popupNames().isEmpty());
    EXPECT_TRUE(w->PrintStep().PrinterMenuItems().isEmpty());
}

TEST_F(AlbumPrintTest, APrinterChosenWhileTheCoverShowsIsTheOneBothPreviewsPrintOn)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    click(w->PrintStep().pnDrawBtn3);
    ASSERT_EQ(w->PrintStep().pnDrawBtn3->property("Tag").toInt(), 2);
    click(w->PrintStep().btnPrLst);
    ASSERT_TRUE(w->PrintStep().ppPrinters->isVisible());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-popup")));
    EXPECT_TRUE(keepGrab(w->PrintStep().ppPrinters->grab().toImage(), QStringLiteral("step4-popup-menu")));
    w->PrintStep().ppPrinters->actions().at(1)->trigger();
    w->PrintStep().ppPrinters->hide();
    EXPECT_EQ(w->PrintStep().btnPrLst->text(), QStringLiteral("Photo Two      "));
    EXPECT_EQ(w->PrintStep().vlPgPreview->PrinterName(), QStringLiteral("Photo Two"));
    EXPECT_EQ(w->PrintStep().vlCvPreview->PrinterName(), QStringLiteral("Photo Two"));

    // The printer setup's choice too, handed the current printer.
    QString offered;
    SetPrinterSetupRunner([&](QWidget *, QString &name, QString &) {
        offered = name;
        name = QStringLiteral("Laser One");
        return true;
    });
    SetCurrentPrinterName(QStringLiteral("Photo Two"));
    click(w->PrintStep().btnPrinterSet);
    EXPECT_EQ(offered, QStringLiteral("Photo Two"));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Laser One"));
    EXPECT_EQ(w->PrintStep().vlPgPreview->PrinterName(), QStringLiteral("Laser One"));
    EXPECT_EQ(w->PrintStep().vlCvPreview->PrinterName(), QStringLiteral("Laser One"));
}

TEST_F(AlbumPrintTest, AMachineWithoutPrintersStillPreviews)
{
    for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
        preview->SetPrinterEnumerator([](std::vector<TVLPPrinterInfo> &) {});
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_TRUE(popupNames().isEmpty());
    EXPECT_TRUE(w->PrintStep().btnPrLst->text().isEmpty());
    EXPECT_EQ(w->PrintStep().vlPgPreview->GetPageCount(), 1);
    EXPECT_FALSE(w->PrintStep().vlPgPreview->CurrentPage()->Objects().empty());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// The margin window's whole-millimetre fields of the album page, typed as
// the user types and left as the user leaves them: what the field shows is
// what is stored and what the page designer prints with (the left field
// holds the top offset, the top field the left offset negated).
TEST_F(AlbumPrintTest, MarginFieldsTakeTypedNumbersRoundedAndHeldToTheirRange)
{
    using MarginEntry::Leave;
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const struct
    {
        const char *typed;
        double taken;
        const char *shown;
    } cases[] = {{"0", 0, "0"}, {"-5", -5, "-5"}, {"2.5", 2, "2"}, {"12.5", 12, "12"}, {"99999", 200, "200"}};
    const TVLDesignerModel &page = w->DesignStep().vlPgDesigner->Model();
    for (const bool topField : {false, true})
        for (const Leave how : MarginEntry::kLeaves)
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.typed) + (topField ? " in seMargin12" : " in seMargin11") +
                             ", left by " + MarginEntry::name(how));
                QString shown;
                DialogKit::setModalRunner([&](QDialog &dialog) {
                    auto *margins = qobject_cast<TfrmSetMargin *>(&dialog);
                    if (!margins)
                        return int(QDialog::Rejected);
                    shown = MarginEntry::TypeAndOk(*margins, topField ? "seMargin12" : "seMargin11",
                                                   topField ? "seMargin11" : "seMargin12",
                                                   QString::fromLatin1(c.typed), how);
                    return margins->result();
                });
                click(w->PrintStep().btnTestPrint);
                EXPECT_EQ(shown, QLatin1String(c.shown));
                const auto store = SettingsStore::open(TfrmSetMargin::kAlbumKey, false);
                ASSERT_TRUE(store);
                if (topField) {
                    EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetX), 0.0 - c.taken);
                    EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("Printer1_LeftMargin")), 0.0 - c.taken);
                } else {
                    EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetY), c.taken);
                    EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("Printer1_TopMargin")), c.taken);
                }
            }
}

} // namespace
