/*
 * Checks the main window's menus with one shown TfrmPhotoEdit per test. It covers the image menu's
 * flip and turn items on a placed picture, the designer pop-up and paper-change command, and the
 * photo editor's camera table read from a JPEG's EXIF data. The fixture rejects every modal dialog
 * and cancels every file dialog while counting them, and finds menus and items by their exact
 * text. Tests clear the modified flag at their end so the window is destroyed with no unsaved
 * design.
 */
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "photosheet/photoedit/tests/exifjpeg.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The window is created after the runners are installed, so its start-up already meets the
// rejecting and cancelling runners.
class MenusTest : public ::testing::Test
{
protected:
    MenusTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool) {
            ++saveDialogs;
            return QString();
        });
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
    }
    ~MenusTest() override
    {
        // The window is destroyed before the runners are removed, so anything it does while going
        // away still meets them.
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    // Returns the menu-bar menu whose title matches exactly, or null when none does; item does the
    // same for one entry of a menu.
    QMenu *topMenu(const QString &title) const
    {
        for (QAction *top : w->menuBar()->actions())
            if (top->menu() && top->text() == title)
                return top->menu();
        return nullptr;
    }
    QAction *item(QMenu *menu, const QString &text) const
    {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
    int saveDialogs = 0;
};

TEST_F(MenusTest, ImageMenuFlipsAndTurnsTheSelectedPicture)
{
    QMenu *image = topMenu(QStringLiteral("이미지"));
    ASSERT_TRUE(image);
    const QStringList texts = {QStringLiteral("사진 편집"), QStringLiteral("수평 뒤집기"),
                               QStringLiteral("수직 뒤집기"), QStringLiteral("오른쪽으로 90도 회전"),
                               QStringLiteral("왼쪽으로 90도 회전")};
    // All five items exist but stay disabled while no picture is selected.
    for (const QString &text : texts) {
        ASSERT_TRUE(item(image, text)) << text.toStdString();
        EXPECT_FALSE(item(image, text)->isEnabled()) << text.toStdString();
    }

    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    TVLDesignerModel &m = w->Designer().Model();
    const QString file = env.path("photo.png");
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    // Red marks pixel (0,0) so each flip and turn can be traced by where that pixel ends up.
    pixels.setPixel(0, 0, qRgb(255, 0, 0)); // the red corner shows where the picture went
    ASSERT_TRUE(pixels.save(file));
    auto *photo = static_cast<TVLImage *>(m.AddObject(std::make_unique<TVLImage>(&m)));
    photo->SetBoundsRect(DeviceRect{10, 20, 70, 60});
    photo->SetPicture(Picture::load(file));
    m.SelectObject(photo);
    for (const QString &text : texts)
        EXPECT_TRUE(item(image, text)->isEnabled()) << text.toStdString();

    // Returns which corner holds the red pixel: 0 top-left, 1 top-right, 2 bottom-left, 3
    // bottom-right, -1 none. Traced: the horizontal flip moves it from 0 to 1 and the vertical
    // flip to 3. Turning right then left restores 40 by 20 with the pixel back at 3.
    const auto redCorner = [&] {
        const QImage now = photo->GetPicture().image();
        for (const QPoint corner : {QPoint(0, 0), QPoint(now.width() - 1, 0), QPoint(0, now.height() - 1),
                                    QPoint(now.width() - 1, now.height() - 1)})
            if (qRed(now.pixel(corner)) > 200 && qGreen(now.pixel(corner)) < 80)
                return corner == QPoint(0, 0) ? 0 : corner.y() == 0 ? 1 : corner.x() == 0 ? 2 : 3;
        return -1;
    };
    item(image, QStringLiteral("수평 뒤집기"))->trigger();
    EXPECT_EQ(redCorner(), 1);
    item(image, QStringLiteral("수직 뒤집기"))->trigger();
    EXPECT_EQ(redCorner(), 3);
    item(image, QStringLiteral("오른쪽으로 90도 회전"))->trigger();
    EXPECT_EQ(photo->GetPicture().size(), QSize(20, 40));
    item(image, QStringLiteral("왼쪽으로 90도 회전"))->trigger();
    EXPECT_EQ(photo->GetPicture().size(), QSize(40, 20));
    EXPECT_EQ(redCorner(), 3);
    m.SetModified(false);
}

// The pop-up carries save, save-as and close. The paper-change command is disabled until a paper
// is prepared; after it is triggered, the next double-click changes the modified design's paper
// without the save question.
TEST_F(MenusTest, DesignerPopupSavesAndClosesAndPaperChangeKeepsTheDesign)
{
    for (const char *name : {"FileSaveCmd", "FileSaveAsCmd", "FileCloseCmd"})
        EXPECT_TRUE(w->Menus().pmDesigner->actions().contains(w->Action(QLatin1String(name)))) << name;
    QMenu *print = topMenu(QStringLiteral("인쇄"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->actions().contains(w->Action(QStringLiteral("FilePrnMFB"))));

    QAction *change = w->Action(QStringLiteral("ChangeSheetCmd"));
    EXPECT_TRUE(topMenu(QStringLiteral("파일"))->actions().contains(change));
    EXPECT_FALSE(change->isEnabled());
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    ASSERT_TRUE(change->isEnabled());
    w->Designer().Model().SetModified(true);
    // Triggering moves the tool box to the paper-choice page with chkChangeSheet ticked, and that
    // tick is what makes the following double-click keep the design.
    change->trigger();
    EXPECT_EQ(w->pnTool->currentWidget(), w->PaperChoice().npgSelectSheet);
    EXPECT_TRUE(w->PaperChoice().chkChangeSheet->isChecked());
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
    EXPECT_TRUE(prompts->calls().isEmpty()); // kept, not closed
    EXPECT_EQ(w->Designer().Model().SheetInfo().LabelName, QStringLiteral("QX-4012"));

    // Save As from the pop-up asks where.
    w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
    // The file runner answers with an empty name, so save-as counts one dialog and saves nothing.
    EXPECT_EQ(saveDialogs, 1);
    w->Designer().Model().SetModified(false);
}

// Places a JPEG carrying make, model and exposure and reads the photo editor's camera table. It
// then clears the source file name and deletes the file; the same camera values must still show,
// taken from the picture's own bytes, and no file-name row may remain.
TEST_F(MenusTest, PhotoEditorShowsTheCameraInformationOfAPlacedPhoto)
{
    // A decodable JPEG with the camera's make, model and exposure.
    QImage pixels(32, 24, QImage::Format_RGB32);
    pixels.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pixels.save(&buffer, "JPEG"));
    using E = TiffBuilder::Entry;
    TiffBuilder t(true);
    // The third entry of the first directory points to the second directory; it starts as 0 and is
    // patched below once the second directory's offset is known.
    const quint32 ifd0 =
        t.addDirectory({E{0x010F, 2, 6, QByteArray("Canon\0", 6)}, E{0x0110, 2, 6, QByteArray("EOS 5\0", 6)},
                        E{0x8769, 4, 1, t.u32(0)}});
    // The second directory holds the exposure as the rational 1/60 that the table must show.
    const quint32 exif = t.addDirectory({E{0x829A, 5, 1, t.rational(1, 60)}});
    t.patch32(TiffBuilder::valueField(ifd0, 2), exif);
    const QString file = env.path("camera.jpg");
    writeAll(file, withExif(jpeg, t.bytes()));

    QStringList shownRows;
    // Only the editor dialog has the sgPhotoInform table. It is shown so its rows are filled as
    // the user sees them, each row is captured as name=value, and every dialog is then rejected.
    DialogKit::setModalRunner([&](QDialog &dialog) {
        // The editor's camera page, as the user sees it once it shows.
        if (auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("sgPhotoInform"))) {
            dialog.show();
            shownRows.clear();
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QTableWidgetItem *name = grid->item(row, 0);
                const QTableWidgetItem *value = grid->item(row, 1);
                if (name)
                    shownRows << name->text() + u'=' + (value ? value->text() : QString());
            }
            dialog.hide();
        }
        return int(QDialog::Rejected);
    });
    // True when any captured row contains the given text.
    const auto hasRow = [&](const QString &part) {
        return std::any_of(shownRows.begin(), shownRows.end(),
                           [&](const QString &r) { return r.contains(part); });
    };

    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    TVLDesignerModel &m = w->Designer().Model();
    TVLGraphic *placed = m.AddImage(file, 1, 10, 10, -1, -1);
    ASSERT_TRUE(placed);
    w->Action(QStringLiteral("ImageEditCmd"))->trigger();
    for (const char *part : {"파일명=camera.jpg", "Canon", "EOS 5", "1/60"})
        EXPECT_TRUE(hasRow(QString::fromUtf8(part))) << part << " in " << shownRows.join(u'|').toStdString();

    // From a design the file name is gone; the photo's own bytes still tell.
    static_cast<TVLImage *>(placed)->SetSourceFileName(QString());
    // With the name cleared and the file gone, the values can only come from the picture held in
    // the design.
    QFile::remove(file);
    shownRows.clear();
    w->Action(QStringLiteral("ImageEditCmd"))->trigger();
    for (const char *part : {"Canon", "EOS 5", "1/60"})
        EXPECT_TRUE(hasRow(QString::fromUtf8(part))) << part << " in " << shownRows.join(u'|').toStdString();
    EXPECT_FALSE(hasRow(QStringLiteral("camera.jpg")));
    m.SetModified(false);
}

} // namespace
