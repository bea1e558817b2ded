#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/texttable.h"
#include "platform/core/savefile.h"
#include "platform/graphics/canvas.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using Answer = Prompter::Answer;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;

// A navigator over a real designer on a 2 × 8 sheet (labels 1 .. 16, two
// across), driven by mouse events; every question is answered from a
// script.  A design is a text "L<n>" placed while label n was current, so
// wherever a design lands, its origin can be read.
struct Desk
{
    explicit Desk(DesignerRevision revision = DesignerRevision::PhotoSheet,
                  const TVLSheetInfo &sheet = a4TwoByEight())
        : designer(nullptr, revision), nav(nullptr, revision)
    {
        designLibState().Reset();
        designLibState().ReadVersion = d().CurrentStreamVersion();
        TVLDesignerModel &m = d();
        m.SetScreenDpi(96);
        m.Sheet().SetVisible(true);
        EXPECT_EQ(m.SetSheetInfo(sheet), SheetInfoFault::None);
        m.LayoutMode = 5;
        m.SetImageBoxSize(210, 297);
        nav.SetDesigner(&designer);
        nav.RefreshFromDesigner();
    }
    TVLDesignerModel &d() { return designer.Model(); }

    // A design on the surface of the current label.
    TVLLabel *give(int origin)
    {
        auto text = std::make_unique<TVLLabel>(&d());
        text->SetObjectBounds(d().Sheet().LeftMM() + 2, d().Sheet().TopMM() + 2, 30, 8);
        text->SetCaption(QStringLiteral("L%1").arg(origin));
        return static_cast<TVLLabel *>(d().AddObject(std::move(text)));
    }
    // Designs on the labels given, stored by switching labels.  The current
    // label's design is drawn into its image (which stores it once) and
    // edited afterwards, as a user does: its file is one edit behind the
    // surface, which shows as the origin "?".
    void setUp(const QList<int> &designs, int current)
    {
        for (int k : designs)
            if (k != current) {
                nav.SelectLabel(k);
                give(k);
            }
        nav.SelectLabel(current);
        if (designs.contains(current)) {
            TVLLabel *text = give(-1);
            text->SetCaption(QStringLiteral("L?"));
            d().RenderCurrentLabelImage();
            text->SetCaption(QStringLiteral("L%1").arg(current));
        }
        ASSERT_EQ(d().CurrentLabel, current);
    }
    void mark(const QList<int> &labels)
    {
        for (int k : labels)
            nav.SelectionMarks[k - 1] = true;
    }
    QList<int> marks() const
    {
        QList<int> list;
        for (int k = 1; k <= nav.SelectionMarks.size(); ++k)
            if (nav.SelectionMarks[k - 1])
                list << k;
        return list;
    }

    QPoint at(int label) const
    {
        const int across = nav.SheetInfo().LabelRows;
        const DeviceRect b =
            GridLabelAt(nav.SheetInfo(), nav.Fit(), (label - 1) % across, (label - 1) / across).box;
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    // A move with the left button held; Ctrl only as QTest cannot say it.
    void move(int label, Qt::KeyboardModifiers keys = {}) { move(at(label), keys); }
    void move(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        QMouseEvent e(QEvent::MouseMove, p, nav.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(&nav, &e);
    }
    void drag(int from, int to, Qt::KeyboardModifiers atPress = {}, Qt::KeyboardModifiers atMove = {})
    {
        drag(at(from), at(to), atPress, atMove);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers atPress = {}, Qt::KeyboardModifiers atMove = {})
    {
        QTest::mousePress(&nav, Qt::LeftButton, atPress, from);
        move(to, atMove);
        QTest::mouseRelease(&nav, Qt::LeftButton, {}, to);
    }
    void rightClick(int label) { QTest::mouseClick(&nav, Qt::RightButton, {}, at(label)); }

    // The caption on the surface ("" for none).
    QString shown()
    {
        for (TVLGraphic *object : d().Objects())
            if (auto *text = dynamic_cast<TVLLabel *>(object))
                return text->Caption();
        return {};
    }
    // Where every design is once the surface is stored, as the next label
    // switch would store it: "label:origin" for each label with a design.
    QString state()
    {
        EXPECT_TRUE(d().SaveCurrentLabel());
        QStringList parts;
        for (int k = 1; k <= 16; ++k) {
            if (!d().LabelContent(k))
                continue;
            QString origin = QStringLiteral("?");
            for (const auto &object : d().LoadLabelObjectList(k, false))
                if (auto *text = dynamic_cast<const TVLLabel *>(object.get()))
                    origin = text->Caption().mid(1);
            parts << QStringLiteral("%1:%2").arg(k).arg(origin);
        }
        return parts.join(QLatin1Char(' '));
    }
    int questions(std::uint32_t text)
    {
        const auto &calls = prompter->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto &c) {
            return c.text == GetLanguageText(text) && c.caption == GetLanguageText(3) &&
                   c.icon == Prompter::Icon::Question && c.buttons == Prompter::Buttons::YesNo;
        }));
    }

    ScriptedPrompterGuard prompter;
    TVLDesigner designer;
    TVLPvLabel nav;
};

TEST(PvLabelMouse, ClicksSelectAndMarkLabels)
{
    struct Case
    {
        const char *name;
        int current;
        QList<int> marked;
        int press, release;
        Qt::KeyboardModifiers keys;
        QList<int> events;
        int currentAfter;
        QList<int> marks;
    };
    const Case cases[] = {
        {"another label", 1, {2, 4}, 3, 3, {}, {3, 3}, 3, {3}},
        {"the current label", 1, {}, 1, 1, {}, {1}, 1, {1}},
        {"empty label dragged", 1, {}, 2, 5, {}, {5}, 1, {2}},
        {"outside every label", 1, {}, 2, 0, {}, {}, 1, {2}},
        {"shift 3 to 7", 3, {}, 7, 7, kShift, {7, 7}, 7, {3, 4, 5, 6, 7}},
        {"shift 7 to 3", 7, {}, 3, 3, kShift, {3, 3}, 3, {3, 4, 5, 6, 7}},
        {"shift from the common design", 0, {}, 4, 4, kShift, {4, 4}, 4, {1, 2, 3, 4}},
        {"ctrl keeps marks", 3, {9}, 7, 7, kCtrl, {7, 7}, 7, {7, 9}},
        {"ctrl with shift acts as ctrl", 3, {}, 7, 7, kCtrl | kShift, {7, 7}, 7, {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk;
        desk.setUp({}, c.current);
        desk.mark(c.marked);
        QSignalSpy events(&desk.nav, &TVLPvLabel::AfterLabelChange);
        const QPoint release = c.release == 0 ? QPoint(1, 1) : desk.at(c.release);
        QTest::mousePress(&desk.nav, Qt::LeftButton, c.keys, desk.at(c.press));
        if (c.release != c.press && c.release != 0)
            desk.move(c.release);
        EXPECT_EQ(desk.nav.DragKind, -1); // nothing to drag
        QTest::mouseRelease(&desk.nav, Qt::LeftButton, c.keys, release);
        QList<int> fired;
        for (const auto &e : events)
            fired << e[1].toInt();
        EXPECT_EQ(fired, c.events);
        EXPECT_EQ(desk.d().CurrentLabel, c.currentAfter);
        EXPECT_EQ(desk.marks(), c.marks);
        EXPECT_EQ(desk.nav.PressedLabel, -1);
    }
}

// Marked labels dragged (the press with Shift keeps the marks), and the
// same labels cut and pasted: the designs land on consecutive labels from
// the target, none is read after it was overwritten, one question covers
// every target that keeps a design, and the designer's surface follows.
TEST(PvLabelTransfers, MarkedLabelsMoveTogether)
{
    struct Case
    {
        const char *name;
        QList<int> designs;
        int current;
        QList<int> marks;
        int lead, target;
        QList<Answer> answers;
        int questions;
        QString after;
        int currentAfter;
    };
    const Case cases[] = {
        {"past the last label", {2, 3, 5}, 1, {2, 3, 5}, 2, 15, {}, 0, "5:5 15:2 16:3", 1},
        {"onto a marked label's place", {1, 2, 5}, 8, {1, 2, 5}, 1, 4, {}, 0, "4:1 5:2 6:5", 8},
        {"a later target has a design", {2, 3, 11}, 1, {2, 3}, 2, 10, {Answer::Yes}, 1, "10:2 11:3", 1},
        {"answered no", {2, 3, 11}, 1, {2, 3}, 2, 10, {Answer::No}, 1, "2:2 3:3 11:11", 1},
        {"current among the sources", {2, 3, 5}, 3, {2, 3, 5}, 2, 15, {}, 0, "5:5 15:2 16:3", 3},
        {"current among the targets",
         {2, 3, 5, 16},
         16,
         {2, 3, 5},
         2,
         15,
         {Answer::Yes},
         1,
         "5:5 15:2 16:3",
         16},
        {"current target answered no", {2, 3, 16}, 16, {2, 3}, 2, 15, {Answer::No}, 1, "2:2 3:3 16:16", 16},
        {"the current label leads", {2, 3, 5}, 2, {2, 3, 5}, 2, 15, {}, 0, "5:5 15:2 16:3", 15},
    };
    for (bool paste : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (paste ? " (paste)" : " (drag)"));
            Desk desk;
            desk.setUp(c.designs, c.current);
            desk.mark(c.marks);
            for (Answer a : c.answers)
                desk.prompter->enqueue(a);
            if (paste) {
                desk.nav.ContextLabel = c.lead;
                desk.nav.CutLabel();
                EXPECT_TRUE(desk.marks().isEmpty());
                desk.nav.ContextLabel = c.target;
                desk.nav.PasteLabel();
            } else {
                desk.drag(c.lead, c.target, kShift);
            }
            EXPECT_EQ(desk.questions(34), c.questions);
            EXPECT_EQ(desk.d().CurrentLabel, c.currentAfter);
            EXPECT_EQ(desk.state(), c.after);
            const bool declined = c.answers.contains(Answer::No);
            EXPECT_EQ(desk.marks(), declined && !paste ? c.marks : QList<int>());
        }
}

TEST(PvLabelTransfers, ASingleDragMovesOrCopiesAndTheSurfaceFollows)
{
    Desk desk;
    desk.setUp({4, 9}, 9);
    const TVLGraphic *shown = desk.d().Objects().value(0);
    // The current label dragged onto 11: 11 is current as it stands.
    desk.drag(9, 11);
    EXPECT_EQ(desk.d().CurrentLabel, 11);
    EXPECT_EQ(desk.d().Objects().value(0), shown); // nothing was loaded
    EXPECT_EQ(desk.state(), "4:4 11:9");
    // Another label dragged onto it (Ctrl at the move: a copy) is shown.
    desk.prompter->enqueue(Answer::Yes);
    desk.drag(4, 11, {}, kCtrl);
    EXPECT_EQ(desk.questions(34), 1);
    EXPECT_EQ(desk.shown(), QStringLiteral("L4"));
    EXPECT_EQ(desk.state(), "4:4 11:4");
    // A drop answered No changes nothing, yet tells the label released on.
    QSignalSpy events(&desk.nav, &TVLPvLabel::AfterLabelChange);
    desk.prompter->enqueue(Answer::No);
    desk.drag(4, 11);
    EXPECT_EQ(desk.state(), "4:4 11:4");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][1].toInt(), 11);
}

TEST(PvLabelTransfers, ASurfaceThatCannotBeStoredStopsTheDrop)
{
    Desk desk;
    desk.setUp({1, 4}, 1);
    desk.d().TempDir += QStringLiteral("no-such-folder/");
    desk.drag(4, 6);
    ASSERT_EQ(desk.prompter->calls().size(), 1);
    EXPECT_EQ(desk.prompter->calls()[0].icon, Prompter::Icon::Information);
    EXPECT_TRUE(desk.d().LabelContent(4));
    EXPECT_FALSE(desk.d().LabelContent(6));
    EXPECT_EQ(desk.d().CurrentLabel, 1);
    EXPECT_EQ(desk.shown(), QStringLiteral("L1"));
}

// A copy whose file cannot be written is said, with the label it missed,
// the folder and why, where the designer writes its labels as it goes; a
// designer that holds its labels in memory (the photo-sheet window's) holds
// the copy there, and only says once that its labels are held.
TEST(PvLabelTransfers, ACopyThatCannotBeWrittenIsSaidOrHeldInMemory)
{
    for (const bool holds : {false, true}) {
        SCOPED_TRACE(holds ? "holds" : "writes");
        Desk desk;
        desk.d().KeepsReadLabels = holds;
        desk.setUp({4}, 1);
        {
            const FullDisk disk(8);
            desk.drag(4, 6, {}, kCtrl);
            QTest::qWait(50);
        }
        EXPECT_EQ(desk.d().LabelContent(6), holds);
        ASSERT_EQ(desk.prompter->calls().size(), 1);
        const QString told = desk.prompter->calls()[0].text;
        EXPECT_EQ(
            told.section(u'\n', 0, 0),
            holds ? QStringLiteral("레이블 디자인을 임시 파일에 저장하지 못했습니다. 디자인은 그대로 있으며 "
                                   "디자인 파일로 저장할 수 있습니다.")
                  : QStringLiteral("레이블 6에 디자인을 복사하지 못했습니다."));
        EXPECT_EQ(told.section(u'\n', 1),
                  QDir::toNativeSeparators(desk.d().TempDir) + u'\n' + FileFailureReason(EFBIG));
        if (holds)
            EXPECT_EQ(desk.state(), "4:4 6:4");
    }
}

TEST(PvLabelTransfers, TheAlbumMovesThePressedLabelOnly)
{
    Desk desk(DesignerRevision::Album);
    desk.setUp({2, 3}, 1);
    QTest::mousePress(&desk.nav, Qt::LeftButton, kShift, desk.at(2));
    EXPECT_TRUE(desk.nav.SelectionMarks.isEmpty());
    desk.move(6);
    QTest::mouseRelease(&desk.nav, Qt::LeftButton, {}, desk.at(6));
    EXPECT_EQ(desk.state(), "3:3 6:2");
    // None of the photo program's commands.
    desk.nav.ContextLabel = 3;
    desk.nav.DeleteLabel();
    EXPECT_TRUE(desk.prompter->calls().isEmpty());
}

// On a free-layout sheet a moved current label is left without its design
// as on a grid, and the album's build transfers the same way.
TEST(PvLabelTransfers, AFreeLayoutDropMovesTheDesign)
{
    for (DesignerRevision revision : {DesignerRevision::PhotoSheet, DesignerRevision::Album}) {
        SCOPED_TRACE(static_cast<int>(revision));
        Desk desk(revision, freeSheet());
        desk.setUp({1, 2}, 1);
        desk.nav.grab(); // the hit test uses the shapes last painted
        const QPoint one(20, 25), two(30, 75), three(30, 125);
        ASSERT_EQ(desk.nav.LabelAtPoint(three.x(), three.y()), 3);
        desk.drag(one, three);
        EXPECT_EQ(desk.d().CurrentLabel, 3);
        EXPECT_EQ(desk.d().GetMixLabelIndex(), 3);
        EXPECT_EQ(desk.shown(), QStringLiteral("L1"));
        EXPECT_EQ(desk.state(), "2:2 3:1");
        desk.drag(two, three);
        EXPECT_EQ(desk.questions(34), 1);
        EXPECT_EQ(desk.shown(), QStringLiteral("L2"));
        EXPECT_EQ(desk.state(), "3:2");
    }
}

TEST(PvLabelCommands, CutPasteAndTheNextRightClick)
{
    Desk desk;
    desk.setUp({4}, 1);
    // Pressed on one label and released on another: nothing.
    QTest::mousePress(&desk.nav, Qt::RightButton, {}, desk.at(3));
    QTest::mouseRelease(&desk.nav, Qt::RightButton, {}, desk.at(5));
    EXPECT_EQ(desk.nav.ContextLabel, -1);
    EXPECT_EQ(desk.d().CurrentLabel, 1);
    desk.rightClick(4);
    EXPECT_EQ(desk.nav.ContextLabel, 4);
    desk.nav.CutLabel();
    desk.rightClick(6);
    desk.nav.PasteLabel();
    EXPECT_EQ(desk.shown(), QStringLiteral("L4"));
    EXPECT_EQ(desk.state(), "6:4");
    EXPECT_EQ(desk.questions(34), 0);
    // Again: label 6 has a design now, and label 4 none to give.
    desk.nav.PasteLabel();
    EXPECT_EQ(desk.questions(34), 1);
    EXPECT_EQ(desk.state(), "6:4");
    // A right click forgets the empty cut: pastes now copy label 6.
    desk.rightClick(8);
    EXPECT_EQ(desk.nav.CutSource, -1);
    desk.nav.PasteLabel();
    EXPECT_EQ(desk.state(), "6:4 8:4");
    EXPECT_EQ(desk.shown(), QStringLiteral("L4"));
}

TEST(PvLabelCommands, FillAllLabelsKeepsTheSourceAndAsksOnce)
{
    for (bool another : {false, true}) {
        for (Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(another ? "another design" : "only the current one");
            Desk desk;
            desk.setUp(another ? QList<int>{3, 5, 7} : QList<int>{5}, 5);
            desk.prompter->enqueue(answer);
            desk.nav.FillAllLabels(true);
            EXPECT_EQ(desk.questions(35), another ? 1 : 0);
            QStringList all;
            for (int k = 1; k <= 16; ++k)
                all << QStringLiteral("%1:5").arg(k);
            const bool filled = !another || answer == Answer::Yes;
            EXPECT_EQ(desk.state(), filled ? all.join(' ') : QStringLiteral("3:3 5:5 7:7"));
            EXPECT_FALSE(desk.d().LabelContent(0)); // the common design stays
            EXPECT_EQ(desk.nav.CopySource, 5);
        }
    }
}

TEST(PvLabelCommands, DeleteAlwaysAsksAndEmptiesTheCurrentLabel)
{
    Desk desk;
    desk.setUp({3, 5, 6}, 3);
    // An empty label: asked all the same.
    desk.nav.ContextLabel = 2;
    desk.nav.DeleteLabel();
    EXPECT_EQ(desk.questions(36), 1);
    // No keeps everything, marks included.
    desk.mark({3, 5});
    desk.prompter->enqueue(Answer::No);
    desk.nav.DeleteLabel();
    EXPECT_EQ(desk.marks(), QList<int>({3, 5}));
    EXPECT_EQ(desk.state(), "3:3 5:5 6:6");
    // Marked labels, the current one among them, ContextLabel elsewhere.
    desk.d().SetModified(false);
    desk.nav.ContextLabel = 6;
    desk.nav.DeleteLabel();
    EXPECT_EQ(desk.shown(), QString());
    EXPECT_TRUE(desk.d().Modified());
    desk.nav.SelectLabel(6);
    desk.nav.SelectLabel(3);
    EXPECT_EQ(desk.shown(), QString());
    EXPECT_EQ(desk.state(), "6:6");
}

TEST(PvLabelCommands, ARightClickOnALabelPopsItsMenuUpThere)
{
    Desk desk;
    QMenu menu;
    menu.addAction(QStringLiteral("복사"));
    desk.nav.SetPopupMenu(&menu);
    desk.nav.resize(213, 300);
    desk.nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk.nav));
    // Pressed on one label, released on another: no label, no menu.
    QTest::mousePress(&desk.nav, Qt::RightButton, {}, desk.at(3));
    QTest::mouseRelease(&desk.nav, Qt::RightButton, {}, desk.at(5));
    EXPECT_FALSE(menu.isVisible());
    desk.rightClick(4);
    EXPECT_EQ(desk.nav.ContextLabel, 4);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.geometry().topLeft(), desk.nav.mapToGlobal(desk.at(4)));
    menu.close();
}

TEST(PvLabelCommands, ALabelClickedAloneIsNoGroupAndShowsNoMark)
{
    Desk desk;
    desk.nav.resize(213, 300);
    QTest::mouseClick(&desk.nav, Qt::LeftButton, {}, desk.at(2));
    desk.rightClick(4);
    EXPECT_EQ(desk.marks(), QList<int>{2});
    EXPECT_EQ(desk.d().CurrentLabel, 4);
    QImage image(desk.nav.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    Canvas canvas(&image);
    desk.nav.Paint(canvas);
    // Label 2 spans pixels (106, 14) to (204, 48): its edge stays black.
    EXPECT_EQ(image.pixel(150, 14), qRgb(0, 0, 0));
    desk.mark({2, 6});
    image.fill(Qt::gray);
    desk.nav.Paint(canvas);
    EXPECT_EQ(image.pixel(150, 14), qRgb(255, 0, 0));
}

TEST(PvLabelCommands, MarksCountOnlyFromTwo)
{
    Desk desk;
    EXPECT_FALSE(desk.nav.HasMultiSelection());
    desk.mark({4});
    EXPECT_FALSE(desk.nav.HasMultiSelection());
    desk.mark({9});
    EXPECT_TRUE(desk.nav.HasMultiSelection());
    desk.nav.ContextLabel = 4;
    desk.nav.CopyLabel();
    EXPECT_TRUE(desk.nav.HasMultiClipboard());
    EXPECT_FALSE(desk.nav.HasMultiSelection());
    desk.nav.ClearMarks(3);
    EXPECT_TRUE(desk.nav.HasMultiClipboard());
    desk.nav.ClearMarks(2);
    EXPECT_FALSE(desk.nav.HasMultiClipboard());
}

} // namespace
