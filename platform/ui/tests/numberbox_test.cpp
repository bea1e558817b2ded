/*
 * Drives the number boxes through real key and mouse events and checks what they take. A typed
 * number is rounded and held to the box's range, and the box then shows the taken number. When the
 * taken number differs from what was typed, a notice quoting the typed text is shown. Fields
 * builds one shown, active window for each test, and typeAndLeave replaces a box's text and leaves
 * the box in one of three ways; the table test repeats every case for each way. Refused keys must
 * leave the text and the selection alone and raise a notice.
 */
#include "platform/ui/numberbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with a whole-number box, a box that starts at 1, a decimal box
// and a plain line to click into.
struct Fields
{
    QWidget window;
    NumberSpinBox *whole = new NumberSpinBox(&window);
    NumberSpinBox *counted = new NumberSpinBox(&window);
    DecimalSpinBox *tenths = new DecimalSpinBox(&window);
    QLineEdit *other = new QLineEdit(&window);

    Fields()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{whole, counted, tenths, other})
            layout->addWidget(w);
        // The ranges are chosen so that 99999 and -99999 clamp to the ends, and for counted both 0
        // and -5 clamp up to 1.
        whole->setRange(-200, 200);
        counted->setRange(1, 999);
        tenths->setDecimals(1);
        tenths->setRange(-500, 500);
        window.show();
        // Keyboard focus and key clicks only reach widgets of the active window, so the window is
        // made active before any test types.
        QApplication::setActiveWindow(&window);
    }
};

enum class Leave { Return, Tab, Click };

// Select-all followed by Delete empties the box first, so the typed text becomes the whole entry
// instead of being added to the old value.
void typeAndLeave(QAbstractSpinBox *box, QLineEdit *other, const QString &text, Leave how)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    switch (how) {
    case Leave::Return:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Leave::Tab:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case Leave::Click:
        QTest::mouseClick(other, Qt::LeftButton);
        break;
    }
}

} // namespace

TEST(NumberBox, TakesWhatIsTypedRoundedAndHeldToItsRangeAndShowsIt)
{
    Fields f;
    // The expected values send halves to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 12.5
    // becomes 12, and 2.55 in the one-decimal box becomes 2.6. The entries "7." and ".5" are taken
    // without a notice.
    const struct
    {
        QAbstractSpinBox *box;
        const char *typed;
        double taken;
        const char *shown;
        bool noticed; // a word that the box took another number
    } cases[] = {
        {f.whole, "0", 0, "0", false},           {f.whole, "-5", -5, "-5", false},
        {f.whole, "2.5", 2, "2", true},          {f.whole, "12.5", 12, "12", true},
        {f.whole, "3.5", 4, "4", true},          {f.whole, "99999", 200, "200", true},
        {f.whole, "-99999", -200, "-200", true}, {f.whole, "7.", 7, "7", false},
        {f.counted, "-5", 1, "1", true},         {f.counted, "0", 1, "1", true},
        {f.counted, "12.5", 12, "12", true},     {f.tenths, "2.5", 2.5, "2.5", false},
        {f.tenths, "-1.5", -1.5, "-1.5", false}, {f.tenths, "2.55", 2.6, "2.6", true},
        {f.tenths, ".5", 0.5, "0.5", false},     {f.tenths, "-0.04", 0, "0.0", true},
        {f.tenths, "99999", 500, "500.0", true},
    };
    for (const Leave how : {Leave::Return, Leave::Tab, Leave::Click})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " left by " + std::to_string(int(how)));
            // Every box starts at 30, a value no case expects, so a box that kept its old value
            // fails the check instead of passing by chance.
            f.whole->setValue(30);
            f.counted->setValue(30);
            f.tenths->setValue(30);
            // The notice is cleared for each case, so one case's notice cannot satisfy the next
            // case's check.
            NumberEntry::HideNotice();
            typeAndLeave(c.box, f.other, QString::fromLatin1(c.typed), how);
            // Only the decimal box holds a double; the whole-number boxes are read through
            // QSpinBox.
            const double value =
                c.box == f.tenths ? f.tenths->value() : static_cast<QSpinBox *>(c.box)->value();
            EXPECT_DOUBLE_EQ(value, c.taken);
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(!NumberEntry::ShownNotice().isEmpty(), c.noticed);
            if (c.noticed)
                EXPECT_TRUE(NumberEntry::ShownNotice().contains(QString::fromLatin1(c.typed)))
                    << NumberEntry::ShownNotice().toStdString();
        }
}

// What a box holds is its number before it is left, so a dialog whose OK
// keeps the focus where it is stores what the box will show.
TEST(NumberBox, HoldsTheTakenNumberWhileTheTextIsStillBeingTyped)
{
    Fields f;
    f.whole->setFocus();
    f.whole->selectAll();
    QTest::keyClicks(f.whole, QStringLiteral("99999"));
    // Right after 99999 is typed, the value is already the clamped 200, while the text still holds
    // what was typed.
    EXPECT_EQ(f.whole->value(), 200);
    f.whole->selectAll();
    QTest::keyClicks(f.whole, QStringLiteral("12.5"));
    EXPECT_EQ(f.whole->value(), 12);
    // interpretText commits the text, and only then does the box show the rounded 12.
    f.whole->interpretText();
    EXPECT_EQ(f.whole->text(), QStringLiteral("12"));
}

TEST(NumberBox, ARefusedKeyKeepsTextAndSelectionAndSaysWhatTheBoxTakes)
{
    Fields f;
    for (QAbstractSpinBox *box : std::initializer_list<QAbstractSpinBox *>{f.whole, f.tenths}) {
        SCOPED_TRACE(box == f.whole ? "whole" : "tenths");
        NumberEntry::HideNotice();
        static_cast<QSpinBox *>(f.whole)->setValue(10);
        f.tenths->setValue(10);
        box->setFocus();
        box->selectAll();
        const QString was = box->text();
        // A letter, a grouping comma, a sign inside the number.
        for (const char *key : {"a", ",", " "}) {
            QTest::keyClicks(box, QString::fromLatin1(key));
            auto *edit = box->findChild<QLineEdit *>();
            EXPECT_EQ(box->text(), was);
            // Each refused key must leave both the text and the full selection untouched, so the
            // text typed next still replaces the whole value.
            EXPECT_EQ(edit->selectedText(), was);
        }
        EXPECT_FALSE(NumberEntry::ShownNotice().isEmpty());
        EXPECT_TRUE(NumberEntry::ShownNotice().startsWith(QStringLiteral("숫자만 입력할 수 있습니다.")))
            << NumberEntry::ShownNotice().toStdString();
        // Typed over, the selection gives way to the number.
        QTest::keyClicks(box, QStringLiteral("-5"));
        EXPECT_EQ(box->text().toDouble(), -5);
    }
    // A sign after a figure is no number either.
    f.whole->setFocus();
    f.whole->selectAll();
    // The minus after the 1 is refused, so the text reads 12. The expected notice holds -200 and
    // 200, the whole box's range.
    QTest::keyClicks(f.whole, QStringLiteral("1-2"));
    EXPECT_EQ(f.whole->text(), QStringLiteral("12"));
    EXPECT_TRUE(NumberEntry::ShownNotice().contains(QStringLiteral("-200부터 200까지의 정수")))
        << NumberEntry::ShownNotice().toStdString();
}
