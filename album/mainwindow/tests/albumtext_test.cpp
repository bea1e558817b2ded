// The design step's font tools on the shown designer: one undo step per
// change for the whole selection, digits only in the size box, and an
// emptied size box that changes nothing.
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "albumwindowfixture.h"
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for every test here: it opens the window on the page designer, fills the album and adds
// three labels, the third struck out, on the page designer's model, then empties that model's undo
// history so each test's UndoCount checks see only its own steps.
class AlbumTextTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumTextTest()
    {
        // The window must exist before the design step is reached and before page() can reach its
        // model through w.
        openWindow();
        toPageDesigner();
        fillAlbum(page(), w->DesignStep().vlCvDesigner->Model());
        for (int k = 0; k < 3; ++k) {
            auto *label = static_cast<TVLLabel *>(page().AddObject(std::make_unique<TVLLabel>(&page())));
            label->SetCaption(QStringLiteral("가을 %1").arg(k));
            // Each label is 40 by 9 and starts 12 further down than the one before, from 10 below
            // the sheet's top: k = 2 starts at 10 + 24 = 34, so the three never overlap.
            label->SetObjectBounds(page().Sheet().LeftMM() + 5, page().Sheet().TopMM() + 10 + 12 * k, 40, 9);
            labels.append(label);
        }
        // The third one is struck out.
        labels[2]->SetFontStyle(FontStrikeOut);
        // Cleared after the strike-out so setting up counts as no step; tests expect UndoCount 0
        // or 1 from their own actions alone.
        page().ClearUndo();
    }
    // Looked up through the window on each call, so it always names the model the page designer
    // shows now.
    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    void selectLabels()
    {
        // Cleared first so the selection is exactly the three labels, whatever an earlier step
        // left selected.
        page().ClearSelection();
        for (TVLLabel *label : labels)
            page().SelectObject(label);
    }
    // Finds a tool button among the window's children by object name; the tests use the result
    // without a null check.
    QToolButton *tool(const char *name) { return w->findChild<QToolButton *>(QLatin1String(name)); }

    // The page keeps the objects handed to AddObject; these are pointers back into it, in creation
    // order, so labels[2] is the struck-out one.
    QList<TVLLabel *> labels;
};

TEST_F(AlbumTextTest, BoldOnThreeLabelsIsOneUndoStep)
{
    selectLabels();
    ASSERT_TRUE(tool("tbBold")->isEnabled());
    // Checked first so the click turns bold on rather than off for the whole selection.
    ASSERT_FALSE(tool("tbBold")->isChecked());
    QTest::mouseClick(tool("tbBold"), Qt::LeftButton);
    for (TVLLabel *label : labels)
        EXPECT_TRUE(label->GetFontStyle() & FontBold) << label->Caption().toStdString();
    // Their other style bits stay their own.
    EXPECT_FALSE(labels[0]->GetFontStyle() & FontStrikeOut);
    // Bold is added beside the bits each label already has: the third keeps its strike-out, the
    // first does not gain one.
    EXPECT_TRUE(labels[2]->GetFontStyle() & FontStrikeOut);
    // Three labels changed by one click must make a single step, so one Undo brings all of them
    // back.
    EXPECT_EQ(page().UndoCount(), 1);

    page().Undo();
    for (TVLLabel *label : labels)
        EXPECT_FALSE(label->GetFontStyle() & FontBold) << label->Caption().toStdString();
    // Undo removes only the bold, so the strike-out set before the undo history was cleared stays.
    EXPECT_TRUE(labels[2]->GetFontStyle() & FontStrikeOut);
}

TEST_F(AlbumTextTest, SizeFromTheBoxAndOnlyOtherTextObjectsFollow)
{
    // The first object comes from fillAlbum and is not a label; its brush is kept to show the size
    // change leaves it alone.
    auto *rect = page().Objects().first();
    const CanvasBrush brush = rect->Brush();
    selectLabels();
    page().SelectObject(rect);
    QLineEdit *edit = w->DesignStep().CBFontSize->lineEdit();
    edit->selectAll();
    // The letter is refused as it is typed, so "2x4" reaches the box as "24".
    QTest::keyClicks(edit, QStringLiteral("2x4"));
    // The letter was dropped as it was typed.
    EXPECT_EQ(w->DesignStep().CBFontSize->currentText(), QStringLiteral("24"));
    // Return confirms the typed size; only then do the labels change.
    QTest::keyClick(edit, Qt::Key_Return);
    for (TVLLabel *label : labels)
        EXPECT_EQ(label->Font().size, 24);
    EXPECT_EQ(rect->Brush().color, brush.color);
    EXPECT_EQ(rect->Brush().style, brush.style);
}

TEST_F(AlbumTextTest, ChosenFontNameGoesToEveryLabel)
{
    selectLabels();
    const int index = w->DesignStep().CBFontName->findText(QStringLiteral("DejaVu Serif"));
    // The list holds only installed fonts, so the test is skipped where this one is missing.
    if (index < 0)
        GTEST_SKIP() << "no DejaVu Serif here";
    w->DesignStep().CBFontName->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand.
    emit w->DesignStep().CBFontName->activated(index);
    for (TVLLabel *label : labels)
        EXPECT_EQ(label->Font().name, QStringLiteral("DejaVu Serif"));
    // Three labels renamed together still make one undo step.
    EXPECT_EQ(page().UndoCount(), 1);
}

TEST_F(AlbumTextTest, AnEmptiedSizeBoxChangesNothing)
{
    selectLabels();
    const int size = labels[0]->Font().size;
    QLineEdit *edit = w->DesignStep().CBFontSize->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(w->DesignStep().CBFontSize->currentText().isEmpty());
    for (TVLLabel *label : labels)
        EXPECT_EQ(label->Font().size, size);
    // An empty box gives no size, so nothing is applied and no step is recorded.
    EXPECT_EQ(page().UndoCount(), 0);
}

TEST_F(AlbumTextTest, SizeBoxKeysAreDigitsAndBackspace)
{
    // Each key goes through the key filter, which takes the character by reference and sets it to
    // null to refuse it; QChar(8) is the backspace character and is kept.
    const struct
    {
        QChar key;
        bool kept;
    } cases[] = {{u'0', true},  {u'9', true},  {QChar(8), true}, {u'a', false},
                 {u'-', false}, {u'.', false}, {u' ', false}};
    for (const auto &c : cases) {
        QChar key = c.key;
        w->DesignCommands().CBFontSizeKeyPress(key);
        // A key was kept when the filter left it non-null; the key's code is printed if a case
        // fails.
        EXPECT_EQ(!key.isNull(), c.kept) << int(c.key.unicode());
    }
}

TEST_F(AlbumTextTest, FontNameGoesToTheBarcodeCaption)
{
    // A barcode alone is selected so that only its caption font can change.
    auto *barcode = static_cast<TVLBarcode *>(page().AddObject(std::make_unique<TVLBarcode>(&page())));
    barcode->SetObjectBounds(page().Sheet().LeftMM() + 5, page().Sheet().TopMM() + 50, 40, 15);
    page().ClearSelection();
    page().SelectObject(barcode);
    w->DesignStep().CBFontSize->setCurrentText(QStringLiteral("15"));
    // The name command is called directly with argument 2, and the size already in the box reaches
    // the barcode's caption with it, as one undo step.
    w->DesignCommands().FontNameCmdExecute(2);
    EXPECT_EQ(barcode->GetFontSize(), 15);
    EXPECT_EQ(page().UndoCount(), 1);
}

TEST_F(AlbumTextTest, SizeBoxTakesSizesInRangeOnReturnOrFromTheListAndAddsNothingToIt)
{
    QComboBox *box = w->DesignStep().CBFontSize;
    // Kept to show that no typed size is ever added to the list.
    const int listed = box->count();
    // Typed and confirmed with Return; a size out of range or no size at
    // all is refused, and the box shows the first text's size again.
    const struct
    {
        const char *typed;
        int size; // 0: the labels keep theirs
    } cases[] = {{"0", 0},     {"00", 0},   {"7", 7},    {"12", 12},   {"-5", 5},  {"1", 1},
                 {"99999", 0}, {"1020", 0}, {"1000", 0}, {"500", 500}, {"501", 0}, {"", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        for (TVLLabel *label : labels)
            label->SetFontSize(9);
        selectLabels();
        const int before = labels[0]->Font().size;
        QLineEdit *edit = box->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Nothing changes before Return.
        EXPECT_EQ(labels[0]->Font().size, before);
        QTest::keyClick(edit, Qt::Key_Return);
        for (TVLLabel *label : labels)
            EXPECT_EQ(label->Font().size, c.size ? c.size : before);
        // After Return the box shows the first label's size, whether the typed one took effect or
        // the old one came back.
        EXPECT_EQ(box->currentText(), QString::number(labels[0]->Font().size));
        EXPECT_EQ(box->count(), listed); // nothing typed joins the list
    }
    // The line's editing keys work as in any line: all selected and typed
    // over, a figure deleted.
    selectLabels();
    QLineEdit *line = box->lineEdit();
    // Ctrl+A selects all, "36" replaces it, Home and Delete remove the 3, leaving "6".
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, QStringLiteral("36"));
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(box->currentText(), QStringLiteral("6"));
    QTest::keyClick(line, Qt::Key_Return);
    for (TVLLabel *label : labels)
        EXPECT_EQ(label->Font().size, 6);

    // A text pasted into the box is held to digits as well.
    QApplication::clipboard()->setText(QStringLiteral("-5"));
    box->lineEdit()->selectAll();
    box->lineEdit()->paste();
    // Only that "-5" does not survive the paste is checked, not what the box holds afterwards.
    EXPECT_NE(box->currentText(), QStringLiteral("-5"));

    // Chosen from the list: applied at once.
    selectLabels();
    const int index = box->findText(QStringLiteral("48"));
    ASSERT_GE(index, 0);
    // The popup is opened and an item confirmed with Return in its view, as a user choosing from
    // the list would.
    box->showPopup();
    QAbstractItemView *list = box->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Lets the popup close and the chosen item's signals reach the designer before the sizes are
    // checked.
    QApplication::processEvents();
    for (TVLLabel *label : labels)
        EXPECT_EQ(label->Font().size, 48);
    EXPECT_EQ(box->count(), listed);
}

TEST_F(AlbumTextTest, TheSizeBoxShowsTheSelectedTextsSizeAfterCloseAndOpen)
{
    // Records any prompt the window asks for; the test ends by requiring there were none.
    ScriptedPrompterGuard prompts;
    const QString album = w->DesignDir + QStringLiteral("글씨.mfb");
    // Open dialogs return the album's path and save dialogs return nothing, so only the reopen
    // finds a file.
    SetFileDialogRunner([&](QWidget *, const QString &, const QString &, const QString &, bool save) {
        return save ? QString() : album;
    });
    w->FileName = album;
    w->UpdateActions();
    // Saved first so closing has no changes to ask about.
    w->Action(QStringLiteral("FileSaveCmd"))->trigger();
    ASSERT_FALSE(page().Modified());
    // A size typed and never confirmed.
    selectLabels();
    QLineEdit *edit = w->DesignStep().CBFontSize->lineEdit();
    edit->selectAll();
    // "1000" is typed but never confirmed, so it must not reach any label or the saved file.
    QTest::keyClicks(edit, QStringLiteral("1000"));

    w->Action(QStringLiteral("FileCloseCmd"))->trigger();
    w->Action(QStringLiteral("FileOpenCmd"))->trigger();
    SetFileDialogRunner(nullptr);
    ASSERT_EQ(w->FileName, album);
    // With nothing selected after reopening, the box is empty rather than holding the unconfirmed
    // text.
    EXPECT_EQ(w->DesignStep().CBFontSize->currentText(), QString());
    TVLLabel *text = nullptr;
    // The first label in the page's object order is taken; later labels are skipped.
    for (TVLGraphic *object : page().Objects())
        if (auto *label = dynamic_cast<TVLLabel *>(object); label && !text)
            text = label;
    ASSERT_TRUE(text);
    page().SelectObject(text);
    // Selecting a text fills the box with that text's size.
    EXPECT_EQ(w->DesignStep().CBFontSize->currentText(), QString::number(text->Font().size));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(AlbumTextTest, UndoGivesTheBarcodeItsCaptionFontBack)
{
    auto *barcode = static_cast<TVLBarcode *>(page().AddObject(std::make_unique<TVLBarcode>(&page())));
    barcode->SetObjectBounds(page().Sheet().LeftMM() + 5, page().Sheet().TopMM() + 50, 40, 15);
    barcode->SetFontSize(9);
    barcode->SetFontStyle(0);
    page().ClearUndo();
    page().ClearSelection();
    page().SelectObject(barcode);
    // The barcode's caption font as it was, to compare after each change and its undo.
    const CanvasFont before = barcode->BarFont;
    QFontComboBox *names = w->DesignStep().CBFontName;
    QLineEdit *size = w->DesignStep().CBFontSize->lineEdit();
    auto *undo = w->findChild<QToolButton *>(QStringLiteral("tbCancel"));
    ASSERT_TRUE(undo);
    const struct
    {
        const char *tool;
        std::function<void()> change;
    } cases[] = {
        {"size",
         [&] {
             size->selectAll();
             QTest::keyClicks(size, QStringLiteral("7"));
             QTest::keyClick(size, Qt::Key_Return);
         }},
        {"name",
         [&] {
             // Index 0 unless the current name is listed at 0, then 1, so the name always changes.
             const int other = names->findText(before.name) == 0 ? 1 : 0;
             names->setCurrentIndex(other);
             emit names->activated(other);
         }},
        {"bold", [&] { QTest::mouseClick(tool("tbBold"), Qt::LeftButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        c.change();
        // Each change must really alter the caption font, or the undo check below would prove
        // nothing.
        ASSERT_NE(barcode->BarFont, before);
        ASSERT_TRUE(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(4, undo->height() / 2));
        EXPECT_EQ(barcode->BarFont, before);
        // Every change is undone before the next case, so the history is empty at the start of
        // each.
        EXPECT_EQ(page().UndoCount(), 0);
    }
}

} // namespace

namespace {

// A swatch of the font-colour panel clicked as the user does.
void clickSwatch(ColorSelectPanel &panel, TColor colour)
{
    // The colour's place in the panel's swatch list picks the swatch; a colour not listed fails
    // the test here.
    const int index = static_cast<int>(ColorSelectPanel::Swatches().indexOf(colour));
    ASSERT_GE(index, 0);
    // Clicked at the swatch's centre, so the panel's own hit test chooses it.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.SwatchRect(index).center());
}

TEST_F(AlbumTextTest, AColourChosenInThePanelLandsOnTheTextsAndInTheSavedAlbum)
{
    auto made = std::make_unique<TVLWordArt>(&page());
    made->SetCaption(QStringLiteral("겨울"));
    auto *art = static_cast<TVLWordArt *>(page().AddObject(std::move(made)));
    art->SetObjectBounds(page().Sheet().LeftMM() + 5, page().Sheet().TopMM() + 45, 40, 10);
    page().ClearUndo();
    page().ClearSelection();
    page().SelectObject(labels[0]);
    page().SelectObject(art);
    // The word art sits between the labels in the selection; the second label is left out to show
    // unselected texts keep their colour.
    page().SelectObject(labels[2]);
    ColorSelectPanel &panel = *w->DesignStep().pnColorSelect;
    ASSERT_TRUE(panel.isEnabled());
    // The panel frames the first text's colour: a click on it is no change.
    EXPECT_EQ(panel.Color(), labels[0]->Font().color);
    // Clicking the swatch the panel already frames records no step.
    clickSwatch(panel, labels[0]->Font().color);
    EXPECT_EQ(page().UndoCount(), 0);

    clickSwatch(panel, clRed);
    for (TVLGraphic *text : {static_cast<TVLGraphic *>(labels[0]), static_cast<TVLGraphic *>(art),
                             static_cast<TVLGraphic *>(labels[2])})
        EXPECT_EQ(text->Font().color, clRed);
    EXPECT_NE(labels[1]->Font().color, clRed);
    // Three texts recoloured by one click make one undo step.
    EXPECT_EQ(page().UndoCount(), 1);
    EXPECT_TRUE(page().Modified());
    // Selecting another text shows its colour.
    page().ClearSelection();
    page().SelectObject(labels[1]);
    EXPECT_EQ(panel.Color(), labels[1]->Font().color);

    // Saved with the tool bar's Save and read by a new window.
    w->FileName = w->DesignDir + QStringLiteral("색.mfb");
    w->UpdateActions();
    auto *save = w->findChild<QToolButton *>(QStringLiteral("tbSave"));
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
    EXPECT_FALSE(page().Modified());
    // A second window reads the saved file, so the check below sees what was written rather than
    // what is in memory.
    AlbumForms again({QStringLiteral("/domj")});
    ASSERT_TRUE(again.main->LoadAlbumFile(w->FileName));
    QStringList red;
    // Labels and word art both count as custom labels here; their captions are collected for every
    // red text.
    for (TVLGraphic *object : again.main->DesignStep().vlPgDesigner->Model().Objects())
        if (const auto *text = dynamic_cast<const TVLCustomLabel *>(object);
            text && text->Font().color == clRed)
            red.append(text->Caption());
    // Sorted so the order of the objects in the file does not matter.
    red.sort();
    EXPECT_EQ(red, (QStringList{QStringLiteral("가을 0"), QStringLiteral("가을 2"), QStringLiteral("겨울")}));
}

TEST_F(AlbumTextTest, AfterAnUndoThePanelAndTheFontRowShowTheTextAsItIsNow)
{
    selectLabels();
    ColorSelectPanel &panel = *w->DesignStep().pnColorSelect;
    const TColor colour = labels[0]->Font().color;
    // The first label must not already be red, or clicking red would be no change.
    ASSERT_NE(colour, clRed);
    auto *undo = tool("tbCancel");
    const struct
    {
        const char *way;
        std::function<void()> undo;
    } ways[] = {
        {"undo button", [&] { QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(4, undo->height() / 2)); }},
        {"Ctrl+Z", [&] { QTest::keyClick(w->DesignStep().vlPgDesigner, Qt::Key_Z, Qt::ControlModifier); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        clickSwatch(panel, clRed);
        ASSERT_EQ(labels[0]->Font().color, clRed);
        EXPECT_EQ(panel.Color(), clRed);
        QTest::mouseClick(tool("tbBold"), Qt::LeftButton);
        ASSERT_TRUE(labels[0]->Font().style & FontBold);
        EXPECT_TRUE(tool("tbBold")->isChecked());

        // Undoing the bold leaves the colour, so the panel still shows red while the bold button
        // clears.
        way.undo(); // the bold
        EXPECT_FALSE(labels[0]->Font().style & FontBold);
        EXPECT_FALSE(tool("tbBold")->isChecked());
        EXPECT_EQ(panel.Color(), clRed);
        way.undo(); // the colour
        EXPECT_EQ(labels[0]->Font().color, colour);
        EXPECT_EQ(panel.Color(), colour);
        // Both steps undone leaves the history empty before the next way is tried.
        EXPECT_EQ(page().UndoCount(), 0);
        // The framed swatch is the text's colour again: red is a change.
        clickSwatch(panel, clRed);
        EXPECT_EQ(labels[0]->Font().color, clRed);
        // Undone again so the next way starts from the labels' own colours and an empty history.
        way.undo();
        EXPECT_EQ(panel.Color(), colour);
    }
    const QImage shot = w->DesignStep().pnColorSelect->grab().toImage();
    keepGrab(shot, QStringLiteral("colour-panel-after-undo"));
}

TEST_F(AlbumTextTest, FontColourReachesTheTextsAndNoShapesPen)
{
    auto *rect = page().Objects().first();
    // The first object must be a shape, not a text, or the test would show nothing about pens.
    ASSERT_FALSE(dynamic_cast<TVLCustomLabel *>(rect));
    // The first text's pen differs from the shape's, which would lose its
    // outline if it took the text's.
    labels[0]->SetPen(GraphicPen{clBlack, PenStyle::Clear});
    const GraphicPen pen = rect->Pen();
    const CanvasBrush brush = rect->Brush();
    const TColor firstColour = labels[0]->Font().color;
    const TColor secondColour = labels[1]->Font().color;
    page().ClearSelection();
    page().SelectObject(labels[0]);
    page().SelectObject(rect);
    // The shape sits between the two texts in the selection, so the colour change must skip it and
    // go on to the second text.
    page().SelectObject(labels[1]);
    clickSwatch(*w->DesignStep().pnColorSelect, clRed);
    EXPECT_EQ(labels[1]->Font().color, clRed);
    EXPECT_EQ(rect->Pen(), pen);
    EXPECT_EQ(rect->Brush(), brush);

    // One undo gives each label back its own colour, which may differ between them.
    page().Undo();
    EXPECT_EQ(labels[0]->Font().color, firstColour);
    EXPECT_EQ(labels[1]->Font().color, secondColour);
    EXPECT_EQ(rect->Pen(), pen);
}

// The size box left without Return, and keys it refuses, as the photo
// program's: leaving confirms a size in range or shows the text's size
// again; a refused key keeps the figures and their selection.
TEST_F(AlbumTextTest, SizeBoxLeftWithTabOrAClickConfirmsOrShowsTheTextsSizeAgain)
{
    // Focus moves and Tab only work in the active window; without this hasFocus stays false.
    QApplication::setActiveWindow(w);
    QComboBox *box = w->DesignStep().CBFontSize;
    TVLLabel *label = labels[0];
    // The first label's middle, clicked in the designer's viewport to take focus from the box.
    const QPoint onLabel(label->Left() + label->Width() / 2, label->Top() + label->Height() / 2);
    const struct
    {
        int was;
        const char *typed;
        int size;     // the label's afterwards, which the box shows
        bool noticed; // a word of the sizes the box takes
    } cases[] = {{48, "30", 30, false}, {10, "999", 10, true}, {10, "0", 10, true},
                 {10, "x", 10, true},   {10, "-5", 5, true},   {12, "500", 500, false}};
    // Each case is run once left with Tab and once with a click, twelve rounds in all.
    for (const bool tab : {true, false})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (tab ? " tab" : " click"));
            label->SetFontSize(c.was);
            page().ClearSelection();
            page().SelectObject(label);
            ASSERT_EQ(box->currentText(), QString::number(c.was));
            // Hidden each round so ShownNotice reflects only this round's typing.
            NumberEntry::HideNotice();
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            if (tab)
                QTest::keyClick(box, Qt::Key_Tab);
            else
                QTest::mouseClick(w->DesignStep().vlPgDesigner->viewport(), Qt::LeftButton, {}, onLabel);
            QApplication::processEvents();
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(label->Font().size, c.size);
            EXPECT_EQ(box->currentText(), QString::number(c.size));
            EXPECT_EQ(!NumberEntry::ShownNotice().isEmpty(), c.noticed);
        }

    // Typed over a selected "10", a refused "-" keeps the selection.
    label->SetFontSize(10);
    page().ClearSelection();
    page().SelectObject(label);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Minus);
    // A refused key keeps the figures and their selection, so the 5 typed next replaces "10" and
    // gives 5.
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("10"));
    QTest::keyClick(box, Qt::Key_5);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(label->Font().size, 5);
    EXPECT_EQ(box->currentText(), QStringLiteral("5"));
    // A letter in an emptied box leaves it empty; Return then applies no
    // size and shows the text's own.
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // The refused letter leaves the emptied box empty; Return then restores the label's own 5.
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(box->currentText(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(label->Font().size, 5);
    EXPECT_EQ(box->currentText(), QStringLiteral("5"));
}

} // namespace
