// The design's keys through the window: Right, Delete and Ctrl+Z act on the
// design after clicks on the pane, the tool bar, a menu or the preview, as
// the keyboard sends them to whatever has the focus; text fields keep theirs.
#include "designlib/designer/surface/tests/designkeysprobe.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/picturefiledialog.h"
#include "shownwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>

namespace {

class WindowKeysTest : public ShownWindowTest
{
protected:
    WindowKeysTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Accepted); });
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        startFocus = QApplication::focusWidget();
        preparePaper(QStringLiteral("QX-4071"));
    }
    // A photo put in with the tool bar's picture command.
    void insertPhoto()
    {
        QImage pixels(40, 20, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        const QString file = env.path("photo.jpg");
        ASSERT_TRUE(writeAll(file, samplepictures::encoded(pixels, "jpeg")));
        ScriptedPictureFileDialog files;
        files.enqueue(file);
        click("tbImage");
        ASSERT_EQ(m().ObjectCount(), 1);
    }
    void selectOnly(TVLGraphic *object)
    {
        m().ClearSelection();
        m().SelectObject(object);
    }
    void clickAt(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // A menu of the menu bar opened with the mouse and closed with Esc.
    void menuClosedWithEscape()
    {
        QMenuBar *bar = w->menuBar();
        clickAt(bar, bar->actionGeometry(bar->actions().at(1)).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    QWidget *startFocus = nullptr;
};

TEST_F(WindowKeysTest, DesignKeysWorkAfterClicksOnThePaneTheToolBarAMenuOrThePreview)
{
    // From the start, not the first button of the tool bar.
    EXPECT_EQ(startFocus, &w->Designer());
    insertPhoto();
    auto *shape = static_cast<TVLRect *>(m().AddObject(std::make_unique<TVLRect>(&m())));
    shape->SetBoundsRect({200, 40, 260, 80});
    const struct
    {
        const char *what;
        bool photo; // else the shape is selected
        std::function<void()> click;
    } cases[] = {
        {"nothing else", true, [] {}},
        {"pane turn button", true, [this] { click("btn90"); }},
        {"pane order button", false, [this] { click("tbBringToFront"); }},
        {"tool bar button", true, [this] { click("btnCopy"); }},
        {"pane colour choice", false,
         [this] {
             QRadioButton *fill = w->EditPanel().radFill;
             reveal(fill);
             ASSERT_TRUE(fill->isEnabled());
             clickAt(fill, QPoint(6, fill->height() / 2));
             ASSERT_TRUE(fill->isChecked());
         }},
        {"menu closed with Esc", true, [this] { menuClosedWithEscape(); }},
        {"preview and back", false,
         [this] {
             clickAt(w->tbEditImage, w->tbEditImage->tabRect(1).center());
             ASSERT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
             clickAt(w->tbEditImage, w->tbEditImage->tabRect(0).center());
             ASSERT_EQ(w->pgDsp->currentWidget(), w->tbDsp1);
         }},
    };
    // The photo or the shape, wherever undo put them back in the list.
    const auto object = [this](bool photo) -> TVLGraphic * {
        for (TVLGraphic *o : m().Objects())
            if ((dynamic_cast<TVLImage *>(o) != nullptr) == photo)
                return o;
        return nullptr;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        selectOnly(object(c.photo));
        c.click();
        // The desktop gives the window back its activation once a menu or
        // a progress window closes.
        activateAgain(*w);
        selectOnly(object(c.photo));
        const std::string focus = focusName();
        EXPECT_EQ(pressDesignKeys(*w, m()), (DesignKeysOutcome{true, true, true})) << "keys to " << focus;
        ASSERT_EQ(m().ObjectCount(), 2);
    }
}

// The size box of the pane takes the keys typed into it; the paper list
// keeps its arrows, and lets Delete and Ctrl+Z by to the design.
TEST_F(WindowKeysTest, FieldsBesideTheDesignKeepTheKeysTheyUse)
{
    auto *text = static_cast<TVLLabel *>(m().AddObject(std::make_unique<TVLLabel>(&m())));
    text->SetCaption(QStringLiteral("봄"));
    text->SetBoundsRect({40, 40, 140, 80});
    selectOnly(text);
    QComboBox *size = w->EditPanel().CBFontSize;
    reveal(size);
    ASSERT_TRUE(size->isEnabled());
    clickAt(size->lineEdit(), QPoint(4, size->lineEdit()->height() / 2));
    EXPECT_EQ(pressDesignKeys(*w, m()), DesignKeysOutcome{});
    EXPECT_EQ(QApplication::focusWidget(), size);

    selectOnly(text);
    QListWidget *papers = w->PaperChoice().pnPPZ;
    reveal(papers);
    clickAt(papers->viewport(), papers->visualItemRect(papers->currentItem()).center());
    EXPECT_EQ(pressDesignKeys(*w, m()), (DesignKeysOutcome{false, true, true}));
    EXPECT_EQ(QApplication::focusWidget(), papers);
}

} // namespace
