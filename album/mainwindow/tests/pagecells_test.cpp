// The design step's twelve page cells, looked at through the album window.
#include "album/albumfile/albumfolders.h"
#include "album/mainwindow/albumforms.h"
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/tests/albumenv.h"
#include "albumwindowfixture.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/inifile.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PageCellsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    PageCellsTest() { openWindow(); }
    ~PageCellsTest() override { closeWindow(); }
    void tool(const char *name)
    {
        auto *button = w->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // Photos chosen in the photo step for these pages, then on to the
    // design step with the step button.
    void designStepWith(const std::vector<std::pair<int, QColor>> &photos)
    {
        IniFile ini(w->AlbumDir + kWorkingIniName);
        for (const auto &[page, color] : photos) {
            QImage image(400, 300, QImage::Format_RGB32);
            image.fill(color);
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

    ScriptedPrompterGuard prompts;
};

// Where a photo of this colour shows in a cell: the box of its pixels.
QRect photoIn(const QImage &cell, const QColor &color)
{
    QRect box;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QColor c = cell.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST_F(PageCellsTest, EachCellShowsItsPageScaledToTheCellWhenTheSheetsAreSetAgain)
{
    const std::vector<std::pair<int, QColor>> photos = {
        {1, QColor(255, 140, 0)}, {2, Qt::green}, {5, Qt::blue}};
    designStepWith(photos);
    // Each way of setting the sheets again, after entering the step.
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"entered", [] {}},
        {"frame picker opened", [&] { tool("tbPictureFrame"); }},
        {"frame picker closed", [&] { tool("tbPictureFrame"); }},
        {"window larger", [&] { w->resize(w->width() + 200, w->height() + 240); }},
        {"zoomed in", [&] { tool("tbZin"); }},
    };
    for (const auto &[name, setAgain] : ways) {
        SCOPED_TRACE(name);
        setAgain();
        QApplication::processEvents();
        for (int page = 1; page <= 12; ++page) {
            SCOPED_TRACE(page);
            TVLPvLabel *cell = w->DesignStep().VLPvLbl[static_cast<std::size_t>(page - 1)];
            const QImage shown = cell->grab().toImage();
            // The frame around a cell marks the page being edited; no cell
            // marks a label of its own in red.
            EXPECT_TRUE(photoIn(shown, Qt::red).isEmpty()) << "a red mark in the cell";
            // The cell draws the 60 mm thumbnail paper whole; its label,
            // the 60 mm page, takes the paper less 9 mm all round.
            const double side = std::min(cell->width() - 3, cell->height() - 3) * 42.0 / 60.0;
            const auto photo =
                std::find_if(photos.begin(), photos.end(), [page](const auto &p) { return p.first == page; });
            for (const auto &[other, color] : photos) {
                const QRect box = photoIn(shown, color);
                if (photo == photos.end() || other != page) {
                    EXPECT_TRUE(box.isEmpty()) << "another page's photo in the cell";
                    continue;
                }
                // 60 by 45 mm on the page, centred: the label's width and
                // three quarters of its height, around the cell's middle
                // (the label's outline covers a pixel or two of each edge).
                EXPECT_NEAR(box.width(), side, 4.0);
                EXPECT_NEAR(box.height(), side * 0.75, 4.0);
                EXPECT_NEAR(box.center().x(), cell->width() / 2.0, 3.0);
                EXPECT_NEAR(box.center().y(), cell->height() / 2.0, 3.0);
            }
        }
        EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-cells-") + QLatin1String(name)));
    }
}

} // namespace
