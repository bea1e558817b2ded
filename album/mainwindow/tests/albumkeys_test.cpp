// The design's keys through the album window: Right, Delete and Ctrl+Z act on
// the page after the step button, clicks on the tool bars, a menu or the
// print step and back, as the keyboard sends them to whatever has the
// focus; the font box keeps the keys typed into it.
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/tests/designkeysprobe.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <functional>

namespace {

class AlbumKeysTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumKeysTest()
    {
        openWindow(QSize(1200, 820));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        toPhotoStep();
        onePhotoToDesignStep();
    }
    ~AlbumKeysTest() override { closeWindow(); }

    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    TVLImage *onlyPhoto()
    {
        for (TVLGraphic *object : page().Objects())
            if (auto *image = dynamic_cast<TVLImage *>(object); image && !image->ClipArt())
                return image;
        return nullptr;
    }
    void selectOnly(TVLGraphic *object)
    {
        page().ClearSelection();
        page().SelectObject(object);
    }
    void clickAt(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void clickButton(const char *name)
    {
        auto *b = w->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        clickAt(b, b->rect().center());
    }

    ScriptedPrompterGuard prompts;
};

TEST_F(AlbumKeysTest, PageKeysWorkAfterTheStepButtonTheToolBarsAMenuOrThePrintStep)
{
    const struct
    {
        const char *what;
        std::function<void()> click;
    } cases[] = {
        {"step button into the design", [] {}},
        {"design tool bar turn", [this] { clickButton("tb90CW"); }},
        {"main tool bar copy", [this] { clickButton("tbCopy"); }},
        {"menu closed with Esc",
         [this] {
             QMenuBar *bar = w->menuBar();
             clickAt(bar, bar->actionGeometry(bar->actions().at(1)).center());
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             QApplication::processEvents();
         }},
        {"print step and back",
         [this] {
             click(w->btnNext);
             ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
             click(w->btnPrev);
             ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(onlyPhoto(), nullptr);
        selectOnly(onlyPhoto());
        c.click();
        // The desktop gives the window back its activation once a menu or
        // a progress window closes.
        activateAgain(*w);
        // The print step leaves the page with nothing selected.
        selectOnly(onlyPhoto());
        const std::string focus = focusName();
        EXPECT_EQ(pressDesignKeys(*w, page()), (DesignKeysOutcome{true, true, true})) << "keys to " << focus;
    }
}

TEST_F(AlbumKeysTest, TheFontBoxKeepsTheKeysTypedIntoIt)
{
    auto *text = static_cast<TVLLabel *>(page().AddObject(std::make_unique<TVLLabel>(&page())));
    text->SetCaption(QStringLiteral("봄 소풍"));
    text->SetBoundsRect({40, 40, 160, 80});
    selectOnly(text);
    QFontComboBox *font = w->DesignStep().CBFontName;
    ASSERT_TRUE(font->isEnabled());
    clickAt(font->lineEdit(), QPoint(4, font->lineEdit()->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), font);
    EXPECT_EQ(pressDesignKeys(*w, page()), DesignKeysOutcome{});
    EXPECT_EQ(QApplication::focusWidget(), font);
}

} // namespace
