/*
 * Tests the special-character picker in stages: its layout, the symbol pages, and where a picked
 * symbol goes. A symbol can be picked by double click, Enter or the input button. Every pick is
 * appended to the picker's collected text. It is also appended to the target object's caption when
 * object mode is on and the target has a text of its own; the model is then marked modified and
 * the label image re-rendered. In clipboard mode, or with no target, only the collected text
 * grows. Closing with the close button copies that text to the clipboard and leaves an End key to
 * send. Esc does neither.
 */
#include "designlib/designer/dialogs/symbolpicker.h"
#include "designlib/designer/dialogs/symbolsets.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "platform/core/cp949.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

QTableWidget *grid(const TfrmJSpecialCharacter &picker, const char *name)
{
    // Looks a page's grid up by object name. The result is null when no grid has that name, which
    // the layout test checks with ASSERT_NE.
    return picker.findChild<QTableWidget *>(QLatin1String(name));
}

int filledCells(const QTableWidget *g, int row)
{
    // Counts cells that have an item. Empty cells past a page's last symbol have none, so the
    // count on the last row gives how many symbols it holds.
    int n = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        n += g->item(row, c) ? 1 : 0;
    return n;
}

void doubleClickCell(QTableWidget *g, int row, int column)
{
    // The click goes to the cell's centre in viewport coordinates. The preceding click makes the
    // cell current, as a user's first click would, before the double click picks it.
    const QPoint at = g->visualRect(g->model()->index(row, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// A designer whose label shape is shown, so its label images are drawn,
// holding one text label.
struct LabelFixture
{
    LabelFixture()
    {
        // The sheet is 210 × 297 mm with a single 1 × 1 label layout. The white sheet colour
        // becomes the background of the label images that the tests compare.
        TVLSheetInfo info;
        info.SheetWidth = 210;
        info.SheetHeight = 297;
        info.SheetColor = clWhite; // the label images' background
        info.LabelRows = 1;
        info.LabelCols = 1;
        // The fixture needs SetSheetInfo to accept the info. Any fault would leave the sheet, and
        // the label placed on it, unset.
        EXPECT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
        model.Sheet().SetVisible(true);
        model.Sheet().SetWidth(60);
        model.Sheet().SetHeight(30);
        model.SetImageBoxSize(420, 594);
        auto owned = std::make_unique<TVLLabel>(&model);
        // The label sits 2 mm inside the sheet's top-left corner, so it falls on the shown label
        // shape. It holds the caption "ab", which the tests append to.
        owned->SetObjectBounds(model.Sheet().LeftMM() + 2, model.Sheet().TopMM() + 2, 50, 20);
        owned->SetFontSize(20);
        owned->SetCaption(QStringLiteral("ab"));
        label = static_cast<TVLLabel *>(model.AddObject(std::move(owned)));
        // The current label image is rendered now, as a baseline that a changed caption must
        // alter. The flag is then cleared, so only the picker can set Modified.
        model.RenderCurrentLabelImage();
        model.SetModified(false);
    }
    TVLDesignerModel model;
    TVLLabel *label = nullptr;
};

} // namespace

TEST(SymbolPicker, OpensOnTheShapesPageWithAnEmptyLine)
{
    TfrmJSpecialCharacter picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("특수문자"));
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(picker.size(), QSize(472, 278));
    // The first page's grid is the tab widget's page itself, and ☆ is its current symbol on
    // opening.
    EXPECT_EQ(picker.findChild<QTabWidget *>("PageControl")->currentWidget(), grid(picker, "SgFontDo"));
    EXPECT_EQ(picker.CurrentSymbol(), QStringLiteral("☆"));
    EXPECT_TRUE(picker.CollectedText().isEmpty());
    EXPECT_TRUE(picker.findChild<QRadioButton *>("radObj")->isChecked());
    EXPECT_EQ(grid(picker, "SgFontDo")->toolTip(),
              QStringLiteral("  추가하고 싶은 문자를 더블클릭하거나 Enter키를 치세요.  "));
}

TEST(SymbolPicker, PagesWrapAtTheirColumns)
{
    struct Case
    {
        const char *grid;
        int columns;
        int rows;
        int lastRow;
    };
    // The last-row counts give each page's size. The first page holds 122 symbols, so its sixth
    // row has 122 − 5 × 22 = 12. The Hira page holds 11 × 21 + 3 = 234, and China1 holds 12 × 21 +
    // 16 = 268.
    const Case cases[] = {
        {"SgFontDo", 22, 6, 122 - 5 * 22}, {"SgFontKi", 22, 7, 148 - 6 * 22},
        {"SgFontSu", 22, 8, 171 - 7 * 22}, {"SgFontWon", 22, 7, 138 - 6 * 22},
        {"SgFontHira", 21, 12, 3},         {"SgFontChina1", 21, 13, 16},
    };
    TfrmJSpecialCharacter picker;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        const QTableWidget *g = grid(picker, c.grid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->columnCount(), c.columns);
        EXPECT_EQ(g->rowCount(), c.rows);
        EXPECT_EQ(filledCells(g, 0), c.columns);
        EXPECT_EQ(filledCells(g, c.rows - 1), c.lastRow);
    }
    const QTableWidget *hira = grid(picker, "SgFontHira");
    EXPECT_EQ(hira->item(11, 0)->text() + hira->item(11, 1)->text() + hira->item(11, 2)->text(),
              QStringLiteral("эюя"));
    // Cell 12,15 is the sixteenth and last cell of China1's last row.
    EXPECT_EQ(grid(picker, "SgFontChina1")->item(12, 15)->text(), QString(QChar(0xFA0B)));
}

TEST(SymbolPicker, EverySymbolIsOneTwoByteCodeOfTheCodePage)
{
    for (const SymbolPage &page : SymbolPages()) {
        SCOPED_TRACE(page.gridName.toStdString());
        for (const QString &symbol : page.symbols) {
            int unmappable = 0;
            // Each symbol must encode as exactly two bytes with no unmappable characters, and must
            // decode back to itself.
            const QByteArray bytes = encodeCp949(symbol, &unmappable);
            EXPECT_EQ(bytes.size(), 2) << symbol.toStdString();
            EXPECT_EQ(unmappable, 0) << symbol.toStdString();
            // Round trip: no look-alike was put in its place.
            EXPECT_EQ(decodeCp949(bytes), symbol) << symbol.toStdString();
        }
    }
    // The three characters that have look-alikes are the exact ones.
    EXPECT_EQ(SymbolPages()[1].symbols[13], QString(QChar(0x2126)));
    EXPECT_EQ(SymbolPages()[1].symbols[14], QString(QChar(0x212B)));
    EXPECT_EQ(SymbolPages()[2].symbols[80], QString(QChar(0xF90A)));
    // The first katakana stands in two neighbouring cells.
    const QStringList &hira = SymbolPages()[4].symbols;
    // Indices 83 and 84 hold the same character, and index 85 holds the next one.
    EXPECT_EQ(hira[83], QStringLiteral("ァ"));
    EXPECT_EQ(hira[84], QStringLiteral("ァ"));
    EXPECT_EQ(hira[85], QStringLiteral("ア"));
}

TEST(SymbolPicker, PickedSymbolGoesIntoTheLabelAndTheDesignerKnows)
{
    LabelFixture f;
    const QImage before = f.model.LabelImage(f.model.CurrentLabel);
    ASSERT_FALSE(before.isNull());

    TfrmJSpecialCharacter picker;
    picker.SetTarget(&f.model, f.label);
    picker.show();
    QTableWidget *shapes = grid(picker, "SgFontDo");
    // Cell 0,1 holds ★. The double click makes it current and appends it to the label's caption
    // "ab".
    doubleClickCell(shapes, 0, 1);
    EXPECT_EQ(picker.CurrentSymbol(), QStringLiteral("★"));
    EXPECT_EQ(f.label->Caption(), QStringLiteral("ab★"));
    EXPECT_TRUE(f.model.Modified());
    // The pick re-renders the label image, so it must differ from the baseline taken before.
    EXPECT_NE(f.model.LabelImage(f.model.CurrentLabel), before);

    // Enter picks the selected cell just as a double click does.
    shapes->setFocus();
    // Enter picks the still-selected cell 0,1 again. The caption and the collected text each grow
    // by one ★, and the picker stays open.
    QTest::keyClick(shapes, Qt::Key_Return);
    EXPECT_EQ(f.label->Caption(), QStringLiteral("ab★★"));
    EXPECT_EQ(picker.CollectedText(), QStringLiteral("★★"));
    EXPECT_TRUE(picker.isVisible());
}

TEST(SymbolPicker, OnlyObjectsWithATextOfTheirOwnTakeASymbol)
{
    struct Case
    {
        const char *kind;
        std::function<std::unique_ptr<TVLGraphic>(DesignHost *)> make;
        bool takes;
    };
    // takes says whether the object's caption accepts the symbol. The rectangle is not a
    // TVLCustomLabel, so for it only the modified flag is checked.
    const Case cases[] = {
        {"vertical label", [](DesignHost *h) { return std::make_unique<TVLVLabel>(h); }, true},
        {"design note", [](DesignHost *h) { return std::make_unique<TVLMemo>(h); }, true},
        {"folder listing", [](DesignHost *h) { return std::make_unique<TVLDF>(h); }, true},
        {"track list", [](DesignHost *h) { return std::make_unique<TVLAutoCD>(h); }, true},
        {"word art", [](DesignHost *h) { return std::make_unique<TVLWordArt>(h); }, true},
        {"custom word", [](DesignHost *h) { return std::make_unique<TVLCustomWord>(h); }, true},
        // Its text is always built from its tokens.
        {"function label", [](DesignHost *h) { return std::make_unique<TVLFxLabel>(h); }, false},
        {"rectangle", [](DesignHost *h) { return std::make_unique<TVLRect>(h); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        LabelFixture f;
        TVLGraphic *object = f.model.AddObject(c.make(&f.model));
        // The cast yields null for objects without a caption, and then no caption is compared.
        auto *text = dynamic_cast<TVLCustomLabel *>(object);
        const QString before = text ? text->Caption() : QString();
        f.model.SetModified(false);
        TfrmJSpecialCharacter picker;
        picker.SetTarget(&f.model, object);
        // The input button picks the current symbol, ☆. It reaches the collected text in every
        // case, but reaches the object and the modified flag only when takes is true.
        picker.findChild<QToolButton *>("btnInput")->click();
        EXPECT_EQ(picker.CollectedText(), QStringLiteral("☆"));
        EXPECT_EQ(f.model.Modified(), c.takes);
        if (text)
            EXPECT_EQ(text->Caption(), c.takes ? before + QStringLiteral("☆") : before);
    }
}

TEST(SymbolPicker, WithoutATargetOrInClipboardModeOnlyTheLineGrows)
{
    LabelFixture f;
    for (const bool clipboardMode : {false, true}) {
        SCOPED_TRACE(clipboardMode ? "clipboard mode, label target" : "no target");
        TfrmJSpecialCharacter picker;
        // One pass has no target in object mode, and the other has the label as target in
        // clipboard mode. Neither may touch the caption or the modified flag.
        picker.SetTarget(&f.model, clipboardMode ? f.label : nullptr);
        picker.findChild<QRadioButton *>("radClipboard")->setChecked(clipboardMode);
        picker.findChild<QToolButton *>("btnInput")->click();
        EXPECT_EQ(picker.CollectedText(), QStringLiteral("☆"));
        EXPECT_EQ(f.label->Caption(), QStringLiteral("ab"));
        EXPECT_FALSE(f.model.Modified());
    }
}

TEST(SymbolPicker, CloseInClipboardModeCopiesTheLineAndEscDoesNot)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const bool viaClose : {true, false}) {
        SCOPED_TRACE(viaClose ? "닫기" : "Esc");
        // The clipboard is reset each pass, so "before" surviving shows that Esc copied nothing.
        clipboard->setText(QStringLiteral("before"));
        TfrmJSpecialCharacter picker;
        picker.show();
        picker.findChild<QRadioButton *>("radClipboard")->setChecked(true);
        QTableWidget *shapes = grid(picker, "SgFontDo");
        doubleClickCell(shapes, 0, 1);
        // Cell 0,1 is picked before 0,0, so the collected text is ★ followed by ☆ in pick order.
        doubleClickCell(shapes, 0, 0);
        EXPECT_EQ(picker.CollectedText(), QStringLiteral("★☆"));
        if (viaClose) {
            // The close button in clipboard mode copies the collected text and marks an End key as
            // pending. Both paths hide the picker.
            picker.findChild<QToolButton *>("SpeedButton1")->click();
            EXPECT_EQ(clipboard->text(), QStringLiteral("★☆"));
            EXPECT_TRUE(picker.EndKeyPending());
        } else {
            QTest::keyClick(shapes, Qt::Key_Escape);
            EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
            EXPECT_FALSE(picker.EndKeyPending());
        }
        EXPECT_FALSE(picker.isVisible());
    }
}

namespace {

// Counts the End key's presses and releases that reach a widget.
struct EndKeyCounter : QObject
{
    int presses = 0;
    int releases = 0;
    // Returns false, so every event still reaches the line edit. The End key's presses and
    // releases are counted on the way.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_End)
                ++(event->type() == QEvent::KeyPress ? presses : releases);
        }
        return false;
    }
};

} // namespace

TEST(SymbolPicker, EndKeyGoesDownAndUpToTheWidgetThatGetsTheFocusBack)
{
    QWidget window;
    auto *edit = new QLineEdit(QStringLiteral("abc"), &window);
    window.show();
    window.activateWindow();
    // The window must really be active before the picker opens, or focus cannot return to the line
    // edit afterwards.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // The cursor starts at 0, so reaching 3, the end of "abc", shows that the End key was handled
    // there.
    edit->setCursorPosition(0);
    EndKeyCounter counter;
    edit->installEventFilter(&counter);

    TfrmJSpecialCharacter picker(&window);
    // The zero-delay timer defers both clicks to the event loop, so they run only after Execute
    // has been called. They switch to clipboard mode and then close.
    QTimer::singleShot(0, &picker, [&picker] {
        picker.findChild<QRadioButton *>("radClipboard")->setChecked(true);
        picker.findChild<QToolButton *>("SpeedButton1")->click();
    });
    picker.Execute(nullptr, nullptr);
    // Delivers any events still queued after Execute returns before the End key events are
    // counted.
    QCoreApplication::processEvents();

    // Exactly one press and one release must reach the line edit that got the focus back, moving
    // its cursor to the end.
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(edit->cursorPosition(), 3);
}
