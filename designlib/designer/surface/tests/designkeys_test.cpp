// The design's keys in a window with other controls beside the designer (the
// programs' own windows: the main window tests of both programs).
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designkeys.h"
#include "designlib/designer/surface/tests/designkeysprobe.h"
#include "designlib/objects/shapes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct KeysWindow
{
    explicit KeysWindow(const std::function<QWidget *()> &makeControl)
    {
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("편집"));
        menu->addAction(QStringLiteral("복사"));
        auto *central = new QWidget;
        auto *lay = new QHBoxLayout(central);
        control = makeControl();
        lay->addWidget(control);
        designer = new TVLDesigner(central);
        lay->addWidget(designer, 1);
        window.setCentralWidget(central);
        window.resize(800, 400);
        new DesignKeys(window, {designer});
        TVLDesignerModel &m = designer->Model();
        m.SetScreenDpi(96);
        m.SetMaxUndoLevel(10);
        m.Sheet().SetVisible(true);
        m.Sheet().SetWidth(100);
        m.Sheet().SetHeight(70);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        auto *r = static_cast<TVLRect *>(m.AddObject(std::make_unique<TVLRect>(&m)));
        r->SetBoundsRect({40, 40, 100, 80});
        m.SelectObject(r);
    }
    // A click on the control where a user clicks it.
    void clickControl()
    {
        auto *combo = qobject_cast<QComboBox *>(control);
        QWidget *target = combo && combo->isEditable() ? combo->lineEdit() : control;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
            target = spin->findChild<QLineEdit *>();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        // A combo box's list opened by the click closes on the choice.
        if (combo && !combo->isEditable()) {
            combo->hidePopup();
            activateAgain(window);
        }
        QApplication::processEvents();
    }

    QMainWindow window;
    QWidget *control = nullptr;
    TVLDesigner *designer = nullptr;
};

template <typename T> QWidget *make()
{
    return new T;
}

QWidget *comboBox(bool editable)
{
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
    combo->setEditable(editable);
    return combo;
}

QWidget *list()
{
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("가"), QStringLiteral("나")});
    return list;
}

} // namespace

// A control the user clicked keeps the keys it uses, a text control every
// key; the keys it leaves reach the design.
TEST(DesignKeys, ClickedControlsKeepTheKeysTheyUseAndTheDesignGetsTheRest)
{
    const DesignKeysOutcome design{true, true, true}, none{};
    const struct
    {
        const char *what;
        std::function<QWidget *()> make;
        DesignKeysOutcome expected;
    } cases[] = {
        {"push button", [] { return new QPushButton(QStringLiteral("사진추가")); }, design},
        {"radio button", [] { return new QRadioButton(QStringLiteral("채우기")); }, design},
        {"check box", [] { return new QCheckBox(QStringLiteral("가로")); }, design},
        {"line", make<QLineEdit>, none},
        {"number box", make<QSpinBox>, none},
        {"text box", make<QPlainTextEdit>, none},
        {"editable combo box", [] { return comboBox(true); }, none},
        // Lists and combo boxes keep their arrows, even at their ends, and
        // not the editing letters.
        {"combo box", [] { return comboBox(false); }, {false, true, true}},
        {"list", list, {false, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeysWindow w(c.make);
        w.designer->setFocus();
        w.clickControl();
        EXPECT_EQ(pressDesignKeys(w.window, w.designer->Model()), c.expected);
    }
}

// A menu of the menu bar closed with Esc hands the keys back, and with no
// control holding the keyboard the window passes the design's keys on.
TEST(DesignKeys, KeysReachTheDesignAfterAMenuOrWithNoFocus)
{
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu closed with Esc" : "no focus");
        KeysWindow w([] { return new QPushButton(QStringLiteral("확인")); });
        if (menu) {
            w.designer->setFocus();
            QMenuBar *bar = w.window.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            activateAgain(w.window);
            EXPECT_EQ(QApplication::focusWidget(), w.designer);
        } else {
            w.designer->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
        }
        EXPECT_EQ(pressDesignKeys(w.window, w.designer->Model()), (DesignKeysOutcome{true, true, true}));
    }
}

// With no design in view every key stays with the control that has it.
TEST(DesignKeys, WithoutADesignInViewControlsKeepEveryKey)
{
    KeysWindow w([] {
        auto *items = static_cast<QListWidget *>(list());
        items->setSelectionMode(QAbstractItemView::MultiSelection);
        return items;
    });
    w.designer->hide();
    w.clickControl();
    pressKey(w.window, Qt::Key_A, Qt::ControlModifier);
    pressKey(w.window, Qt::Key_Delete);
    EXPECT_EQ(static_cast<QListWidget *>(w.control)->selectedItems().size(), 2);
    EXPECT_EQ(w.designer->Model().ObjectCount(), 1);
}
