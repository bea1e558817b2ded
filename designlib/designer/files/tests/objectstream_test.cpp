/*
 * Tests the designer model's object stream. Writing the whole design or one label scope gives a
 * version word, the object items and the group items. Reading renumbers groups, accepts streams
 * with no word or an older word, passes over type bytes that have no record, stops with
 * StreamReadError on damage, and maps old type codes. Each test builds a StreamDesign and compares
 * raw bytes made with hex() against what the model writes or reads. designLibState() is global,
 * and ReadVersion and OlderReadVersion change as streams are read and written, so tests set them
 * before a call and check them afterwards.
 */
#include "designlib/designer/surface/tests/streamtestdesign.h"

#include "designlib/designer/files/tests/oldfiles.h"

#include "platform/ui/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectStream, WholeDesignIsVersionObjectsInChildOrderThenTopGroups)
{
    StreamDesign d;
    TVLRect *a = d.add(1, 1);
    TVLEllipse *loose = d.add<TVLEllipse>(20, 1);
    TVLRect *b = d.add(40, 1);
    d.model.SelectObject(a);
    d.model.SelectObject(b);
    // Grouping a and b first makes the group that the next grouping nests, and the selection then
    // holds that new group.
    d.model.GroupSelection(); // group 1
    TGroupInfo *inner = d.model.Selection().first().Group();
    d.model.SelectObject(loose);
    d.model.GroupSelection(); // group 2 holds group 1 and the ellipse

    // Objects are written in the order they were added, so the ungrouped ellipse sits between the
    // two grouped rectangles, and the two groups become a single trailing group item.
    const QByteArray expected = hex("2F01") + d.item(*a) + d.item(*loose) + d.item(*b) +
                                // one item for the top group: the nested group first
                                hex("19 02000000  01000000 02000000  02000000 00000000");
    // The inner group points to the outer one, and this parent link is what the single group item
    // carries for it.
    EXPECT_EQ(inner->ParentId(), 2);
    EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteAllObjects(out); }), expected);
    // Scope 0 is expected to give exactly the bytes of a whole-design write.
    EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteObjectsOfScope(out, 0); }), expected);
}

TEST(ObjectStream, ScopesWriteTheirObjectsWithTheWordTheReadVersionCalls)
{
    StreamDesign d;
    TVLRect *common = d.add(1, 1);
    common->SetLabelNo(1);
    TVLRect *own = d.add(20, 1); // the page tag: 10001
    d.model.SelectObject(common);
    d.model.SelectObject(own);
    d.model.GroupSelection(); // no group item in a scope

    // Fields: the ReadVersion in force before the write, the scope to write, the word expected in
    // front, the object the scope must write (null means label 7's own object), and the
    // ReadVersion expected afterwards.
    struct Case
    {
        std::uint16_t readVersion;
        int scope;
        QByteArray word;
        TVLRect *object;
        std::uint16_t versionAfter;
    };
    // Scope -1 writes the label-1 object and scope -2 the page-tagged one, and at 301 and 302 no
    // word is written. In each row except the last the version after equals the version before;
    // 420 ends at 303 and writes the same word as the 303 rows.
    const Case cases[] = {
        {303, -1, hex("2F01"), common, 303},
        {302, -1, {}, common, 302},
        {301, -2, {}, own, 301},
        {303, -2, hex("2F01"), own, 303},
        {250, 7, hex("FA00"), nullptr, 250},
        {420, 7, hex("2F01"), nullptr, 303},
    };
    TVLRect *seven = nullptr; // label 7's own object, placed for the last cases
    // Each case is taken by value, so filling in c.object changes only the copy and leaves the
    // table as it is.
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.readVersion << " scope " << c.scope);
        if (!c.object) {
            // Label 7's object is added only when the first case that needs it runs, so the scopes
            // written before that point never contain it.
            if (!seven) {
                seven = d.add(40, 1);
                seven->SetLabelNo(7);
            }
            c.object = seven;
        }
        // The expected item is serialized at the version the write ends at, because that is the
        // record layout the written item uses. ReadVersion is then put back to the case's starting
        // value for the write itself.
        designLibState().ReadVersion = c.versionAfter;
        const QByteArray item = d.item(*c.object);
        designLibState().ReadVersion = c.readVersion;
        const QByteArray written =
            d.write([&](ByteWriter &out) { d.model.WriteObjectsOfScope(out, c.scope); });
        // Both sides are compared as hex text so that a mismatch prints bytes that can be read.
        EXPECT_EQ(written.toHex().toStdString(), (c.word + item).toHex().toStdString());
        EXPECT_EQ(designLibState().ReadVersion, c.versionAfter);
    }
}

TEST(ObjectStream, GroupsAreRenumberedAfreshOnEveryRead)
{
    StreamDesign source;
    TVLRect *a = source.add(1, 1);
    TVLRect *b = source.add(20, 1);
    a->SetGroupID(7);
    b->SetGroupID(9);
    // Stored numbers 7 (inside 9) and 9, as another design wrote them.
    const QByteArray stream = hex("2F01") + source.item(*a) + source.item(*b) +
                              hex("19 02000000  07000000 09000000  09000000 00000000");

    StreamDesign d;
    // With the last group id at 4, the next two groups made are numbered 5 and 6, whatever numbers
    // the stream stored.
    d.model.SetLastGroupId(4);
    const QList<TVLGraphic *> first = d.read(stream, true);
    ASSERT_EQ(first.size(), 2);
    // The stored 7 lies inside the stored 9, so it is read first and becomes 5, and the stored 9
    // becomes 6.
    EXPECT_EQ(first[0]->GroupID(), 5);
    EXPECT_EQ(first[1]->GroupID(), 6);
    ASSERT_EQ(d.model.Groups().Count(), 2);
    TGroupInfo *top = d.model.Groups().Items(1);
    EXPECT_EQ(top->Id(), 6);
    EXPECT_EQ(d.model.Groups().Items(0)->ParentId(), 6);
    EXPECT_EQ(d.model.Groups().FindTopGroup(first[0]), top);
    // Reading with true selects what was read, and for grouped objects that selection is their top
    // group rather than the single objects.
    EXPECT_EQ(d.model.Selection(), QList<DesignItem>{top});
    EXPECT_TRUE(d.model.Modified());
    // Objects read onto the surface take the current page tag as their label number.
    EXPECT_EQ(first[0]->LabelNo(), d.model.PageTag);

    // A second read of the same bytes goes on from the last number given, to 7 and 8, and adds two
    // more groups; the new top group must not take in objects from the first read.
    const QList<TVLGraphic *> second = d.read(stream);
    EXPECT_EQ(second[0]->GroupID(), 7);
    EXPECT_EQ(second[1]->GroupID(), 8);
    EXPECT_EQ(d.model.Groups().Count(), 4);
    EXPECT_FALSE(d.model.Groups().Items(3)->ContainsObject(first[0]));
}

TEST(ObjectStream, GroupItemsOnlyGatherObjectsAlreadyRead)
{
    StreamDesign source;
    TVLRect *a = source.add(1, 1);
    a->SetGroupID(3);
    // The group item comes before the object it names, so when it is read no object with group 3
    // exists yet, and the rectangle stays ungrouped.
    const QByteArray stream = hex("2F01 19 01000000 03000000 00000000") + source.item(*a);
    StreamDesign d;
    const QList<TVLGraphic *> read = d.read(stream);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(d.model.Groups().FindTopGroup(read[0]), nullptr);
}

TEST(ObjectStream, StreamsWithoutAVersionWordAreReadAt301Or302)
{
    StreamDesign source;
    TVLRect *a = source.add(3, 4, 12, 6);
    designLibState().ReadVersion = 302;
    const QByteArray stream = source.item(*a); // no word: a type byte first

    // Each starting ReadVersion gets a fresh StreamDesign. A stream with no word is read at 302
    // only when 302 is already in force, and otherwise at 301.
    for (std::uint16_t before : {std::uint16_t(302), std::uint16_t(301), std::uint16_t(303)}) {
        SCOPED_TRACE(before);
        StreamDesign d;
        designLibState().ReadVersion = before;
        const QList<TVLGraphic *> read = d.read(stream);
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(designLibState().ReadVersion, before == 302 ? 302 : 301);
        // The bounds must come through unchanged: width 12, and a left edge 3 mm inside the sheet.
        EXPECT_EQ(read[0]->ObjectWidthMM(), 12);
        EXPECT_EQ(read[0]->ObjectLeftMM(), d.model.Sheet().LeftMM() + 3);
    }
}

TEST(ObjectStream, DamagedStreamsStopWithAnErrorAndKeepWhatWasRead)
{
    StreamDesign source;
    const QByteArray rect = source.item(*source.add(1, 1));
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // Every case starts with one whole rectangle and then damage: a record cut off after 20 bytes,
    // a group count of -1, or a group count larger than the records that follow.
    const Case cases[] = {
        {"short record", hex("2F01") + rect + rect.left(20)},
        {"negative group count", hex("2F01") + rect + hex("19 FFFFFFFF")},
        {"group count beyond the stream", hex("2F01") + rect + hex("19 03000000 01000000 00000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StreamDesign d;
        ByteReader in(c.bytes);
        // The read must throw. The checks after it require the rectangle read before the damage to
        // stay on the surface, selected and page-tagged, with the design still not marked
        // modified.
        EXPECT_THROW(d.model.ReadObjects(in, true), StreamReadError);
        ASSERT_EQ(d.model.ObjectCount(), 1);
        EXPECT_TRUE(d.model.IsSelected(d.model.Objects().first()));
        EXPECT_EQ(d.model.Objects().first()->LabelNo(), d.model.PageTag);
        EXPECT_FALSE(d.model.Modified());
    }
}

TEST(ObjectStream, TypeBytesWithoutARecordArePassedOver)
{
    StreamDesign source;
    const QByteArray rect = source.item(*source.add(1, 1));
    // Writes a rectangle with an explicit record version of 222, giving a record in an older
    // layout to place after an older version word.
    const QByteArray older = source.write([&](ByteWriter &out) {
        RecordContext context;
        context.version = 222;
        context.designer = &source.model;
        out.writeUInt8(static_cast<std::uint8_t>(TObjectType::otRect));
        VLDFileStream::WriteObject(out, context, *source.model.Objects().first());
    });
    // Surface readers place objects on the model and list readers fill a vector, which is why the
    // count below adds the two together.
    enum class Reader { Surface, List, OldSurface, OldList };
    struct Case
    {
        const char *name;
        Reader reader;
        QByteArray bytes;
    };
    // Each stream holds exactly two records with type bytes between them that carry no record. The
    // reader must pass over these bytes and still read both records and reach the end of the
    // input.
    const Case cases[] = {
        {"creation mode", Reader::Surface, hex("2F01") + rect + hex("03") + rect},
        {"the 2D barcode and the end of the kinds", Reader::Surface,
         hex("2F01") + hex("10") + rect + hex("1A") + rect},
        {"a byte of no kind in a list", Reader::List, hex("2F01") + rect + hex("0C 0D") + rect},
        {"an older stream read as current", Reader::Surface, hex("DE00") + older + hex("11") + older},
        {"an older stream's later kinds", Reader::OldSurface,
         hex("DE00") + older + hex("03 10 11 16") + older},
        {"an older list", Reader::OldList, hex("DE00") + older + hex("16") + older},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StreamDesign d;
        ByteReader in(c.bytes);
        std::vector<std::unique_ptr<TVLGraphic>> list;
        switch (c.reader) {
        case Reader::Surface:
            d.model.ReadObjects(in, false);
            break;
        case Reader::List:
            d.model.ReadObjectList(in, list);
            break;
        case Reader::OldSurface:
            d.model.ReadObjectsOld(in, false);
            break;
        case Reader::OldList:
            d.model.ReadObjectListOld(in, list);
            break;
        }
        // Only one of the two places receives objects in a given case, so the sum counts the
        // records read either way.
        const int read = d.model.ObjectCount() + static_cast<int>(list.size());
        EXPECT_EQ(read, 2);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(ObjectStream, ListReadingStopsAtTheFirstGroupItem)
{
    StreamDesign source;
    const QByteArray rect = source.item(*source.add(1, 1));
    StreamDesign d;
    // A group item with a count of zero comes between two rectangles; the list reader stops there,
    // and the second rectangle is left unread.
    ByteReader in(hex("2F01") + rect + hex("19 00000000") + rect);
    std::vector<std::unique_ptr<TVLGraphic>> list;
    d.model.ReadObjectList(in, list);
    EXPECT_EQ(list.size(), 1u);
    // Reading into a list leaves the surface empty and does not mark the design modified.
    EXPECT_EQ(d.model.ObjectCount(), 0);
    EXPECT_FALSE(d.model.Modified());
}

TEST(ObjectStream, GroupRecordsNumberedZeroOrInACircleStayHarmless)
{
    StreamDesign source;
    TVLRect *a = source.add(1, 1);
    TVLRect *loose = source.add(20, 1);
    a->SetGroupID(5);
    // 5 under 6 and 6 under 5; a record numbered 0 would take in every
    // loose object.
    const QByteArray stream = hex("2F01") + source.item(*a) + source.item(*loose) +
                              hex("19 03000000  05000000 06000000  06000000 05000000  00000000 00000000");
    StreamDesign d;
    const QList<TVLGraphic *> read = d.read(stream);
    // Of the three group records, only two groups are kept.
    ASSERT_EQ(d.model.Groups().Count(), 2);
    // Neither kept group contains itself, so the loop between 5 and 6 creates no group that holds
    // itself.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(d.model.Groups().Items(i)->ContainsGroup(d.model.Groups().Items(i)));
    // The rectangle stored with group 5 ends up grouped, while the loose ellipse stays ungrouped;
    // so the record numbered 0 gathered nothing.
    EXPECT_NE(d.model.Groups().FindTopGroup(read[0]), nullptr);
    EXPECT_EQ(d.model.Groups().FindTopGroup(read[1]), nullptr);
}

TEST(ObjectStream, OlderStreamsReadTheKindsWhoseRecordsStayed)
{
    StreamDesign source;
    const QByteArray rect = source.item(*source.add(1, 1));
    designLibState().ReadVersion = 302;
    StreamDesign d;
    designLibState().ReadVersion = 302;
    // The rectangle's record reads under an older word. The checks after it show OlderReadVersion
    // set to 200 while ReadVersion stays at 302.
    EXPECT_EQ(d.read(hex("C800") + rect).size(), 1);
    EXPECT_EQ(designLibState().OlderReadVersion, 200);
    EXPECT_EQ(designLibState().ReadVersion, 302);
    // A kind whose record changed since is read in the layout of the word.
    oldfiles::SourceDesign older;
    // A source design streamed at 222 holds a rectangle and then a label, and the label's record
    // has the older layout.
    ByteReader label(older.stream(222));
    const QList<TVLGraphic *> read = d.model.ReadObjects(label, false);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(dynamic_cast<TVLLabel &>(*read[1]).Caption(), QStringLiteral("옛 라벨"));
}

TEST(ObjectStream, ANewerOldStreamIsReadOnlyWhenTheUserSaysSo)
{
    StreamDesign source;
    const QByteArray rect = source.item(*source.add(1, 1));
    StreamDesign d;
    ScriptedPrompterGuard prompter;
    // A single No is queued, so the first read is declined at the question.
    prompter->enqueue(Prompter::Answer::No);
    ByteReader in(hex("E700") + rect); // 231
    EXPECT_TRUE(d.model.ReadObjectsOld(in, false).isEmpty());
    ASSERT_EQ(prompter->calls().size(), 1);
    EXPECT_EQ(prompter->calls()[0].caption, QString::fromUtf8("질의"));
    // A declined read still leaves the design marked modified and returns no objects.
    EXPECT_TRUE(d.model.Modified());
    ByteReader again(hex("E700") + rect);
    // A second read of the same bytes, with no further answer queued, returns the rectangle.
    EXPECT_EQ(d.model.ReadObjectsOld(again, false).size(), 1);
}

TEST(ObjectStream, OldTypeCodesMapToTheCurrentSpace)
{
    // Codes 0 and 21 keep their values, 22 to 25 are moved around within that range, and 128 and
    // 152 land where 0 and 24 do.
    const std::pair<int, int> cases[] = {{0, 0},   {21, 21}, {22, 24}, {23, 22},
                                         {24, 23}, {25, 24}, {128, 0}, {152, 23}};
    for (const auto &[code, mapped] : cases)
        EXPECT_EQ(TVLDesignerModel::MapOldTypeCode(static_cast<std::uint8_t>(code)), mapped) << code;
}

} // namespace
