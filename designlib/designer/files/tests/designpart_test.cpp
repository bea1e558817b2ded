#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A 2 × 2 sheet of 50 × 30 mm labels in the per-label layout the
// applications force (5).
struct PartDesign : StreamDesign
{
    PartDesign()
    {
        EXPECT_EQ(model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        model.LayoutMode = 5;
        model.ForcedLayoutMode = 5;
    }
    // A rectangle common to every label.
    TVLGraphic *addCommon(Extended left, Extended top)
    {
        TVLGraphic *o = add(left, top);
        o->SetLabelNo(1);
        return o;
    }
    QByteArray save()
    {
        QByteArray bytes;
        ByteWriter out(&bytes);
        EXPECT_FALSE(SaveToStream(model, out).isEmpty());
        return bytes;
    }
    void load(const QByteArray &bytes, int version = 303)
    {
        ByteReader in(bytes);
        LoadFromStream(model, in, version);
    }
    QByteArray header()
    {
        return write([&](ByteWriter &out) { VLDFileStream::WriteSheetInfo(out, model); });
    }
    // Object boxes from the label shape's corner.
    QList<QRectF> geometry() const
    {
        QList<QRectF> list;
        const Extended left = model.Sheet().LeftMM();
        const Extended top = model.Sheet().TopMM();
        for (const TVLGraphic *o : model.Objects())
            list.append(QRectF(double(o->ObjectLeftMM() - left), double(o->ObjectTopMM() - top),
                               double(o->ObjectWidthMM()), double(o->ObjectHeightMM())));
        return list;
    }
};

QByteArray int32(std::int32_t v)
{
    QByteArray bytes;
    ByteWriter(&bytes).writeInt32(v);
    return bytes;
}

QByteArray block(std::int32_t n, const QByteArray &content)
{
    return int32(n) + int32(static_cast<std::int32_t>(content.size())) + content;
}

// Labels 2 (common objects on it) and 3 with designs, label 3 last on the
// surface.
void designTwoLabels(PartDesign &d)
{
    d.model.CurrentLabel = 2;
    d.addCommon(1, 1);
    d.add(5, 5);
    ASSERT_TRUE(d.model.SwitchToLabel(3));
    d.add<TVLEllipse>(20, 5, 7, 3);
}

} // namespace

TEST(DesignPart, PerLabelPartHoldsTheHeaderThenOneBlockPerLabelWithContent)
{
    PartDesign d;
    d.model.CurrentLabel = 3;
    TVLGraphic *common = d.addCommon(1, 1);
    TVLGraphic *own = d.add(10, 10);
    const QByteArray commonItem = d.item(*common);
    const QByteArray ownItem = d.item(*own);
    d.model.SetModified(true);
    d.model.ConvertPending = true;
    d.model.StreamVersion = 303;

    const QByteArray part = d.save();
    const QByteArray expected = QByteArray(1, '\x05') + d.header() + block(0, hex("2F01") + commonItem) +
                                block(3, hex("2F01") + ownItem);
    EXPECT_EQ(part.toHex(' '), expected.toHex(' '));
    EXPECT_FALSE(d.model.Modified());
    EXPECT_FALSE(d.model.ConvertPending);
    EXPECT_EQ(d.model.CurrentLabel, 3);
    EXPECT_EQ(d.model.ObjectCount(), 2);
}

TEST(DesignPart, SaveLoadSaveGivesTheSameBytes)
{
    // Per label: each label's own design, the common objects on the surface.
    PartDesign d;
    designTwoLabels(d);
    const QByteArray first = d.save();
    PartDesign e;
    e.model.CurrentLabel = 4;
    e.load(first);
    EXPECT_EQ(e.model.LayoutMode, 5);
    EXPECT_EQ(e.model.CurrentLabel, 1);
    EXPECT_TRUE(e.model.LabelContent(0));
    EXPECT_TRUE(e.model.LabelContent(2));
    EXPECT_TRUE(e.model.LabelContent(3));
    // Label 1 has no block: the common object alone.
    ASSERT_EQ(e.model.ObjectCount(), 1);
    EXPECT_EQ(e.model.Objects()[0]->LabelNo(), 1);
    ASSERT_TRUE(e.model.SwitchToLabel(3));
    EXPECT_EQ(e.model.ObjectCount(), 2);
    EXPECT_EQ(e.save().toHex(), first.toHex());

    // Single design: a data file, grouped objects, one stream.
    PartDesign s;
    s.model.LayoutMode = 1;
    s.model.ForcedLayoutMode = 0;
    s.model.DataSourceInfo.DataFileName = QStringLiteral("addresses.csv");
    s.model.Print.SingleLabelDocument = true;
    s.model.SelectObject(s.add(1, 1));
    s.model.SelectObject(s.add<TVLEllipse>(20, 5, 7, 3));
    s.model.GroupSelection();
    s.add(30, 20);
    const QByteArray single = s.save();
    ASSERT_EQ(single.at(0), '\x01');
    PartDesign t;
    t.model.ForcedLayoutMode = 0;
    t.load(single);
    EXPECT_EQ(t.model.LoadedLayoutMode, 1);
    EXPECT_EQ(t.model.LayoutMode, 1);
    EXPECT_TRUE(t.model.Print.SingleLabelDocument);
    EXPECT_EQ(t.geometry(), s.geometry());
    EXPECT_EQ(t.model.Groups().Count(), 1);
    EXPECT_EQ(t.save().toHex(), single.toHex());
}

// A cleaner of temporary folders removed the process's folder, and with it
// the folder of every designer in it: a designer made afterwards has a
// folder of its own again, switches labels through their files and saves
// every label.
TEST(DesignPart, ADesignerMadeAfterTheProcessFolderWentSwitchesLabelsAndSaves)
{
    const QString processFolder = designLibState().TempFolder();
    ASSERT_FALSE(processFolder.isEmpty());
    {
        const PartDesign earlier;
        ASSERT_TRUE(earlier.model.TempDir.startsWith(processFolder));
        ASSERT_TRUE(QDir(processFolder).removeRecursively());
    }
    PartDesign d;
    ASSERT_FALSE(d.model.TempDir.isEmpty());
    EXPECT_TRUE(d.model.TempDir.startsWith(processFolder));
    EXPECT_TRUE(QFileInfo(d.model.TempDir).isDir());
    EXPECT_EQ(QFile::permissions(processFolder) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    designTwoLabels(d);
    EXPECT_TRUE(QFile::exists(d.model.LabelFileName(2)));
    ASSERT_TRUE(d.model.SwitchToLabel(2));
    EXPECT_TRUE(QFile::exists(d.model.LabelFileName(3)));
    const QList<QRectF> label2 = d.geometry();

    const QByteArray saved = d.save();
    PartDesign e;
    e.load(saved);
    ASSERT_TRUE(e.model.SwitchToLabel(2));
    EXPECT_EQ(e.geometry(), label2);
    ASSERT_TRUE(e.model.SwitchToLabel(3));
    EXPECT_EQ(e.model.ObjectCount(), 2);
    EXPECT_EQ(e.save().toHex(), saved.toHex());
}

// A forced layout decides the mode of a per-label part; a single design
// keeps its own layout (forced per label, it would be saved as label
// files, which hold no groups).
TEST(DesignPart, ForcedLayoutModeDecidesThePerLabelModeASingleDesignKeepsItsOwn)
{
    PartDesign single;
    single.model.LayoutMode = 1;
    single.add(1, 1);
    const QByteArray layout1 = single.save();
    PartDesign perLabel;
    perLabel.model.LayoutMode = 2;
    perLabel.add(1, 1);
    const QByteArray layout2 = perLabel.save();
    ASSERT_EQ(layout2.at(0), '\x02');

    const struct
    {
        const QByteArray &part;
        int forced;
        int mode;
        int loaded;
    } cases[] = {
        {layout1, 0, 1, 1}, {layout1, 5, 1, 1}, {layout2, 0, 2, 0}, {layout2, 5, 5, 0}, {layout2, 3, 3, 0}};
    for (const auto &c : cases) {
        PartDesign d;
        d.model.ForcedLayoutMode = c.forced;
        d.load(c.part);
        EXPECT_EQ(d.model.LayoutMode, c.mode) << c.forced;
        EXPECT_EQ(d.model.LoadedLayoutMode, c.loaded) << c.forced;
        EXPECT_EQ(d.model.ObjectCount(), 1) << c.forced;
    }
}

TEST(DesignPart, AnEmptyBlockMakesAnEmptyFileAndTheNextBlockFollows)
{
    PartDesign source;
    source.model.CurrentLabel = 1;
    TVLGraphic *own = source.add(10, 10);
    const QByteArray stream = hex("2F01") + source.item(*own);
    const QByteArray part = QByteArray(1, '\x05') + source.header() + block(2, {}) + block(1, stream);

    PartDesign d;
    d.load(part);
    EXPECT_TRUE(d.model.LabelContent(2));
    EXPECT_EQ(QFile(d.model.LabelFileName(2)).size(), 0);
    ASSERT_EQ(d.model.ObjectCount(), 1);
    EXPECT_EQ(d.model.Objects()[0]->LabelNo(), 10001);
    QFile file(d.model.LabelFileName(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stream);
}

TEST(DesignPart, DamagedPartsFailAndKeepWhatWasRead)
{
    PartDesign source;
    const QByteArray header = source.header();
    const QByteArray good = block(0, hex("2F01"));
    const struct
    {
        const char *name;
        QByteArray part;
        bool commonStored;
    } cases[] = {
        {"label 501", QByteArray(1, '\x05') + header + good + block(501, hex("2F01")), true},
        {"label -1", QByteArray(1, '\x05') + header + good + block(-1, hex("2F01")), true},
        {"size past the end", QByteArray(1, '\x05') + header + good + int32(3) + int32(100) + hex("2F01"),
         true},
        {"negative size", QByteArray(1, '\x05') + header + good + int32(3) + int32(-2), true},
        {"short header", QByteArray(1, '\x05') + header.left(10), false},
        {"damaged object stream", QByteArray(1, '\x01') + header + hex("2F01 04 EE"), false},
    };
    for (const auto &c : cases) {
        PartDesign d;
        d.model.SetModified(true);
        QSignalSpy loaded(&d.model, &TVLDesignerModel::AfterLoadFromFile);
        EXPECT_THROW(d.load(c.part), StreamReadError) << c.name;
        EXPECT_EQ(loaded.count(), 1) << c.name;
        EXPECT_FALSE(d.model.Modified()) << c.name;
        EXPECT_EQ(d.model.LabelContent(0), c.commonStored) << c.name;
        EXPECT_FALSE(d.model.LabelContent(3)) << c.name;
    }
}

TEST(DesignPart, PerLabelPartsKeepTheirLayoutAndOtherBytesNeedAPerLabelDesigner)
{
    PartDesign source;
    const QByteArray blocks = block(0, hex("2F01") + source.item(*source.addCommon(1, 1)));
    struct Case
    {
        std::uint8_t byte;
        int layoutBefore;
        int layoutAfter; // 0: no design, the load fails
    };
    const Case cases[] = {
        // A per-label byte is read by any designer and kept.
        {2, 1, 2},
        {3, 1, 3},
        {5, 2, 5},
        {4, 5, 4},
        {3, 5, 3},
        // Any other byte is a per-label part only to a per-label designer.
        {0, 5, 2},
        {0, 3, 2},
        {6, 4, 2},
        {0, 1, 0},
        {0, 2, 0},
        {9, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int(c.byte) << " in layout " << c.layoutBefore);
        PartDesign d;
        d.model.ForcedLayoutMode = 0;
        d.model.LayoutMode = c.layoutBefore;
        d.model.SetModified(true);
        QSignalSpy loaded(&d.model, &TVLDesignerModel::AfterLoadFromFile);
        const QByteArray part = QByteArray(1, static_cast<char>(c.byte)) + source.header() + blocks;
        if (c.layoutAfter == 0) {
            EXPECT_THROW(d.load(part), StreamReadError);
            EXPECT_EQ(d.model.LayoutMode, c.layoutBefore);
        } else {
            EXPECT_NO_THROW(d.load(part));
            EXPECT_EQ(d.model.LayoutMode, c.layoutAfter);
        }
        EXPECT_EQ(d.model.LabelContent(0), c.layoutAfter != 0);
        EXPECT_EQ(d.model.ObjectCount(), c.layoutAfter != 0 ? 1 : 0);
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_FALSE(d.model.Modified());
    }
}

// A designer in its own layout opens a per-label part as often as asked,
// and saves it with the layout it was read with.
TEST(DesignPart, APerLabelPartOpensAgainIntoTheSameDesigner)
{
    for (const std::uint8_t layout : {4, 5}) {
        PartDesign source;
        source.model.LayoutMode = layout;
        source.model.CurrentLabel = 1;
        source.add(3, 3);
        const QByteArray part = source.save();
        ASSERT_EQ(part.at(0), static_cast<char>(layout));

        PartDesign d;
        d.model.ForcedLayoutMode = 0;
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(testing::Message() << "layout " << int(layout) << ", time " << time);
            EXPECT_NO_THROW(d.load(part));
            EXPECT_EQ(d.model.ObjectCount(), 1);
            EXPECT_EQ(d.save(), part);
        }
    }
}

// A designer that keeps what it reads (the photo-sheet window's) reads,
// shows, switches, copies and saves every label from memory, and writes the
// label files, byte for byte the blocks, only when told.  A full disk then
// loses no label: each stays in memory until its file is whole.
TEST(DesignPart, ADesignerKeepingWhatItReadsWritesTheLabelFilesOnlyWhenTold)
{
    PartDesign source;
    designTwoLabels(source);
    const QByteArray part = source.save();
    // The files a designer that writes as it reads makes of the part.
    PartDesign files;
    files.load(part);
    const auto fileOf = [](const TVLDesignerModel &model, int n) {
        QFile file(model.LabelFileName(n));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    std::map<int, QByteArray> blocks;
    for (int n : {0, 2, 3})
        blocks[n] = fileOf(files.model, n);
    ASSERT_TRUE(files.model.SwitchToLabel(3));
    const QList<QRectF> third = files.geometry();

    PartDesign d;
    d.model.KeepsReadLabels = true;
    d.load(part);
    for (int n : {2, 3}) {
        EXPECT_TRUE(d.model.LabelContent(n));
        EXPECT_NE(d.model.KeptLabel(n), nullptr) << n;
        EXPECT_FALSE(QFile::exists(d.model.LabelFileName(n))) << n;
    }
    EXPECT_EQ(d.save(), part);
    {
        FullDisk disk(8);
        EXPECT_FALSE(d.model.StoreKeptLabels());
    }
    EXPECT_FALSE(d.model.LabelSaveFailure().isEmpty());
    EXPECT_EQ(d.save(), part);
    ASSERT_TRUE(d.model.CopyLabel(3, 4, true));
    ASSERT_TRUE(d.model.SwitchToLabel(4));
    EXPECT_EQ(d.geometry(), third);
    ASSERT_TRUE(d.model.SwitchToLabel(3));
    EXPECT_EQ(d.geometry(), third);
    ASSERT_TRUE(d.model.SwitchToLabel(2));
    EXPECT_EQ(d.model.ObjectCount(), 2);

    const QByteArray before = d.save();
    ASSERT_TRUE(d.model.StoreKeptLabels());
    EXPECT_EQ(d.model.KeptLabelCount(), 0);
    for (int n : {0, 2, 3}) {
        EXPECT_FALSE(blocks[n].isEmpty()) << n;
        EXPECT_EQ(fileOf(d.model, n), blocks[n]) << n;
    }
    EXPECT_EQ(d.save(), before);
}

// A designer that writes as it reads replaces each label file whole or not
// at all: on a full disk the load fails, and no label file is left cut.
TEST(DesignPart, ALoadOnAFullDiskFailsAndLeavesNoLabelFileCut)
{
    PartDesign source;
    designTwoLabels(source);
    const QByteArray part = source.save();
    PartDesign files;
    files.load(part);
    const auto fileOf = [](const TVLDesignerModel &model, int n) {
        QFile file(model.LabelFileName(n));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    std::map<int, QByteArray> blocks;
    for (int n : {0, 2, 3}) {
        blocks[n] = fileOf(files.model, n);
        ASSERT_GT(blocks[n].size(), 8) << n;
    }

    PartDesign d;
    for (int n : {0, 2, 3}) {
        QFile earlier(d.model.LabelFileName(n));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(blocks[n]);
    }
    {
        FullDisk disk(8);
        EXPECT_THROW(d.load(part), StreamWriteError);
    }
    for (int n : {0, 2, 3})
        if (QFile::exists(d.model.LabelFileName(n)))
            EXPECT_EQ(fileOf(d.model, n), blocks[n]) << n;
}

// Where the label files cannot be written, a designer that holds its labels
// in memory (the photo-sheet window's) holds each label there and goes on:
// it switches, copies and saves as if the files were whole, tells the user
// once, when the program is idle and not inside the call, and writes the
// files once there is room.  A designer that writes as it reads (the
// album's) refuses instead.  A label kept from a read is a part of the
// read's own bytes, not a copy of them.
TEST(DesignPart, WhereNoLabelFileCanBeWrittenADesignerHoldingItsLabelsGoesOn)
{
    ScriptedPrompterGuard prompts;
    PartDesign source;
    designTwoLabels(source);
    const QByteArray part = source.save();
    for (const bool holds : {true, false}) {
        SCOPED_TRACE(holds ? "holds" : "writes");
        prompts->clear();
        PartDesign d;
        d.model.KeepsReadLabels = holds;
        d.load(part);
        if (holds) {
            ASSERT_NE(d.model.KeptLabel(3), nullptr);
            const char *kept = d.model.KeptLabel(3)->view().constData();
            EXPECT_TRUE(kept > part.constData() && kept < part.constData() + part.size());
        }
        ASSERT_TRUE(d.model.SwitchToLabel(2));
        d.add(30, 10);
        const int objects = d.model.ObjectCount();
        QByteArray saved;
        {
            FullDisk disk(8);
            EXPECT_EQ(d.model.SwitchToLabel(3), holds);
            EXPECT_EQ(d.model.CopyLabel(2, 4, true), holds);
            ByteWriter out(&saved);
            EXPECT_EQ(SaveToStream(d.model, out).isEmpty(), !holds);
            if (holds)
                EXPECT_TRUE(prompts->calls().isEmpty());
            QTest::qWait(100);
        }
        QTest::qWait(100);
        if (!holds) {
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_TRUE(prompts->calls().front().text.startsWith(QStringLiteral(
                "레이블 디자인을 임시 파일에 저장하지 못해 다른 레이블로 옮기지 않았습니다.")));
            EXPECT_EQ(d.model.ObjectCount(), objects);
            continue;
        }
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_EQ(
            prompts->calls().front().text,
            QStringLiteral("레이블 디자인을 임시 파일에 저장하지 못했습니다. 디자인은 그대로 있으며 디자인 "
                           "파일로 저장할 수 있습니다.\n") +
                QDir::toNativeSeparators(d.model.TempDir) + u'\n' + FileFailureReason(EFBIG));
        // Read back from memory, and saved as a designer with room saves.
        ASSERT_TRUE(d.model.SwitchToLabel(4));
        EXPECT_EQ(d.model.ObjectCount(), objects);
        PartDesign again;
        again.load(saved);
        EXPECT_EQ(again.save(), saved);
        ASSERT_TRUE(again.model.SwitchToLabel(2));
        EXPECT_EQ(again.model.ObjectCount(), objects);
        // With room, every label reaches its file and the design saves the same.
        ASSERT_TRUE(d.model.StoreKeptLabels());
        EXPECT_EQ(d.model.KeptLabelCount(), 0);
        for (int n : {0, 2, 3, 4})
            EXPECT_TRUE(QFile::exists(d.model.LabelFileName(n))) << n;
        ASSERT_TRUE(d.model.SwitchToLabel(2));
        EXPECT_EQ(d.save(), saved);
        EXPECT_EQ(prompts->calls().size(), 1);
    }
}

TEST(DesignPart, LayoutModeOneWithoutADataFileSavesTheSingleLayout)
{
    PartDesign d;
    d.model.LayoutMode = 1;
    TVLGraphic *o = d.add(1, 1);
    const QByteArray part = d.save();
    EXPECT_EQ(part.toHex(), (QByteArray(1, '\x01') + d.header() + hex("2F01") + d.item(*o)).toHex());

    // A mode with no layout byte of its own saves as per-label.
    for (int mode : {0, 6}) {
        d.model.LayoutMode = mode;
        EXPECT_EQ(d.save().at(0), '\x02') << mode;
    }
}

TEST(DesignPart, ANewDesignIsNoLongerTiedToTheLastOnesDataFile)
{
    PartDesign single;
    single.model.LayoutMode = 1;
    single.model.DataSourceInfo.DataFileName = QStringLiteral("addresses.csv");
    single.model.Print.SingleLabelDocument = true;
    single.add(1, 1);
    PartDesign perLabel;
    perLabel.model.CurrentLabel = 1;
    perLabel.add(1, 1);

    PartDesign d;
    d.load(single.save());
    ASSERT_TRUE(d.model.Print.SingleLabelDocument);
    d.load(perLabel.save());
    EXPECT_FALSE(d.model.Print.SingleLabelDocument);
    EXPECT_EQ(d.save().at(0), '\x05');
}

TEST(DesignPart, APerLabelPartNamingADataFileStaysPerLabel)
{
    PartDesign source;
    source.model.CurrentLabel = 2;
    const QByteArray stream = hex("2F01") + source.item(*source.add(3, 3));
    source.model.DataSourceInfo.DataFileName = QStringLiteral("addresses.csv");
    source.model.Print.SingleLabelDocument = true; // so that the header names it
    const QByteArray part = QByteArray(1, '\x05') + source.header() + block(2, stream) + block(3, stream);

    PartDesign d;
    d.load(part);
    EXPECT_FALSE(d.model.Print.SingleLabelDocument);
    const QByteArray again = d.save();
    EXPECT_EQ(again.at(0), '\x05');
    EXPECT_TRUE(again.endsWith(block(2, stream) + block(3, stream)));
}

TEST(DesignPart, ConvertingLabelsOnSaveKeepsTheCommonObjectsOnTheSurface)
{
    // Converting a pending stream version, and re-saving a label an older
    // file of the per-label product gave.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older);
        PartDesign d;
        designTwoLabels(d);
        if (older) {
            ASSERT_TRUE(d.model.KeepReadLabel(2, ByteSlice(oldfiles::SourceDesign().stream(222, 1))));
        } else {
            d.model.ConvertPending = true;
            d.model.StreamVersion = 303;
        }
        const QByteArray first = d.save();
        EXPECT_EQ(d.model.CurrentLabel, 3);
        ASSERT_EQ(d.model.ObjectCount(), 2); // the common rectangle and the ellipse
        EXPECT_EQ(d.model.Objects()[0]->LabelNo(), 1);
        EXPECT_EQ(d.model.LabelBytes(2)->bytes.view().left(2), hex("2F01")); // rewritten: not again
        EXPECT_EQ(d.save().toHex(), first.toHex()); // the common block is still there
    }
}

TEST(DesignPart, ASaveThatFailsHalfWayLeavesTheCurrentLabelOnTheSurface)
{
    PartDesign d;
    designTwoLabels(d);
    const QList<QRectF> before = d.geometry();
    // Label 2's design, as a read gave it, cannot be read back for its
    // conversion.
    ASSERT_TRUE(d.model.KeepReadLabel(2, ByteSlice(hex("2F01 04 EE"))));
    d.model.ConvertPending = true;
    d.model.StreamVersion = 303;

    QByteArray bytes;
    ByteWriter out(&bytes);
    EXPECT_THROW(SaveToStream(d.model, out), StreamReadError);
    EXPECT_EQ(d.model.CurrentLabel, 3);
    EXPECT_EQ(d.geometry(), before);
    // The next save writes label 3's objects to label 3.
    d.model.ConvertPending = false;
    ASSERT_TRUE(d.model.SwitchToLabel(1));
    ASSERT_TRUE(d.model.SwitchToLabel(3));
    EXPECT_EQ(d.geometry(), before);
}

TEST(DesignPart, ALabelThatCannotBeSavedWritesNothing)
{
    PartDesign d;
    d.model.CurrentLabel = 2;
    d.add(1, 1);
    d.model.TempDir += QStringLiteral("no-such-folder/");
    QByteArray bytes;
    ByteWriter out(&bytes);
    EXPECT_TRUE(SaveToStream(d.model, out).isEmpty());
    EXPECT_TRUE(bytes.isEmpty());
}
