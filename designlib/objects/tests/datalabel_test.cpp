/*
 * Tests for TVLData, a label bound to a field through the host's data link. Its caption follows
 * the source as it opens, moves, closes or is destroyed. An auto-sized label asks the host to
 * update its handles when its value grows. Printing records a text box holding the current value.
 * DataTestHost supplies the link and counts modified marks.
 */
#include "designlib/objects/datalabel.h"
#include "designlib/objects/tests/datatesthost.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/textobjects.h"

#include <gtest/gtest.h>
#include <memory>

TEST(DataLabel, CaptionFollowsTheSourceOpenedMovedAndClosed)
{
    DataTestHost host;
    MemoryDataSource data({QStringLiteral("name"), QStringLiteral("city")},
                          {{"Kim", "Seoul"}, {"Lee", "Busan"}});
    data.SetActive(false);
    host.link.SetDataSource(&data);
    TVLData label(&host);
    label.SetDataField(QStringLiteral("city"));

    // While the source is closed, the caption is the field name in brackets and the properties
    // dialog does not open.
    EXPECT_EQ(label.Caption(), QStringLiteral("[city]"));
    EXPECT_FALSE(label.Edit(EditAction::Properties)) << "no dialog without open data";

    data.SetActive(true);
    EXPECT_EQ(label.Caption(), QStringLiteral("Seoul"));
    const int marks = host.modifiedMarks;
    data.Next();
    EXPECT_EQ(label.Caption(), QStringLiteral("Busan"));
    EXPECT_EQ(host.modifiedMarks, marks) << "a record moving changes no design";

    label.SetDataField(QStringLiteral("zip"));
    // An unknown field shows the bracketed name with an error mark, and moving to another record
    // does not change that.
    EXPECT_EQ(label.Caption(), QStringLiteral("[zip] ERROR !!"));
    data.First();
    EXPECT_EQ(label.Caption(), QStringLiteral("[zip] ERROR !!"));

    label.SetDataField(QStringLiteral("name"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Kim"));
    EXPECT_TRUE(label.Edit(EditAction::Properties)) << "open data: the dialog's answer is always true";
    EXPECT_EQ(label.DialogField(), QStringLiteral("name"));
    // Create starts the dialog with no field chosen, even though Properties had shown "name".
    label.Edit(EditAction::Create);
    EXPECT_TRUE(label.DialogField().isEmpty()) << "a new label starts on the list's first field";

    data.SetActive(false);
    EXPECT_EQ(label.Caption(), QStringLiteral("[name]"));
}

TEST(DataLabel, AutoSizedLabelUpdatesItsHandlesWhenTheValueChanges)
{
    DataTestHost host;
    MemoryDataSource data({QStringLiteral("name")}, {{"Kim"}, {"Park Jiwoo of the long name"}});
    host.link.SetDataSource(&data);
    TVLData label(&host);
    label.SetAutoSize(true);
    label.SetDataField(QStringLiteral("name"));
    const int narrow = label.Width();
    host.handleUpdates.clear();
    // Moving to the longer value widens the auto-sized label and sends the host a handle update
    // for it.
    data.Next();
    EXPECT_GT(label.Width(), narrow);
    EXPECT_TRUE(host.handleUpdates.contains(&label));
}

TEST(DataLabel, FreedSourceLeavesTheLabelClosed)
{
    DataTestHost host;
    auto data = std::make_unique<MemoryDataSource>(QStringList{QStringLiteral("name")},
                                                   QVector<QStringList>{{"Kim"}});
    host.link.SetDataSource(data.get());
    TVLData label(&host);
    label.SetDataField(QStringLiteral("name"));
    ASSERT_EQ(label.Caption(), QStringLiteral("Kim"));

    // Destroying the source clears the link's source and deactivates the label's link. The caption
    // falls back to the bracketed name, and the dialog no longer opens.
    data.reset();
    EXPECT_EQ(host.link.GetDataSource(), nullptr);
    EXPECT_FALSE(label.Link().Active());
    EXPECT_EQ(label.Caption(), QStringLiteral("[name]"));
    EXPECT_FALSE(label.Edit(EditAction::Properties));
}

TEST(DataLabel, PrintsTheCurrentValueAsATextBox)
{
    DataTestHost host;
    MemoryDataSource data({QStringLiteral("name")}, {{"Kim"}, {"Lee"}});
    host.link.SetDataSource(&data);
    TVLData label(&host);
    label.SetObjectBounds(5, 5, 30, 8);
    label.SetDataField(QStringLiteral("name"));
    label.SetTransparent(false);
    label.SetColor(clAqua);

    TVLPPreview preview;
    preview.Clear();
    // The record is moved before printing, so the box holds the second record's value. The opaque
    // label's colour becomes the box's brush colour.
    data.Next();
    label.PrintTo(preview.Document(), 0, 0, 0, 0);
    const auto *text = dynamic_cast<const TVLPTextBoxObject *>(preview.Canvas()->LastObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, QStringLiteral("Lee"));
    EXPECT_EQ(text->Brush.Color, clAqua);
}
