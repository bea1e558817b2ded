// Font sizes and turned word art through the window.
#include "editcommandsfixture.h"
#include "platform/ui/numberbox.h"

namespace {

TEST_F(EditCommandsTest, SizeBoxTakesOnlySizesInRangeOnEnter)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    auto *label = add<TVLLabel>(10);
    auto *second = add<TVLLabel>(80);
    m().SelectObject(label);
    m().SelectObject(second);
    constexpr int kWas = 30;
    const struct
    {
        const char *text; // typed, or pasted past the key filter
        int size;
    } cases[] = {{"0", kWas},     {"-3", kWas},   {"", kWas},   {"abc", kWas}, {"12", 12},
                 {"99999", kWas}, {"1020", kWas}, {"500", 500}, {"501", kWas}, {"1", 1}};
    const int listed = w->EditPanel().CBFontSize->count();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        label->SetFontSize(kWas);
        second->SetFontSize(kWas);
        const int steps = m().UndoCount();
        w->EditPanel().CBFontSize->setCurrentText(QString::fromLatin1(c.text));
        // Enter reaches the box, which holds the focus for its line.
        QTest::keyClick(w->EditPanel().CBFontSize, Qt::Key_Return);
        EXPECT_EQ(label->GetFontSize(), c.size);
        EXPECT_EQ(second->GetFontSize(), c.size);
        EXPECT_EQ(m().UndoCount(), steps + (c.size != kWas ? 1 : 0));
        // A refused entry gives way to the first text's size; nothing
        // entered joins the list.
        EXPECT_EQ(w->EditPanel().CBFontSize->currentText(), QString::number(c.size));
        EXPECT_EQ(w->EditPanel().CBFontSize->count(), listed);
    }
}

TEST_F(EditCommandsTest, SizeBoxTypedOrChosenSetsLabelsAndWordArtWithinTheRange)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    auto *label = add<TVLLabel>(10);
    auto *art = add<TVLWordArt>(80);
    QComboBox *box = w->EditPanel().CBFontSize;
    QLineEdit *edit = box->lineEdit();
    const int listed = box->count();
    constexpr int kWas = 28;
    // Typed key by key as the user does, then Return; the key filter and
    // the box keep to digits.
    const struct
    {
        const char *typed;
        int size;
    } cases[] = {{"-5", 5}, {"0", kWas}, {"99999", kWas}, {"1020", kWas}, {"36", 36}, {"4", 4}};
    for (TVLCustomLabel *first : {static_cast<TVLCustomLabel *>(label), static_cast<TVLCustomLabel *>(art)})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (first == label ? " label" : " word art"));
            first->SetFontSize(kWas);
            m().ClearSelection();
            m().SelectObject(first);
            ASSERT_TRUE(box->isEnabled());
            ASSERT_EQ(box->currentText(), QString::number(kWas));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(first->GetFontSize(), kWas); // nothing before Return
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(first->GetFontSize(), c.size);
            EXPECT_EQ(box->currentText(), QString::number(c.size));
            EXPECT_EQ(box->count(), listed);
        }
    // The line's editing keys work as in any line: all selected and typed
    // over, a figure deleted.
    m().ClearSelection();
    m().SelectObject(label);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("36"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(box->currentText(), QStringLiteral("6"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(label->GetFontSize(), 6);

    // Chosen from the list: at once.
    m().ClearSelection();
    m().SelectObject(art);
    const int index = box->findText(QStringLiteral("72"));
    ASSERT_GE(index, 0);
    box->showPopup();
    QAbstractItemView *list = box->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(art->GetFontSize(), 72);
    EXPECT_EQ(box->count(), listed);
}

// The figure of a word art drawn into an image of its box, as the designer
// clips it: white where nothing is drawn.
QImage figureInItsBox(TVLWordArt &art)
{
    QImage image(art.Width(), art.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    DeviceRect r{0, 0, art.Width(), art.Height()};
    art.DoDrawText(canvas, r, {});
    return image;
}

// Pixels of ink on the image's outermost ring, and within it.
std::pair<int, int> inkOnEdgeAndInside(const QImage &image)
{
    int edge = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == 0xFFFFFFFF)
                continue;
            const bool onEdge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            ++(onEdge ? edge : inside);
        }
    return {edge, inside};
}

TEST_F(EditCommandsTest, TurnedWordArtAt28PointsKeepsEveryLetterInsideItsBox)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    m().SetClippingScreen(false); // the paper's edge is not the question here
    int angle = 0;
    DialogKit::setModalRunner([&](QDialog &d) {
        if (auto *box = d.findChild<QSpinBox *>(QStringLiteral("seAngle")))
            box->setValue(angle);
        return int(QDialog::Accepted);
    });
    for (int a : {0, 30, 45, 90, 150, 210, 330}) {
        SCOPED_TRACE(a);
        angle = a;
        // The tool inserts it in its default box and asks for its settings;
        // the size box then makes it 28 points.
        w->Action(QStringLiteral("VLWordartCmd"))->trigger();
        auto *art = dynamic_cast<TVLWordArt *>(m().Objects().back());
        ASSERT_TRUE(art);
        ASSERT_EQ(art->Angle(), a);
        m().ClearSelection();
        m().SelectObject(art);
        QLineEdit *edit = w->EditPanel().CBFontSize->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("28"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(art->GetFontSize(), 28);
        EXPECT_GT(art->ObjectWidthMM() * art->ObjectHeightMM(), 50.0L * 40);
        for (int zoom : {100, 50, 200}) {
            SCOPED_TRACE(zoom);
            m().SetZoom(zoom);
            const auto [edge, inside] = inkOnEdgeAndInside(figureInItsBox(*art));
            EXPECT_EQ(edge, 0);
            EXPECT_GT(inside, 0);
        }
        m().SetZoom(100);
    }
}

} // namespace

namespace {

enum class Leave { Tab, Click };

// A size typed over the box's text and the box left without Return.
void typeAndLeave(QComboBox *box, QWidget *clickTarget, QPoint at, const QString &typed, Leave how)
{
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    if (how == Leave::Tab)
        QTest::keyClick(box, Qt::Key_Tab);
    else
        QTest::mouseClick(clickTarget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace

TEST_F(EditCommandsTest, SizeBoxLeftWithTabOrAClickConfirmsOrShowsTheTextsSizeAgain)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    QApplication::setActiveWindow(w.get());
    auto *label = add<TVLLabel>(10);
    QComboBox *box = w->EditPanel().CBFontSize;
    const QPoint onLabel(label->Left() + label->Width() / 2, label->Top() + label->Height() / 2);
    const struct
    {
        int was;
        const char *typed;
        int size;     // the label's afterwards, which the box shows
        bool noticed; // a word of the sizes the box takes
    } cases[] = {{48, "30", 30, false}, {10, "999", 10, true}, {10, "0", 10, true},
                 {10, "x", 10, true},   {10, "-5", 5, true},   {12, "500", 500, false}};
    for (const Leave how : {Leave::Tab, Leave::Click})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (how == Leave::Tab ? " tab" : " click"));
            label->SetFontSize(c.was);
            m().ClearSelection();
            m().SelectObject(label);
            ASSERT_EQ(box->currentText(), QString::number(c.was));
            NumberEntry::HideNotice();
            typeAndLeave(box, w->Designer().viewport(), onLabel, QString::fromLatin1(c.typed), how);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(label->GetFontSize(), c.size);
            EXPECT_EQ(box->currentText(), QString::number(c.size));
            EXPECT_EQ(!NumberEntry::ShownNotice().isEmpty(), c.noticed);
        }
}

// A refused key keeps the text and its selection: typed over a selected
// "10", "-5" is 5, and a letter in an emptied box leaves it empty.
TEST_F(EditCommandsTest, SizeBoxRefusedKeysLeaveTheTextAndSelectionAsTheyWere)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    QApplication::setActiveWindow(w.get());
    auto *label = add<TVLLabel>(10);
    label->SetFontSize(10);
    m().SelectObject(label);
    QComboBox *box = w->EditPanel().CBFontSize;
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->currentText(), QStringLiteral("10"));
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("10"));
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->currentText(), QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(label->GetFontSize(), 5);

    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_EQ(box->currentText(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(label->GetFontSize(), 5);
    EXPECT_EQ(box->currentText(), QStringLiteral("5"));
}
