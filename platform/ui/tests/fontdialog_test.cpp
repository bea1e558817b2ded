// The real Qt font dialog behind DialogKit::pickFont, offscreen: what it
// opens on for the faces designs name, and what comes back when the user
// changes one thing or nothing.

#include "platform/ui/dialogkit.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The dialog's own controls, in the order it makes them.
struct FontDialogControls
{
    // Finds the controls by their position among the dialog's children. The three line edits are
    // family, style and size; the first list holds the families and the second the styles.
    // QList::value gives nullptr for a missing index, so a dialog built differently leaves a
    // member null instead of reading out of range.
    explicit FontDialogControls(QFontDialog &d)
    {
        const QList<QLineEdit *> edits = d.findChildren<QLineEdit *>();
        const QList<QListView *> lists = d.findChildren<QListView *>();
        family = edits.value(0);
        style = edits.value(1);
        size = edits.value(2);
        styles = lists.value(1);
        families = lists.value(0);
        ok = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }
    // A click on the entry called text of a list, as a user picks it.
    static bool pick(QListView *list, const QString &text)
    {
        // Searches the first column from row 0 for an exact display-text match and stops at the
        // first hit.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        // Scrolling first puts the row inside the viewport, so the centre of its visualRect is a
        // point the click can land on.
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
        return true;
    }
    // The family's upright style of normal weight.
    bool pickPlainStyle() const
    {
        // Takes the first style the font database reports as neither bold nor italic for the
        // family now in the family edit; false when there is none or it cannot be picked.
        for (int row = 0; row < styles->model()->rowCount(); ++row) {
            const QString style = styles->model()->index(row, 0).data().toString();
            if (!QFontDatabase::bold(family->text(), style) && !QFontDatabase::italic(family->text(), style))
                return pick(styles, style);
        }
        return false;
    }
    QLineEdit *family = nullptr, *style = nullptr, *size = nullptr;
    QListView *families = nullptr, *styles = nullptr;
    QPushButton *ok = nullptr;
};

class FontDialogTest : public ::testing::Test
{
protected:
    // Clearing the runner afterwards lets later tests run dialogs modally again.
    ~FontDialogTest() override { DialogKit::setModalRunner(nullptr); }

    // Runs pickFont on font; act sees the shown dialog and returns whether
    // to press OK (else it is cancelled).
    bool run(CanvasFont &font, const std::function<bool(QFontDialog &, FontDialogControls &)> &act)
    {
        // The runner replaces the modal loop: it gets the dialog pickFont built and returns its
        // result code, which pickFont turns into its answer. It captures act by reference, which
        // holds only while pickFont is running.
        DialogKit::setModalRunner([&](QDialog &dialog) {
            auto *d = qobject_cast<QFontDialog *>(&dialog);
            EXPECT_TRUE(d);
            if (!d)
                return int(QDialog::Rejected);
            // Showing the dialog first lays out its children, so the positions the clicks below
            // use are real ones.
            d->show();
            FontDialogControls c(*d);
            if (act(*d, c))
                QTest::mouseClick(c.ok, Qt::LeftButton);
            else
                d->reject();
            return d->result();
        });
        return DialogKit::pickFont(font, nullptr);
    }
    // The family the desktop resolves a name to, so expected texts follow whatever face this
    // machine substitutes.
    static QString drawnFamily(const QString &name) { return QFontInfo(QFont(name)).family(); }
};

TEST_F(FontDialogTest, OpensOnTheTextsOwnFontAndKeepsItWhenNothingChanges)
{
    struct Case
    {
        CanvasFont font;
        QString shownFamily; // the family the desktop draws the face with
        QString shownSize;
    };
    const auto font = [](const char *name, int size, std::uint8_t style) {
        CanvasFont f;
        f.name = QString::fromUtf8(name);
        f.size = size;
        f.style = style;
        f.color = 0x123456;
        return f;
    };
    // Each case pairs a name with the family the dialog is expected to show for it, which may
    // differ from the name, and the size as the size edit writes it.
    const QList<Case> cases = {
        {font("굴림", 12, FontBold | FontItalic), drawnFamily(QStringLiteral("NanumGothic")), "12"},
        {font("NanumGothic", 10, FontBold | FontItalic | FontUnderline),
         drawnFamily(QStringLiteral("NanumGothic")), "10"},
        {font("Arial", 9, FontItalic | FontStrikeOut), drawnFamily(QStringLiteral("Liberation Sans")), "9"},
        {font("바탕", 20, 0), drawnFamily(QStringLiteral("NanumMyeongjo")), "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font.name.toStdString());
        CanvasFont f = c.font;
        EXPECT_TRUE(run(f, [&](QFontDialog &d, FontDialogControls &controls) {
            EXPECT_EQ(controls.family->text(), c.shownFamily);
            EXPECT_EQ(controls.size->text(), c.shownSize);
            EXPECT_EQ(d.currentFont().bold(), bool(c.font.style & FontBold));
            EXPECT_EQ(d.currentFont().underline(), bool(c.font.style & FontUnderline));
            return true;
        }));
        // Accepting untouched returns the font exactly as given, keeping its own name rather than
        // the family the dialog displayed.
        EXPECT_EQ(f, c.font);
    }
}

TEST_F(FontDialogTest, OnlyWhatTheUserChangedChanges)
{
    CanvasFont start;
    start.name = QStringLiteral("굴림");
    start.size = 12;
    start.style = FontBold | FontItalic;
    // The resolved family name is the text the families list holds, so pick can match it exactly.
    const QString myeongjo = QFontInfo(QFont(QStringLiteral("NanumMyeongjo"))).family();
    struct Case
    {
        const char *name;
        std::function<bool(FontDialogControls &)> change;
        QString face;
        int size;
        std::uint8_t style;
    };
    const QList<Case> cases = {
        {"size typed",
         [](FontDialogControls &c) {
             // Selecting all first makes the typed text replace the shown 12; typing alone would
             // add to it.
             c.size->selectAll();
             QTest::keyClicks(c.size, QStringLiteral("20"));
             return true;
         },
         start.name, 20, start.style},
        {"regular style picked", [](FontDialogControls &c) { return c.pickPlainStyle(); }, start.name, 12, 0},
        {"other family picked",
         [&](FontDialogControls &c) { return FontDialogControls::pick(c.families, myeongjo); }, myeongjo, 12,
         start.style},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFont f = start;
        EXPECT_TRUE(run(f, [&](QFontDialog &, FontDialogControls &controls) {
            EXPECT_TRUE(c.change(controls));
            return true;
        }));
        EXPECT_EQ(f.name, c.face);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.style, c.style);
    }

    // Cancelled: nothing changes, whatever the dialog showed.
    CanvasFont f = start;
    // The style is changed before cancelling, so this checks that a change made in the dialog does
    // not reach the font.
    EXPECT_FALSE(run(f, [](QFontDialog &, FontDialogControls &c) {
        c.pickPlainStyle();
        return false;
    }));
    EXPECT_EQ(f, start);
}

} // namespace
