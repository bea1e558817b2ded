// The drawing, text, colour and property commands through the window.
#include "editcommandsfixture.h"

namespace {

TEST_F(EditCommandsTest, LabelToolInsertsOneCentredLabelAndSelectionToolReturns)
{
    // Nothing is selected at the start: the text and object tools are off.
    EXPECT_FALSE(w->EditPanel().CBFontName->isEnabled());
    EXPECT_FALSE(w->EditPanel().radFont->isEnabled());
    EXPECT_FALSE(enabled("EditPropertyCmd"));
    w->Action(QStringLiteral("VLNoSelectCmd"))->trigger();
    EXPECT_EQ(m().ObjectCount(), 0);

    // Triggering the tool adds one label right away.
    w->Action(QStringLiteral("VLLabelCmd"))->trigger();
    ASSERT_EQ(m().ObjectCount(), 1);
    TVLGraphic *label = m().Objects().first();
    EXPECT_EQ(label->ObjectType(), TObjectType::otLabel);
    const int width = m().UnitsToPixels(40);
    // Centred in the client area: a 40 mm width of 151 pixels on a client 800 pixels wide puts the
    // left edge at (800 - 151) / 2 = 324 in integer division.
    EXPECT_EQ(label->Left(), (m().ClientSize().width() - width) / 2);
    // The label sits 5 pixels below the sheet's top margin converted to pixels.
    EXPECT_EQ(label->Top(), m().UnitsToPixels(m().Sheet().GetTop()) + 5);
    EXPECT_NEAR(label->ObjectWidthMM(), 40, 0.5);
    EXPECT_NEAR(label->ObjectHeightMM(), 8, 0.5);
    EXPECT_FALSE(static_cast<TVLLabel *>(label)->AutoSize());
    // After the insert the tool goes back to selection.
    EXPECT_EQ(m().DrawObjectType(), TObjectType::otNone);
    EXPECT_TRUE(w->Menus().tbEdit->isChecked());
}

TEST_F(EditCommandsTest, ClipArtWithoutFolderAsksForTheSettings)
{
    int dialogs = 0;
    // Counts settings dialogs instead of showing them.
    SetSettingsDialogHook([&](TfrmConfig &) { ++dialogs; });
    // A fresh start has no clip-art folder chosen.
    ASSERT_EQ(w->ClipArt().Gubun, 0);
    w->Action(QStringLiteral("VLClipartCmd"))->trigger();
    // A missing folder opens the settings once and prompts, inserting nothing.
    EXPECT_EQ(dialogs, 1);
    ASSERT_FALSE(prompts->calls().isEmpty());
    EXPECT_TRUE(
        prompts->calls().first().text.startsWith(QStringLiteral("클립아트경로가 지정되지 않았습니다.")));
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_TRUE(w->Menus().tbEdit->isChecked());
}

// What the tools show for a selection.
struct ToolState
{
    // One flag per tool, in the order the state lambda reads them.
    bool ungroup, group, align2, bringToFront, radFill, radFont, fontTools, saveImage, photoEdit;
};

TEST_F(EditCommandsTest, ToolsFollowTheSelection)
{
    auto *label = add<TVLLabel>(10);
    auto *rect = add<TVLRect>(80);
    auto *art = add<TVLWordArt>(150);
    auto *gif = add<TVLImage>(220);
    // Only a GIF header, enough to give the image a GIF kind.
    gif->SetPicture(Picture::fromBytes(PictureKind::Gif, QByteArray("GIF89a")));
    auto *a = add<TVLRect>(290);
    auto *b = add<TVLRect>(360);
    m().SelectObject(a);
    m().SelectObject(b);
    // a and b become one group, later selected as a single item.
    m().GroupSelection();
    TGroupInfo *group = m().Selection().first().Group();
    ASSERT_NE(group, nullptr);
    const auto state = [&] {
        return ToolState{enabled("ObjReleaseCmd"),
                         enabled("ObjBindCmd"),
                         enabled("AlignObjHorzLeft"),
                         enabled("BringToFrontCmd"),
                         w->EditPanel().radFill->isEnabled(),
                         w->EditPanel().radFont->isEnabled(),
                         enabled("FontCmd"),
                         enabled("ImageSaveFileCmd"),
                         enabled("ImageEditCmd")};
    };
    // Each case starts from an empty selection, selects its items in order, then reads the tools.
    const auto select = [&](std::initializer_list<DesignItem> items) {
        m().ClearSelection();
        for (const DesignItem &item : items)
            m().SelectItem(item);
        return state();
    };
    struct Case
    {
        const char *what;
        std::initializer_list<DesignItem> items;
        ToolState want;
    };
    // With a group and an object, grouping is on while alignment stays off. A rectangle alone
    // offers fill but not font, and word art offers font but not fill. A GIF alone offers saving
    // but never photo editing.
    const Case cases[] = {
        {"one group", {group}, {true, false, false, false, false, false, false, false, false}},
        {"group and object", {group, rect}, {false, true, false, false, false, false, false, false, false}},
        {"one rectangle", {rect}, {false, false, false, true, true, false, false, false, false}},
        {"word art", {art}, {false, false, false, true, false, true, true, false, false}},
        {"label then rectangle", {label, rect}, {false, true, true, true, true, true, true, false, false}},
        {"gif image", {gif}, {false, false, false, true, false, false, false, true, false}},
        // Saving a picture acts on the first object's picture only.
        {"label and image", {label, gif}, {false, true, true, true, true, true, true, false, false}},
        {"cleared", {}, {false, false, false, false, false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        const ToolState got = select(c.items);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(got.ungroup, c.want.ungroup);
        EXPECT_EQ(got.group, c.want.group);
        EXPECT_EQ(got.align2, c.want.align2);
        EXPECT_EQ(got.bringToFront, c.want.bringToFront);
        EXPECT_EQ(got.radFill, c.want.radFill);
        EXPECT_EQ(got.radFont, c.want.radFont);
        EXPECT_EQ(got.fontTools, c.want.fontTools);
        EXPECT_EQ(got.saveImage, c.want.saveImage);
        EXPECT_EQ(got.photoEdit, c.want.photoEdit);
    }
    // Nothing selected: nothing to cut or copy.
    EXPECT_FALSE(enabled("EditCutCmd"));
    EXPECT_FALSE(enabled("EditCopyCmd"));

    // The object pop-up of a GIF picture.
    select({gif});
    w->EditPanel().PMObjectPopup();
    QAction *imageEdit = w->EditPanel().pmObject->findChild<QAction *>(QStringLiteral("mnImageEdit"));
    // For a GIF the image edit item is shown but disabled.
    EXPECT_TRUE(imageEdit->isVisible());
    EXPECT_FALSE(imageEdit->isEnabled());
    select({label});
    w->EditPanel().PMObjectPopup();
    EXPECT_TRUE(w->EditPanel().pmObject->findChild<QAction *>(QStringLiteral("U1"))->isVisible());
    // With a label selected the same item is hidden.
    EXPECT_FALSE(imageEdit->isVisible());
    // The insert pop-up shows the items of the button it opens from; the
    // tools themselves stay as they are.
    w->Menus().tbShapeClick();
    EXPECT_TRUE(w->Menus().pmInsert->actions().contains(w->Action(QStringLiteral("VLCircleCmd"))));
    EXPECT_FALSE(w->Menus().pmInsert->actions().contains(w->Action(QStringLiteral("VLArrowCmd"))));
    w->Menus().tbLineArrowClick();
    // The line button's pop-up swaps the shape items for line items.
    EXPECT_FALSE(w->Menus().pmInsert->actions().contains(w->Action(QStringLiteral("VLCircleCmd"))));
    EXPECT_TRUE(w->Menus().pmInsert->actions().contains(w->Action(QStringLiteral("VLArrowCmd"))));
    // Moving items into the pop-up leaves the actions themselves enabled.
    EXPECT_TRUE(w->Action(QStringLiteral("VLCircleCmd"))->isEnabled());
}

TEST_F(EditCommandsTest, TextToolsChangeTextObjectsOnly)
{
    auto *label = add<TVLLabel>(10);
    auto *second = add<TVLLabel>(80);
    auto *rect = add<TVLRect>(150);
    const GraphicPen pen = rect->Pen();
    const CanvasBrush brush = rect->Brush();
    m().SelectObject(label);
    m().SelectObject(second);
    m().SelectObject(rect);

    // A size typed in the combo reaches every selected text, while the rectangle has no font.
    w->EditPanel().CBFontSize->setCurrentText(QStringLiteral("36"));
    w->EditPanel().FontNameCmdExecute(w->EditPanel().CBFontSize);
    EXPECT_EQ(label->GetFontSize(), 36);
    EXPECT_EQ(second->GetFontSize(), 36);
    // With outline and bold checked, bold reaches both labels but the outline style appears on the
    // first label only.
    w->Menus().tool("tbOutLine")->setChecked(true);
    w->Menus().tool("tbBold")->setChecked(true);
    w->Action(QStringLiteral("FontNameCmd"))->trigger();
    EXPECT_TRUE(label->GetFontStyle() & FontBold);
    EXPECT_TRUE(second->GetFontStyle() & FontBold);
    EXPECT_EQ(label->GetVLFontStyle(), TVLFontStyle::vlfsOutLine);
    EXPECT_EQ(second->GetVLFontStyle(), TVLFontStyle::vlfsNone);
    // Horizontal alignment index 2 gives right justification.
    w->EditPanel().FontHArCmdExecute(2);
    EXPECT_EQ(second->Alignment(), TAlignment::taRightJustify);
    w->EditPanel().radFont->setChecked(true);
    // With the font target chosen, a colour changes the text colour and leaves the rectangle's pen
    // and brush alone.
    w->EditPanel().pnColorSelect->SetColor(clRed);
    EXPECT_EQ(second->Font().color, clRed);
    EXPECT_EQ(rect->Pen(), pen);
    EXPECT_EQ(rect->Brush(), brush);

    // A pasted size that is no whole number changes nothing, not even the undo list.
    const int steps = m().UndoCount();
    w->EditPanel().CBFontSize->setCurrentText(QStringLiteral("1x"));
    w->EditPanel().FontNameCmdExecute(w->EditPanel().CBFontSize);
    // The unchanged undo count shows the bad size was dropped before any undo step was recorded.
    EXPECT_EQ(m().UndoCount(), steps);
    EXPECT_EQ(label->GetFontSize(), 36);

    // Word art has no vertical layout.
    auto *art = add<TVLWordArt>(220);
    m().ClearSelection();
    m().SelectObject(art);
    const TTextLayout before = art->Layout();
    // Vertical alignment on word art leaves its layout as it was.
    w->EditPanel().FontVArCmdExecute(2);
    EXPECT_EQ(art->Layout(), before);

    // A cancelled property dialog copies nothing.
    m().ClearSelection();
    m().SelectObject(rect);
    m().SelectObject(label);
    // The rectangle is selected first and gets a new pen; the cancelled dialog must not copy it to
    // the label.
    rect->SetPen(GraphicPen{clBlue, PenStyle::Solid, 3});
    // The fixture's modal runner cancels the dialog.
    w->EditPanel().EditPropertyCmdExecute();
    EXPECT_EQ(label->GetFontSize(), 36);
    EXPECT_EQ(label->Pen().color, pen.color);
}

TEST_F(EditCommandsTest, FontColourReachesEveryTextAndNoShapesPen)
{
    // Brings the edit panel's page forward before its controls are clicked.
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    auto *label = add<TVLLabel>(10);
    auto *rect = add<TVLRect>(80);
    auto *vertical = add<TVLVLabel>(150);
    // The first text's pen differs from the shape's, which would lose its
    // outline if it took the text's.
    label->SetPen(GraphicPen{clBlack, PenStyle::Clear});
    const GraphicPen pen = rect->Pen();
    const CanvasBrush brush = rect->Brush();
    const TColor labelWas = label->Font().color;
    const TColor verticalWas = vertical->Font().color;
    m().SelectObject(label);
    m().SelectObject(rect);
    m().SelectObject(vertical);
    // The target is chosen with a mouse click on the font radio, as a user would choose it.
    QTest::mouseClick(w->EditPanel().radFont, Qt::LeftButton);
    ColorSelectPanel &panel = *w->EditPanel().pnColorSelect;
    const int red = static_cast<int>(ColorSelectPanel::Swatches().indexOf(clRed));
    ASSERT_GE(red, 0);
    // Clicking the centre of the red swatch picks red through the panel's own mouse handling.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.SwatchRect(red).center());
    EXPECT_EQ(label->Font().color, clRed);
    EXPECT_EQ(vertical->Font().color, clRed);
    EXPECT_EQ(rect->Pen(), pen);
    EXPECT_EQ(rect->Brush(), brush);

    QToolButton *undo = w->Menus().tool("btnUndo");
    ASSERT_TRUE(undo && undo->isEnabled());
    // One undo click restores both texts, so the colour change was a single step.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(label->Font().color, labelWas);
    EXPECT_EQ(vertical->Font().color, verticalWas);
    EXPECT_EQ(rect->Pen(), pen);
}

// What the colour targets may change on an object.
struct Look
{
    CanvasBrush brush;
    GraphicPen pen;
    CanvasFont font;
    TColor colour;
    bool transparent;
    friend bool operator==(const Look &, const Look &) = default;
};

// Transparency is read only from text objects; every other kind counts as not transparent.
Look lookOf(const TVLGraphic *g)
{
    const auto *text = dynamic_cast<const TVLCustomLabel *>(g);
    return {g->Brush(), g->Pen(), g->Font(), g->Color(), text && text->GetTransparent()};
}

TEST_F(EditCommandsTest, ColourTargetsReachOnlyObjectsReadingTheFirstsStyleAlike)
{
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    auto *text = add<TVLLabel>(10);
    auto *rect = add<TVLRect>(80);
    auto *text2 = add<TVLLabel>(150);
    auto *rect2 = add<TVLRect>(220);
    // Every value differs between the objects, so a copy across kinds shows.
    text->SetColor(clYellow);
    text->SetBrush(CanvasBrush{clFuchsia, BrushStyle::Solid});
    text->SetPen(GraphicPen{clBlack, PenStyle::Clear});
    text->SetFontSize(12);
    text->SetTransparent(false);
    text2->SetTransparent(false);
    text2->SetColor(clAqua);
    text2->SetFontName(QStringLiteral("Serif"));
    text2->SetFontSize(30);
    rect->SetBrush(CanvasBrush{clLime, BrushStyle::Solid});
    rect->SetPen(GraphicPen{clBlue, PenStyle::Solid, 2});
    rect2->SetBrush(CanvasBrush{clSilver, BrushStyle::Solid});
    rect2->SetPen(GraphicPen{clGreen, PenStyle::Dash, 1});
    // Looks are recorded in this order, so before[i] belongs to all[i].
    const QList<TVLGraphic *> all{text, rect, text2, rect2};
    QList<Look> before;
    for (TVLGraphic *g : all)
        before.append(lookOf(g));
    // Each selection starts with a text or a shape, then has one object of the other kind and one
    // more of the first's kind.
    const QList<TVLGraphic *> textFirst{text, rect, text2};
    const QList<TVLGraphic *> rectFirst{rect, text, rect2};
    QWidget *tran = w->EditPanel().radTran;
    const struct
    {
        const char *what;
        QList<TVLGraphic *> selection;
        QWidget *target;                // a target radio, then red chosen; or the transparency button
        std::function<void()> followed; // the first and its family
        QList<TVLGraphic *> kept;
    } cases[] = {
        {"text first, fill",
         textFirst,
         w->EditPanel().radFill,
         [&] {
             EXPECT_EQ(text->Color(), clRed);
             EXPECT_EQ(text2->Color(), clRed);
         },
         {rect}},
        // A line colour is a pen colour: the shapes take the first text's,
        // the texts keep their font size.
        {"text first, line",
         textFirst,
         w->EditPanel().radLine,
         [&] {
             EXPECT_EQ(text->Pen().color, clRed);
             EXPECT_EQ(rect->Pen().color, clRed);
             EXPECT_EQ(rect->Brush(), before[1].brush);
         },
         {text2}},
        {"text first, transparency",
         textFirst,
         tran,
         [&] {
             EXPECT_TRUE(text->GetTransparent());
             EXPECT_TRUE(text2->GetTransparent());
         },
         {rect}},
        {"rect first, fill",
         rectFirst,
         w->EditPanel().radFill,
         [&] {
             EXPECT_EQ(rect->Brush(), (CanvasBrush{clRed, BrushStyle::Solid}));
             EXPECT_EQ(rect2->Brush(), (CanvasBrush{clRed, BrushStyle::Solid}));
         },
         {text}},
        {"rect first, line",
         rectFirst,
         w->EditPanel().radLine,
         [&] {
             EXPECT_EQ(rect->Pen().color, clRed);
             EXPECT_EQ(rect2->Pen().color, clRed);
         },
         {text}},
        {"rect first, transparency",
         rectFirst,
         tran,
         [&] { EXPECT_EQ(rect->Brush().style, BrushStyle::Clear); },
         {text}},
    };
    ColorSelectPanel &panel = *w->EditPanel().pnColorSelect;
    const int red = static_cast<int>(ColorSelectPanel::Swatches().indexOf(clRed));
    ASSERT_GE(red, 0);
    QToolButton *undo = w->Menus().tool("btnUndo");
    const auto click = [](QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int steps = m().UndoCount();
        // A target is checked while a shape is selected, which offers all
        // three: a text first offers no line target, but keeps it checked.
        m().ClearSelection();
        m().SelectObject(rect);
        // The radio is clicked while the rectangle is selected, since only then are all three
        // targets offered.
        if (c.target != tran)
            click(c.target);
        m().ClearSelection();
        // Black first, so that picking red is always a change.
        panel.SetColor(clBlack);
        for (TVLGraphic *g : c.selection)
            m().SelectObject(g);
        // The transparency button acts by itself; the other targets need a colour picked.
        if (c.target == tran)
            click(tran);
        else
            QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.SwatchRect(red).center());
        c.followed();
        for (TVLGraphic *g : c.kept)
            EXPECT_EQ(lookOf(g), before[all.indexOf(g)]) << all.indexOf(g);
        // Undo runs until the step count is back where it started; the enabled check stops the
        // loop if undo runs out first.
        while (m().UndoCount() > steps && undo->isEnabled())
            QTest::mouseClick(undo, Qt::LeftButton);
        // After the undo every object, followers included, must be exactly as recorded.
        for (int i = 0; i < all.size(); ++i)
            EXPECT_EQ(lookOf(all[i]), before[i]) << "after undo: " << i;
    }
}

TEST_F(EditCommandsTest, ConfirmedPropertiesRestyleOnlyTheFirstsKind)
{
    auto *text = add<TVLLabel>(10);
    auto *rect = add<TVLRect>(80);
    auto *text2 = add<TVLLabel>(150);
    auto *rect2 = add<TVLRect>(220);
    // Every value differs between the objects, so a copy across kinds shows.
    text->SetBrush(CanvasBrush{clFuchsia, BrushStyle::Solid});
    text->SetPen(GraphicPen{clBlack, PenStyle::Clear});
    text->SetFontSize(12);
    text2->SetFontName(QStringLiteral("Serif"));
    text2->SetFontSize(30);
    rect->SetBrush(CanvasBrush{clLime, BrushStyle::Solid});
    rect->SetPen(GraphicPen{clBlue, PenStyle::Solid, 2});
    rect2->SetBrush(CanvasBrush{clSilver, BrushStyle::Cross});
    rect2->SetPen(GraphicPen{clGreen, PenStyle::Dash, 1});
    // Cancelled (the fixture's answer): a shape's Edit answers true even so.
    m().SelectObject(rect);
    m().SelectObject(rect2);
    const Look cancelled = lookOf(rect2);
    w->Action(QStringLiteral("EditPropertyCmd"))->trigger();
    // Even with the dialog cancelled, rect2 keeps its look.
    EXPECT_EQ(lookOf(rect2), cancelled);

    // From here on, the dialog is confirmed with its OK button.
    DialogKit::setModalRunner([](QDialog &dialog) {
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
        return dialog.result();
    });
    const struct
    {
        const char *what;
        TVLGraphic *first, *kept, *follower;
    } cases[] = {{"text, rect, text", text, rect, text2}, {"rect, text, rect", rect, text, rect2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m().ClearSelection();
        for (TVLGraphic *g : {c.first, c.kept, c.follower})
            m().SelectObject(g);
        const Look kept = lookOf(c.kept);
        ASSERT_TRUE(enabled("EditPropertyCmd"));
        w->Action(QStringLiteral("EditPropertyCmd"))->trigger();
        EXPECT_EQ(lookOf(c.kept), kept);
        if (c.first == text) {
            // A text first: the following text takes its font.
            EXPECT_EQ(text2->Font(), text->Font());
        } else {
            // A shape first: the following shape takes its pen and brush.
            EXPECT_EQ(rect2->Pen(), rect->Pen());
            EXPECT_EQ(rect2->Brush(), rect->Brush());
        }
    }
}

TEST_F(EditCommandsTest, UndoAfterConfirmedPropertiesGivesBackEveryObjectThatFollowed)
{
    auto *text = add<TVLLabel>(10);
    auto *text2 = add<TVLLabel>(150);
    auto *rect = add<TVLRect>(220);
    text->SetFontSize(12);
    text2->SetFontName(QStringLiteral("Serif"));
    text2->SetFontSize(30);
    // Undo builds each object again from its record: they are found by place.
    const QList<TVLGraphic *> objects = m().Objects();
    // Positions are kept because undo rebuilds the objects, so the old pointers no longer name
    // them.
    const qsizetype firstAt = objects.indexOf(text), followerAt = objects.indexOf(text2);
    const Look first = lookOf(text), follower = lookOf(text2), shape = lookOf(rect);
    for (TVLGraphic *g :
         {static_cast<TVLGraphic *>(text), static_cast<TVLGraphic *>(text2), static_cast<TVLGraphic *>(rect)})
        m().SelectObject(g);
    DialogKit::setModalRunner([](QDialog &dialog) {
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
        return dialog.result();
    });
    const int steps = m().UndoCount();
    w->Action(QStringLiteral("EditPropertyCmd"))->trigger();
    ASSERT_EQ(text2->Font(), text->Font());
    EXPECT_EQ(m().UndoCount(), steps + 1) << "one step for the dialog and the objects that followed it";

    QTest::mouseClick(w->Menus().tool("btnUndo"), Qt::LeftButton);
    // One undo click removes that single step.
    EXPECT_EQ(m().UndoCount(), steps);
    EXPECT_EQ(lookOf(m().Objects().at(firstAt)), first);
    EXPECT_EQ(lookOf(m().Objects().at(followerAt)), follower);
    // The rectangle, added last, is back() in the object list and keeps its look.
    EXPECT_EQ(lookOf(m().Objects().back()), shape);
}

} // namespace
