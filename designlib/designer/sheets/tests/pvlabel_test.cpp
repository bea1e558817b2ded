#include "designlib/designer/files/designpart.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/labelkinds.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/ui/scriptedprompter.h"

#include <QPainter>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

struct Navigated : StreamDesign
{
    explicit Navigated(const TVLSheetInfo &info = a4TwoByEight())
    {
        EXPECT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
        model.LayoutMode = 5;
        model.SetImageBoxSize(210, 297);
        nav.SetDesigner(&model);
        nav.RefreshFromDesigner();
    }
    // The navigator painted on an image, exactly, or as on the screen.
    QImage paint(bool screen = false)
    {
        QImage image(nav.size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        std::optional<ScreenPainting> onScreen;
        if (screen)
            onScreen.emplace(painter);
        Canvas canvas(&painter);
        nav.Paint(canvas);
        return image;
    }
    TVLLabel *addText(const QString &caption, Extended top, TVLFontStyle style)
    {
        auto owned = std::make_unique<TVLLabel>(&model);
        owned->SetObjectBounds(model.Sheet().LeftMM() + 2, model.Sheet().TopMM() + top, 30, 8);
        owned->SetCaption(caption);
        owned->SetVLFontStyle(style);
        return static_cast<TVLLabel *>(model.AddObject(std::move(owned)));
    }
    TVLPvLabel nav;
};

// Whether any pixel of the box is darker than the paper.
bool inked(const QImage &image, const QRect &box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(PvLabel, PaintsTheCurrentLabelRedAndNumbersEveryOtherRow)
{
    Navigated n;
    n.model.CurrentLabel = 3; // column 0, row 1: pixels (5, 48) to (104, 82)
    const QImage image = n.paint();
    EXPECT_EQ(image.pixel(5, 65), kRed);
    EXPECT_EQ(image.pixel(104, 65), kRed);
    EXPECT_EQ(image.pixel(5, 30), kBlack); // label 1 in black
    EXPECT_EQ(image.pixel(106, 65), kBlack);
    EXPECT_EQ(image.pixel(100, 160), kWhite);
    // The widget paints the same through its paint event, on the screen.
    EXPECT_EQ(n.nav.grab().toImage().convertToFormat(QImage::Format_RGB32), n.paint(true));
    // "1", "3", "5", "7" one digit inside the first label of rows 0, 2,
    // 4, 6 (a 5 mm margin is narrower than three digits).
    for (int row = 0; row < 8; ++row) {
        const int top = 14 + static_cast<int>(Round(row * 34.125L));
        EXPECT_EQ(inked(image, QRect(8, top + 2, 12, 8)), row % 2 == 0) << "row " << row;
    }
    // The album numbers no rectangular sheet.
    TVLPvLabel album(nullptr, DesignerRevision::Album);
    album.SetDesigner(&n.model);
    album.RefreshFromDesigner();
    QImage plain(album.size(), QImage::Format_RGB32);
    {
        Canvas canvas(&plain);
        album.Paint(canvas);
    }
    EXPECT_FALSE(inked(plain, QRect(8, 16, 12, 8)));
}

// On the screen the navigator smooths the round corners of its red
// outlines, yet their straight sides stay two solid pixels wide: along
// lines across those sides the shown navigator has the exact drawing's
// pixels, with no shaded row or column beside the red ones.
TEST(PvLabel, TheRedOutlinesStayOnWholePixelsOnTheScreen)
{
    struct Case
    {
        const char *name;
        TVLSheetInfo sheet;
        std::function<void(Navigated &)> choose;
        QList<QLine> probes; // lines across straight red sides only
    };
    const QList<QLine> gridProbes = {
        {55, 0, 55, 299}, {155, 0, 155, 299}, {0, 65, 212, 65}, {0, 133, 212, 133}};
    const QList<Case> cases = {
        {"the current label and two marked ones", a4TwoByEight(),
         [](Navigated &n) {
             n.model.CurrentLabel = 3;       // column 0, row 1
             n.nav.SelectionMarks[5] = true; // label 6: column 1, row 2
             n.nav.SelectionMarks[6] = true; // label 7: column 0, row 3
         },
         gridProbes},
        {"the common design's frame", a4TwoByEight(), [](Navigated &n) { n.model.CurrentLabel = 0; },
         gridProbes},
        {"the current free-layout label",
         freeSheet(),
         [](Navigated &n) { n.model.SelectMixLabel(1); },
         {{40, 0, 40, 60}, {0, 33, 60, 33}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Navigated n(c.sheet);
        c.choose(n);
        const QImage exact = n.paint();
        const QImage shown = n.nav.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), exact.size());
        if (qEnvironmentVariableIsSet("VL_GRAB_DIR"))
            shown.save(qEnvironmentVariable("VL_GRAB_DIR") + "/navigator-" + QString::number(&c - &cases[0]) +
                       ".png");
        QStringList moved;
        for (const QLine &probe : c.probes) {
            const int steps = qMax(std::abs(probe.dx()), std::abs(probe.dy()));
            int reds = 0;
            for (int i = 0; i <= steps; ++i) {
                const QPoint p = probe.p1() + (probe.p2() - probe.p1()) * i / steps;
                reds += shown.pixel(p) == kRed ? 1 : 0;
                if (shown.pixel(p) != exact.pixel(p))
                    moved.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
            }
            // Each probe crosses red sides: both pixels of one at least
            // (a neighbour's black outline may cover a pixel of another).
            EXPECT_GE(reds, 2) << probe.x1() << "," << probe.y1();
        }
        EXPECT_TRUE(moved.isEmpty()) << moved.join(' ').toStdString();
    }
}

TEST(PvLabel, FramesTheWholeGridForTheCommonDesign)
{
    Navigated n;
    n.model.CurrentLabel = 0;
    const QImage image = n.paint();
    EXPECT_EQ(image.pixel(5, 150), kRed);   // left edge of the frame
    EXPECT_EQ(image.pixel(204, 150), kRed); // right edge (205 exclusive)
    EXPECT_EQ(image.pixel(100, 14), kRed);
    EXPECT_EQ(image.pixel(103, 30), kBlack); // the labels stay black inside it
}

TEST(PvLabel, ShowsEachLabelsImageAtItsTopLeftPixel)
{
    TVLSheetInfo info = a4TwoByEight();
    info.SheetColor = clYellow; // label images are drawn on the paper's colour
    Navigated n(info);
    n.add(2, 2, 20, 10);
    ASSERT_TRUE(n.model.SwitchToLabel(2));
    ASSERT_TRUE(n.model.LabelContent(1));
    ASSERT_FALSE(n.model.LabelImage(1).isNull());
    n.nav.RefreshFromDesigner();
    n.nav.SetSheetColor(clWhite);
    QImage marker(4, 4, QImage::Format_RGB32);
    marker.fill(Qt::blue);
    n.nav.SetContentImage(marker);
    const QImage image = n.paint();
    EXPECT_EQ(image.pixel(50, 40), qRgb(255, 255, 0)); // inside label 1
    EXPECT_EQ(image.pixel(150, 40), kWhite);           // label 2 has no design
    EXPECT_EQ(image.pixel(6, 15), qRgb(0, 0, 255));    // the content marker
    EXPECT_EQ(image.pixel(120, 20), kWhite);
}

TEST(PvLabel, PaintsAndHitsFreeLayoutLabelsFromTheirLists)
{
    Navigated n(freeSheet());
    n.model.SelectMixLabel(1);
    const QImage image = n.paint();
    // Label 1: a rounded rectangle at (5, 10), current, its hole red too.
    EXPECT_EQ(image.pixel(5, 25), kRed);
    EXPECT_EQ(image.pixel(15, 25), kRed); // the hole's left end
    // Label 2 at (10, 60): " 3 " is an ellipse, not touching its corners.
    EXPECT_EQ(image.pixel(30, 60), kBlack);
    EXPECT_EQ(image.pixel(11, 61), kWhite);
    // Label 3 at (10, 110): kind 4 draws no shape, yet is hit.
    EXPECT_EQ(image.pixel(30, 110), kWhite);
    EXPECT_EQ(n.nav.LabelAtPoint(30, 125), 3);
    EXPECT_EQ(n.nav.LabelAtPoint(12, 12), 1);
    EXPECT_EQ(n.nav.LabelAtPoint(100, 250), -1);
    EXPECT_EQ(n.nav.FreeLabelAtPoint(100, 250), 0);
    ASSERT_EQ(n.nav.FreeLabelCache().size(), 3);
    EXPECT_EQ(n.nav.FreeLabelCache()[2].Left, 10);
    EXPECT_EQ(n.nav.FreeLabelCache()[2].ShapeCode, QStringLiteral("4"));
}

TEST(PvLabel, AFreeLayoutValueThatIsNoNumberOnlyHidesItsLabel)
{
    TVLSheetInfo info = freeSheet();
    info.MixedLabelInfo.LABL_WIDT = QStringLiteral("40/4O/40/");
    Navigated n(info);
    QImage image;
    EXPECT_NO_THROW(image = n.paint());
    EXPECT_EQ(image.pixel(30, 60), kWhite); // label 2 not drawn
    EXPECT_EQ(n.nav.LabelAtPoint(30, 75), -1);
    EXPECT_EQ(n.nav.LabelAtPoint(30, 125), 3);

    // Selecting the bad label still switches to it and leaves the shape.
    n.model.CurrentLabel = 3;
    n.nav.SelectLabel(1);
    EXPECT_EQ(n.model.Sheet().WidthMM(), 40);
    EXPECT_EQ(n.model.Sheet().HeightMM(), 30);
    const Extended width = n.model.Sheet().WidthMM();
    n.nav.SelectLabel(2);
    EXPECT_EQ(n.model.CurrentLabel, 2);
    EXPECT_EQ(n.model.Sheet().WidthMM(), width);
}

TEST(PvLabel, TheNavigatorAndTheDesignerTakeFreeLayoutListsByOneRule)
{
    TVLSheetInfo info = freeSheet();
    info.MixedLabelCnt = 4;
    TVLMixLBLInfo &m = info.MixedLabelInfo;
    m.LABL_WIDT = QStringLiteral("40/50/"); // label 3 and 4 repeat 50
    m.MAGN_TOPX = QStringLiteral("10/60/110/160/");
    m.ROND_WIDT = QStringLiteral("2/3"); // the 3 is no value: 0 from label 2 on
    Navigated n(info);
    n.paint();
    const std::vector<FreeLabel> drawn = TakeFreeLabels(m, 4);
    n.model.CurrentLabel = 4; // so that label 1 is a switch too
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        n.nav.SelectLabel(k);
        ASSERT_EQ(n.model.CurrentLabel, k);
        const FreeLabel &f = drawn[static_cast<std::size_t>(k - 1)];
        // The label on the designer is the one the navigator draws: never
        // the 0 × 0 label of a list that ran out.
        EXPECT_EQ(n.model.Sheet().WidthMM(), f.width);
        EXPECT_EQ(n.model.Sheet().HeightMM(), f.height);
        EXPECT_EQ(n.model.Sheet().HeightMM(), 30);
        const MixLabelEntry e = ParseMixLabelEntry(n.model.GetMixLabelInfo(k));
        EXPECT_EQ(e.left, f.x);
        EXPECT_EQ(e.top, f.y);
        EXPECT_EQ(e.roundWidth, f.roundWidth);
        EXPECT_EQ(e.holeWidth, f.holeWidth);
    }
}

TEST(PvLabel, SelectLabelSwitchesTheDesignerAndTellsOnce)
{
    Navigated n;
    QSignalSpy changes(&n.nav, &TVLPvLabel::AfterLabelChange);
    n.add(2, 2);
    for (bool modified : {true, false}) {
        n.model.SetModified(modified);
        n.nav.SelectLabel(n.model.CurrentLabel == 1 ? 2 : 1);
        EXPECT_EQ(n.model.Modified(), modified);
    }
    EXPECT_EQ(n.model.CurrentLabel, 1);
    EXPECT_EQ(n.model.ObjectCount(), 1);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][1].toInt(), 1);

    // The current label, and labels off the sheet, change nothing.
    for (int label : {1, 17, -1, 100000}) {
        n.nav.SelectLabel(label);
        EXPECT_EQ(n.model.CurrentLabel, 1);
    }
    EXPECT_EQ(changes.size(), 2);

    // From the common design every label image is drawn again.
    n.nav.SelectLabel(0);
    EXPECT_EQ(n.model.CurrentLabel, 0);
    n.nav.SelectLabel(1);
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(n.model.ObjectCount(), 1);
}

TEST(PvLabel, ALabelTheDesignerCannotStoreIsNotLeft)
{
    Navigated n;
    n.add(2, 2);
    n.model.TempDir += QStringLiteral("no-such-folder/");
    ScriptedPrompterGuard prompter;
    QSignalSpy changes(&n.nav, &TVLPvLabel::AfterLabelChange);
    n.nav.SelectLabel(2);
    EXPECT_EQ(n.model.CurrentLabel, 1);
    EXPECT_EQ(n.model.ObjectCount(), 1);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(prompter->calls().size(), 1);
}

TEST(PvLabel, RefreshAndClearFollowTheDesignersSheet)
{
    Navigated n;
    QSignalSpy changes(&n.nav, &TVLPvLabel::AfterLabelChange);
    n.nav.RefreshFromDesigner();
    EXPECT_EQ(n.nav.SheetInfo(), n.model.SheetInfo());
    EXPECT_TRUE(n.nav.AcceptLabelChange());
    EXPECT_EQ(n.nav.SelectionMarks.size(), 16);

    // A hidden sheet: the current label, then none, and an empty A4.
    n.model.Sheet().SetVisible(false);
    n.nav.RefreshFromDesigner();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[1][1].toInt(), 1);
    EXPECT_EQ(changes[2][1].toInt(), -1);
    EXPECT_FALSE(n.nav.AcceptLabelChange());
    EXPECT_EQ(n.nav.SheetInfo().LabelRows, 0);
    EXPECT_EQ(n.nav.LabelWidth(), 0);
    EXPECT_EQ(n.nav.SheetInfo().SheetWidth, 210);
    EXPECT_TRUE(n.nav.SelectionMarks.isEmpty());
    EXPECT_TRUE(n.nav.AutoRepaint());

    // Without a designer: the empty paper, and nothing to select.
    TVLPvLabel alone;
    alone.SelectLabel(2);
    alone.RefreshFromDesigner();
    QImage image(alone.size(), QImage::Format_RGB32);
    Canvas canvas(&image);
    EXPECT_NO_THROW(alone.Paint(canvas));
}

TEST(PvLabel, ForgetsADesignerThatIsFreed)
{
    TVLPvLabel nav;
    {
        TVLDesignerModel model;
        nav.SetDesigner(&model);
        EXPECT_EQ(nav.Designer(), &model);
    }
    EXPECT_EQ(nav.Designer(), nullptr);
    nav.SelectLabel(2);
}

TEST(PvLabel, ZeroOrHugeSheetsShowNoLabels)
{
    struct Case
    {
        Extended width, height;
        std::int32_t across, down;
    };
    const Case cases[] = {{0, 297, 2, 8}, {210, 0, 2, 8}, {210, 297, -2, 8}, {210, 297, 100, 100}};
    for (const Case &c : cases) {
        TVLPvLabel nav;
        TVLSheetInfo info = a4TwoByEight();
        info.SheetWidth = c.width;
        info.SheetHeight = c.height;
        info.LabelRows = c.across;
        info.LabelCols = c.down;
        nav.SetSheetInfo(info);
        QImage image(nav.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Canvas canvas(&image);
            EXPECT_NO_THROW(nav.Paint(canvas));
        }
        EXPECT_EQ(nav.LabelAtPoint(50, 50), -1);
    }
}

TEST(PvLabel, AnOlderPerLabelDesignSurvivesSwitchingLabels)
{
    Navigated n;
    ScriptedPrompterGuard prompter;
    // A design of version 302 as loaded: its label files carry no version
    // word and text records end in a style byte.
    n.model.SetStreamVersion(302);
    n.addText(QStringLiteral("하나"), 2, TVLFontStyle::vlfsShade);
    n.addText(QStringLiteral("둘"), 12, TVLFontStyle::vlfsOutLine);
    ASSERT_TRUE(n.model.SwitchToLabel(2));
    n.addText(QStringLiteral("셋"), 2, TVLFontStyle::vlfsShade);
    ASSERT_TRUE(n.model.SwitchToLabel(1));
    // A clipboard copy puts the current version in force as well.
    n.model.SelectAll();
    n.model.CopySelection();

    n.nav.SelectLabel(2);
    ASSERT_EQ(n.model.ObjectCount(), 1);
    n.nav.SelectLabel(1);
    auto texts = [&](int label) {
        QStringList list;
        for (const auto &object : n.model.LoadLabelObjectList(label, false)) {
            const auto *text = dynamic_cast<const TVLLabel *>(object.get());
            list << (text ? text->Caption() + QString::number(int(text->GetVLFontStyle())) : QString());
        }
        return list;
    };
    EXPECT_EQ(texts(1), QStringList({QStringLiteral("하나2"), QStringLiteral("둘1")}));
    EXPECT_EQ(texts(2), QStringList({QStringLiteral("셋2")}));
    ASSERT_EQ(n.model.ObjectCount(), 2);
    EXPECT_EQ(static_cast<TVLLabel *>(n.model.Objects()[1])->Caption(), QStringLiteral("둘"));
    EXPECT_TRUE(prompter->calls().isEmpty()); // no label failed to read
}

TEST(PvLabel, TurnedItLaysThePaperOutAsALandscapePageAndMapsClicksIntoIt)
{
    const TVLSheetInfo turned = TurnedSheetInfo(a4TwoByEight());
    EXPECT_EQ(turned.SheetWidth, 297);
    EXPECT_EQ(turned.SheetHeight, 210);
    EXPECT_EQ(turned.LabelRows, 8);
    EXPECT_EQ(turned.LabelCols, 2);
    EXPECT_EQ(turned.LeftMargin, 14);
    EXPECT_EQ(turned.TopMargin, 5);
    EXPECT_EQ(turned.RightMargin, 10);
    EXPECT_EQ(turned.BottomMargin, 5);
    EXPECT_EQ(turned.DistCols, 2.5L);
    EXPECT_EQ(GetLabelWidth(turned), GetLabelHeight(a4TwoByEight()));
    EXPECT_EQ(GetLabelHeight(turned), GetLabelWidth(a4TwoByEight()));

    Navigated n;
    n.nav.resize(213, 300);
    n.nav.SetTurned(true);
    EXPECT_EQ(n.nav.LayoutSize(), QSize(300, 213));
    const QPoint p(17, 250);
    EXPECT_EQ(n.nav.FromLayout(n.nav.ToLayout(p)), p);
    // Every label is hit where the turned view shows it: the middle of its
    // layout box, mapped to the widget and back.
    for (int label = 1; label <= 16; ++label) {
        const DeviceRect b =
            GridLabelAt(n.nav.SheetInfo(), n.nav.Fit(), (label - 1) % 2, (label - 1) / 2).box;
        const QPoint shownAt = n.nav.FromLayout(QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
        const QPoint back = n.nav.ToLayout(shownAt);
        EXPECT_EQ(n.nav.LabelAtPoint(back.x(), back.y()), label);
    }
    // Label 1 lies at the bottom left, label 2 above it.
    const auto shownTop = [&](int label) {
        const DeviceRect b =
            GridLabelAt(n.nav.SheetInfo(), n.nav.Fit(), (label - 1) % 2, (label - 1) / 2).box;
        return n.nav.FromLayout(QPoint(b.left, b.top));
    };
    EXPECT_GT(shownTop(1).y(), shownTop(2).y());
    EXPECT_LT(shownTop(1).x(), shownTop(3).x());
}

} // namespace

namespace {

// Which objects share a top group, by their places in the drawing order;
// a group number that names no group is reported too.
std::string together(const TVLDesignerModel &model)
{
    QStringList shared;
    const QList<TVLGraphic *> objects = model.Objects();
    for (int i = 0; i < objects.size(); ++i)
        for (int j = i + 1; j < objects.size(); ++j) {
            const TGroupInfo *group = model.Groups().FindTopGroup(objects[i]);
            if (group && group == model.Groups().FindTopGroup(objects[j]))
                shared << QStringLiteral("%1-%2").arg(i).arg(j);
        }
    for (const TVLGraphic *o : objects)
        if (o->GroupID() != 0 && !model.Groups().Exists(o->GroupID()))
            shared << QStringLiteral("stray %1").arg(o->GroupID());
    return shared.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(PvLabel, GroupsOfALabelSurviveSwitchingAndSaving)
{
    Navigated n;
    // On label 1: two of its own objects grouped, inside a group with a
    // third; and a common object grouped with one of the label's own.
    TVLRect *a = n.add(1, 1);
    TVLRect *b = n.add(15, 1);
    TVLRect *c = n.add(30, 1);
    TVLRect *common = n.add(1, 20);
    common->SetLabelNo(1);
    TVLRect *d = n.add(15, 20);
    auto group = [&](QList<TVLGraphic *> objects) {
        n.model.ClearSelection();
        for (TVLGraphic *o : objects)
            n.model.SelectObject(o);
        n.model.GroupSelection();
    };
    group({a, b});
    group({a, c});
    group({common, d});
    ASSERT_EQ(together(n.model), "0-1 0-2 1-2 3-4");

    n.nav.SelectLabel(2);
    EXPECT_EQ(n.model.ObjectCount(), 1); // the common object
    n.nav.SelectLabel(1);
    // The common object comes first; the group across the common and the
    // label's own objects comes back as one group on each side.
    ASSERT_EQ(n.model.ObjectCount(), 5);
    EXPECT_EQ(together(n.model), "1-2 1-3 2-3");
    const TGroupInfo *top = n.model.Groups().FindTopGroup(n.model.Objects()[1]);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetSubGroups().size(), 1);

    // A saved part carries the label files: the groups come back with it.
    QByteArray part;
    ByteWriter out(&part);
    ASSERT_FALSE(SaveToStream(n.model, out).isEmpty());
    Navigated reopened;
    ByteReader in(part);
    LoadFromStream(reopened.model, in, 303);
    EXPECT_EQ(together(reopened.model), "1-2 1-3 2-3");
    EXPECT_EQ(reopened.model.Groups().Count(), n.model.Groups().Count());
}

TEST(PvLabel, TextsOutsideTheCodePageStayWholeUntilSavedAndAreFound)
{
    Navigated n;
    ScriptedPrompterGuard prompter;
    TVLLabel *cafe = n.addText(QStringLiteral("Café ★"), 2, TVLFontStyle::vlfsNone);
    n.addText(QStringLiteral("가나 ★"), 12, TVLFontStyle::vlfsNone); // all in the set
    n.add(1, 30);
    auto found = [&] {
        QStringList list;
        for (const UnstorableText &t : n.model.UnstorableTexts())
            list << QStringLiteral("%1 %2 %3").arg(t.label).arg(t.kindName, t.text);
        return list.join(QStringLiteral(" | ")).toStdString();
    };
    const QString kind = cafe->KindName();
    EXPECT_EQ(found(), QStringLiteral("1 %1 Café ★").arg(kind).toStdString());

    // Switching labels writes label 1's file, which cannot hold the é; the
    // label still comes back as the user left it, and is still found.
    n.nav.SelectLabel(2);
    n.addText(QStringLiteral("😀 웃음"), 2, TVLFontStyle::vlfsNone);
    EXPECT_EQ(found(), QStringLiteral("1 %1 Café ★ | 2 %1 😀 웃음").arg(kind).toStdString());
    n.nav.SelectLabel(1);
    EXPECT_EQ(static_cast<TVLLabel *>(n.model.Objects()[0])->Caption(), QStringLiteral("Café ★"));
    // The label images and the pages are drawn from the whole texts too.
    const auto two = n.model.LoadLabelObjectList(2, false);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(static_cast<const TVLLabel &>(*two[0]).Caption(), QStringLiteral("😀 웃음"));

    // The clipboard and undo keep them as well.
    n.model.SetMaxUndoLevel(10);
    n.model.SelectObject(n.model.Objects()[0]);
    n.model.CopySelection();
    n.model.Paste(true);
    n.model.DeleteSelection();
    n.model.Undo();
    ASSERT_EQ(n.model.ObjectCount(), 4);
    EXPECT_EQ(static_cast<TVLLabel *>(n.model.Objects()[3])->Caption(), QStringLiteral("Café ★"));
    n.model.Undo(); // the paste
    EXPECT_EQ(found(), QStringLiteral("1 %1 Café ★ | 2 %1 😀 웃음").arg(kind).toStdString());

    // A file written anew without them forgets them: nothing left to find.
    cafe = static_cast<TVLLabel *>(n.model.Objects()[0]);
    cafe->SetCaption(QStringLiteral("Cafe"));
    n.nav.SelectLabel(2);
    static_cast<TVLLabel *>(n.model.Objects().last())->SetCaption(QStringLiteral("웃음"));
    n.nav.SelectLabel(1);
    EXPECT_EQ(found(), "");
    EXPECT_TRUE(prompter->calls().isEmpty());
}
