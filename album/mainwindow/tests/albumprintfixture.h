#pragma once

// The album window on its way to the print step, with photos on pages 1
// and 8 (label 2) and two printers whatever the machine has.
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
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
#include <QCheckBox>
#include <QFileSystemModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

class AlbumPrintTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumPrintTest() { startAtPhotoStep(); }
    // The program started again: a new window reading the stored settings.
    void restart()
    {
        forms.reset();
        startAtPhotoStep();
    }
    void startAtPhotoStep()
    {
        openWindow();
        toPhotoStep();
        // Two printers, whatever the machine has.
        for (TVLPPreview *preview : {w->PrintStep().vlPgPreview, w->PrintStep().vlCvPreview})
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
        closeWindow();
        SetPrinterSetupRunner(nullptr);
        SetCurrentPrinterName(QString());
    }
    QStringList popupNames() const
    {
        QStringList out;
        for (const QAction *item : w->PrintStep().ppPrinters->actions())
            out.append(item->text());
        return out;
    }
    // A JPEG: red on its left half, blue on its right.
    void photo(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        EXPECT_TRUE(image.save(photoDir() + u'/' + name, "JPEG", 95));
        showPhotos();
    }
    static void click(QWidget *widget)
    {
        // Check boxes and radio buttons take clicks on their box and caption
        // only, which sit at their left.
        const QPoint at = qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)
                              ? QPoint(widget->height() / 2, widget->height() / 2)
                              : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    // Photos on pages 1 and 8 (label 2) or on the pages given, then on to
    // the design step.
    void toDesignStep(std::initializer_list<int> pages = {1, 8})
    {
        photo(QStringLiteral("a.jpg"), 400, 300);
        for (int page : pages) {
            click(w->PhotoStep().imgPgAdd[static_cast<std::size_t>(page - 1)]);
            selectPhoto(QStringLiteral("a.jpg"));
            click(w->PhotoStep().btnSelectImageAdd2);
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

    ScriptedPrompterGuard prompts;
};
