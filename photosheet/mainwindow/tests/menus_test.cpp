#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photoenv.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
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
    for (const QString &text : texts) {
        ASSERT_TRUE(item(image, text)) << text.toStdString();
        EXPECT_FALSE(item(image, text)->isEnabled()) << text.toStdString();
    }

    w->ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    TVLDesignerModel &m = w->Designer()->Model();
    const QString file = env.path("photo.png");
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    pixels.setPixel(0, 0, qRgb(255, 0, 0)); // the red corner shows where the picture went
    ASSERT_TRUE(pixels.save(file));
    auto *photo = static_cast<TVLImage *>(m.AddObject(std::make_unique<TVLImage>(&m)));
    photo->SetBoundsRect(DeviceRect{10, 20, 70, 60});
    photo->SetPicture(Picture::load(file));
    m.SelectObject(photo);
    for (const QString &text : texts)
        EXPECT_TRUE(item(image, text)->isEnabled()) << text.toStdString();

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

TEST_F(MenusTest, DesignerPopupSavesAndClosesAndPaperChangeKeepsTheDesign)
{
    for (const char *name : {"FileSaveCmd", "FileSaveAsCmd", "FileCloseCmd"})
        EXPECT_TRUE(w->pmDesigner->actions().contains(w->Action(QLatin1String(name)))) << name;
    QMenu *print = topMenu(QStringLiteral("인쇄"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->actions().contains(w->Action(QStringLiteral("FilePrnMFB"))));

    QAction *change = w->Action(QStringLiteral("ChangeSheetCmd"));
    EXPECT_TRUE(topMenu(QStringLiteral("파일"))->actions().contains(change));
    EXPECT_FALSE(change->isEnabled());
    w->ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    ASSERT_TRUE(change->isEnabled());
    w->Designer()->Model().SetModified(true);
    change->trigger();
    EXPECT_EQ(w->pnTool->currentWidget(), w->npgSelectSheet);
    EXPECT_TRUE(w->chkChangeSheet->isChecked());
    w->ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
    EXPECT_TRUE(prompts->calls().isEmpty()); // kept, not closed
    EXPECT_EQ(w->Designer()->Model().SheetInfo().LabelName, QStringLiteral("QX-4012"));

    // Save As from the pop-up asks where.
    w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
    EXPECT_EQ(saveDialogs, 1);
    w->Designer()->Model().SetModified(false);
}

} // namespace
