// Opening design files of the label designer's own formats: which reader
// takes a file, what each layout leaves on the designer, the question
// before a newer version, and damaged files.

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfileload.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designerstate.h"
#include "platform/core/tests/nonregularfiles.h"
#include "platform/ui/scriptedprompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace oldfiles;

// Declared as Loader's first member, so the global state is reset before the model is constructed.
struct ResetState
{
    ResetState() { designLibState().Reset(); }
};

// Test fixture: a temporary folder to write design files into, a model of the chosen revision, a
// scripted prompter, and a spy that counts AfterLoadFromFile.
struct Loader
{
    explicit Loader(DesignerRevision revision = DesignerRevision::PhotoSheet) : model(nullptr, revision)
    {
        model.SetScreenDpi(96);
        model.SetImageBoxSize(200, 200);
    }
    QString write(const QByteArray &bytes)
    {
        // Every write goes to the same file name and truncates it, so each write replaces whatever
        // the previous one left.
        const QString path = dir.filePath(QStringLiteral("design.vld"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    bool load(const QByteArray &bytes) { return LoadFromFile(model, write(bytes)); }
    // Where object i lies on the label shape, in millimetres.
    QPointF offset(int i) const
    {
        const TVLGraphic &o = *model.Objects()[i];
        return {double(o.ObjectLeftMM() - model.Sheet().LeftMM()),
                double(o.ObjectTopMM() - model.Sheet().TopMM())};
    }
    // Gives an empty array when the label's file cannot be opened, so a label with no block
    // compares as empty.
    QByteArray fileBytes(int label) const
    {
        QFile file(model.LabelFileName(label));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A design the user already has: one rectangle on label 2, modified.
    TVLGraphic *existingDesign()
    {
        auto rect = std::make_unique<TVLRect>(&model);
        rect->SetObjectBounds(model.Sheet().LeftMM() + 1, model.Sheet().TopMM() + 1, 5, 5);
        TVLGraphic *placed = model.AddObject(std::move(rect));
        // Label 2 is made current so that a successful load shows by resetting it to 1.
        model.CurrentLabel = 2;
        model.SetModified(true);
        return placed;
    }

    ResetState reset;
    QTemporaryDir dir;
    TVLDesignerModel model;
    ScriptedPrompterGuard prompts;
    QSignalSpy loaded{&model, &TVLDesignerModel::AfterLoadFromFile};
};

// Selects the file builder for each case and what the result must look like: refused, fifth
// format, sixth format, or native.
enum class Reader { None, Version5, Version6, Native };

TEST(OldFileLoad, TheSignatureChoosesTheReader)
{
    struct Case
    {
        const char *signature;
        Reader reader;
    };
    const Case cases[] = {
        {kVersion6, Reader::Version6},
        {"velmora quill mark 6 design file", Reader::Version6}, // compared upper-cased
        {kVersion5, Reader::Version5},
        {"VELMORAQUILLMARK 5.0 DESIGN FILE", Reader::Native}, // the fifth needs its exact case
        {"velmora label layout", Reader::Native},
        {"VELMOR QUILL MARK 6 DESIGN FILE", Reader::None},
        {"Another program's design", Reader::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        SourceDesign source;
        Loader l;
        TVLGraphic *before = l.existingDesign();
        // Fifth-format cases get a single rectangle, sixth-format cases a stream at version 222,
        // and every other case, refused ones included, a native stream at 303.
        const QByteArray file = c.reader == Reader::Version5 ? version5File(bytesOf(rect5), c.signature)
                                : c.reader == Reader::Version6
                                    ? designFile(c.signature, 222, 1, source.stream(222))
                                    : designFile(c.signature, 303, 1, source.stream(303));
        const bool read = l.load(file);
        EXPECT_EQ(read, c.reader != Reader::None);
        switch (c.reader) {
        // A refused signature gives one notice, keeps the user's design and its modified flag, and
        // never emits AfterLoadFromFile; continue skips the checks shared by the accepted cases.
        case Reader::None:
            ASSERT_EQ(l.prompts->calls().size(), 1);
            EXPECT_EQ(l.prompts->calls()[0].text, QString::fromUtf8("Velmora 디자인 파일이 아닙니다."));
            EXPECT_EQ(l.prompts->calls()[0].caption, QString::fromUtf8("안내"));
            EXPECT_EQ(l.model.Objects(), QList<TVLGraphic *>{before});
            EXPECT_TRUE(l.model.Modified());
            EXPECT_EQ(l.loaded.count(), 0);
            continue;
        case Reader::Version5:
            EXPECT_EQ(l.model.Sheet().SheetCode, QStringLiteral("Velmora")); // only its header says so
            EXPECT_EQ(l.model.ObjectCount(), 1);
            break;
        case Reader::Version6:
            EXPECT_EQ(l.model.V6FileVersion, 222);
            EXPECT_EQ(designLibState().OlderReadVersion, 222);
            EXPECT_EQ(l.model.ObjectCount(), 2);
            break;
        case Reader::Native:
            EXPECT_EQ(l.model.V6FileVersion, 0);
            EXPECT_EQ(designLibState().ReadVersion, 303);
            EXPECT_EQ(l.model.ObjectCount(), 2);
            break;
        }
        // Every accepted file loads without a question, emits the signal once, clears the modified
        // flag and shows label 1.
        EXPECT_TRUE(l.prompts->calls().isEmpty());
        EXPECT_EQ(l.loaded.count(), 1);
        EXPECT_FALSE(l.model.Modified());
        EXPECT_EQ(l.model.CurrentLabel, 1);
    }
    // Too short for a signature or a version word, or no file at all: said,
    // and nothing else.
    for (const QByteArray &bytes : {QByteArray(kVersion6), QByteArray(), signatureLine(kNative) + "\r\n"}) {
        Loader l;
        l.existingDesign();
        EXPECT_FALSE(l.load(bytes));
        EXPECT_FALSE(LoadFromFile(l.model, l.dir.filePath(QStringLiteral("missing.vld"))));
        // Two notices, one for the short file and one for the missing file, and the user's single
        // rectangle stays in place.
        EXPECT_EQ(l.prompts->calls().size(), 2);
        EXPECT_EQ(l.model.ObjectCount(), 1);
    }
}

TEST(OldFileLoad, SubVersionsOfTheSixthFormatShapeHeaderAndRecords)
{
    // 110..199 have no layout byte, 130 adds the clip adjustments, 150 the
    // category; the records follow the stream's own version word.
    for (std::uint16_t version : {110, 129, 130, 149, 150, 199, 200, 222}) {
        SCOPED_TRACE(version);
        SourceDesign source;
        Loader l;
        // The mode starts at 5 so that the load can be seen setting it back to 1 for a single
        // design.
        l.model.LayoutMode = 5;
        ASSERT_TRUE(l.load(designFile(kVersion6, version, 1, source.stream(version))));
        EXPECT_EQ(l.model.LayoutMode, 1);
        EXPECT_EQ(l.model.V6FileVersion, version);
        EXPECT_EQ(l.model.FileSourceKind, l.model.SourceKind);
        const TVLSheetInfo &info = l.model.SheetInfo();
        // Only versions from 150 on carry the category, and only versions from 130 on carry the
        // clip adjustment.
        EXPECT_EQ(info.LabelGubun, version >= 150 ? QStringLiteral("Cat") : QStringLiteral("Labels"));
        EXPECT_EQ(info.ClipAdjustX, version >= 130 ? 0.5L : 0);
        EXPECT_EQ(info.LabelCols, 3);
        ASSERT_EQ(l.model.ObjectCount(), 2);
        // The objects keep their positions on the label shape, 2,3 and 5,6 mm from its corner,
        // whatever the header looked like.
        EXPECT_EQ(l.offset(0), QPointF(2, 3));
        EXPECT_EQ(l.offset(1), QPointF(5, 6));
        EXPECT_EQ(dynamic_cast<TVLLabel &>(*l.model.Objects()[1]).Caption(), QStringLiteral("옛 라벨"));
        EXPECT_EQ(l.loaded.count(), 1);
        EXPECT_TRUE(l.prompts->calls().isEmpty());
    }
}

TEST(OldFileLoad, ANativeFileWithoutVersionWordIsOneDesign)
{
    // 46 signature bytes, CR LF, and the header's first string count (3)
    // where the version word would be: read from offset 48 as one design.
    SourceDesign source;
    const QByteArray file = designFile(kNative, 0, 1, source.stream(303));
    // Confirms that the bytes after the signature are CR LF and a string count, not a version
    // word, which is what sends the reader to the one-design path.
    ASSERT_EQ(file.mid(46, 6).toHex(), "0d0a03000000");
    Loader l;
    l.model.ForcedLayoutMode = 3;
    ASSERT_TRUE(l.load(file));
    EXPECT_EQ(l.model.LayoutMode, 1); // one design keeps its layout, forced or not
    EXPECT_EQ(l.model.SheetInfo().LabelGubun, QStringLiteral("Labels"));
    EXPECT_EQ(l.model.ObjectCount(), 2);
}

TEST(OldFileLoad, PerLabelFilesHoldTheBlocksBytes)
{
    struct Case
    {
        const char *signature;
        std::uint16_t version;
        int forced;
        int layout;
    };
    // With no layout forced, the file's layout 2 is used; with 4 forced, the per-label file is
    // laid out as 4.
    for (const Case &c : {Case{kNative, 303, 0, 2}, Case{kVersion6, 222, 0, 2}, Case{kVersion6, 200, 4, 4}}) {
        SCOPED_TRACE(c.signature);
        SourceDesign source;
        const QByteArray common = source.stream(c.version, 1);
        const QByteArray first = source.stream(c.version, 2);
        const QByteArray third = source.stream(c.version, 1);
        // Blocks are given for label 0 (the common objects) and for labels 1 and 3; labels 2 and 4
        // have none.
        const QByteArray body = labelBlock(0, common) + labelBlock(1, first) + labelBlock(3, third);
        Loader l;
        l.existingDesign();
        l.model.ForcedLayoutMode = c.forced;
        ASSERT_TRUE(l.load(designFile(c.signature, c.version, 2, body)));
        EXPECT_EQ(l.model.LayoutMode, c.layout);
        // Each block's bytes are stored unchanged as that label's file.
        EXPECT_EQ(l.fileBytes(0), common);
        EXPECT_EQ(l.fileBytes(1), first);
        EXPECT_EQ(l.fileBytes(3), third);
        // Only the labels that had a block report content: 0, 1 and 3.
        for (int n = 0; n <= 4; ++n)
            EXPECT_EQ(l.model.LabelContent(n), n != 2 && n != 4) << n;
        // The common rectangle, then label 1's own rectangle and label.
        ASSERT_EQ(l.model.ObjectCount(), 3);
        // The common rectangle takes label number 1, while label 1's own objects take the page tag
        // 10001.
        EXPECT_EQ(l.model.Objects()[0]->LabelNo(), 1);
        EXPECT_EQ(l.model.Objects()[1]->LabelNo(), 10001);
        EXPECT_EQ(l.model.Objects()[2]->ObjectType(), TObjectType::otLabel);
        EXPECT_EQ(l.model.PageTag, 10001);
        EXPECT_EQ(l.model.CurrentLabel, 1);
        // Label 3 gets an image even though it is not the label on show.
        EXPECT_FALSE(l.model.LabelImage(3).isNull());
        // Files below version 300 leave three false entries here, and version 300 and above leave
        // none.
        EXPECT_EQ(l.model.KeepTypeCodes, c.version < 300 ? QList<bool>(3, false) : QList<bool>());
        EXPECT_FALSE(l.model.Modified());
        EXPECT_EQ(l.loaded.count(), 1);
        EXPECT_TRUE(l.prompts->calls().isEmpty());
    }
}

TEST(OldFileLoad, ANewerVersionIsReadOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char *signature;
        DesignerRevision revision;
        std::uint16_t version;
        std::uint16_t stream;
        bool asks;
    };
    const auto photo = DesignerRevision::PhotoSheet;
    const auto album = DesignerRevision::Album;
    // Each pair sets a version the designer can read next to one just above it. Only the higher
    // one asks, and the records inside stay at a stream version the designer knows.
    const Case cases[] = {
        {kNative, photo, 303, 303, false},   {kNative, photo, 304, 303, true},
        {kNative, album, 400, 400, false},   {kNative, album, 401, 400, true},
        {kVersion6, photo, 230, 222, false}, {kVersion6, photo, 231, 222, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        SourceDesign source;
        const QByteArray file = designFile(c.signature, c.version, 1, source.stream(c.stream), c.revision);
        Loader l(c.revision);
        TVLGraphic *before = l.existingDesign();
        // Saved so the check after a declined load can show that the global read version was left
        // as it was.
        const std::uint16_t readVersion = designLibState().ReadVersion;
        if (c.asks) {
            l.prompts->enqueue(Prompter::Answer::No);
            EXPECT_FALSE(l.load(file));
            ASSERT_EQ(l.prompts->calls().size(), 1);
            EXPECT_EQ(l.prompts->calls()[0].caption, QString::fromUtf8("질의"));
            EXPECT_EQ(l.prompts->calls()[0].icon, Prompter::Icon::Question);
            // Declined: the design the user had is as it was.
            EXPECT_EQ(l.model.Objects(), QList<TVLGraphic *>{before});
            EXPECT_TRUE(l.model.Modified());
            EXPECT_EQ(l.model.CurrentLabel, 2);
            EXPECT_EQ(designLibState().ReadVersion, readVersion);
            EXPECT_EQ(l.model.V6FileVersion, 0);
            EXPECT_EQ(l.loaded.count(), 0);
            // The same file is loaded again, this time answered Yes.
            l.prompts->enqueue(Prompter::Answer::Yes);
        }
        EXPECT_TRUE(l.load(file));
        EXPECT_EQ(l.model.ObjectCount(), 2);
        // The question is asked once for each of the two loads of a newer file, and never for the
        // others.
        EXPECT_EQ(l.prompts->calls().size(), c.asks ? 2 : 0);
        EXPECT_EQ(l.loaded.count(), 1);
    }
}

TEST(OldFileLoad, DamagedFilesKeepWhatWasReadAndSaySo)
{
    SourceDesign source;
    const QByteArray native = source.stream(303);
    const QByteArray older = source.stream(222);
    const QByteArray rectOnly = source.stream(303, 1);
    struct Case
    {
        const char *name;
        QByteArray file;
        bool result;
        int objects;
    };
    // Each case gives the expected result and the number of objects that remain. Native files
    // report failure even when objects were read, while the older formats report success once
    // their header is in.
    const Case cases[] = {
        {"a record cut short", designFile(kNative, 303, 1, native.chopped(5)), false, 1},
        {"an unknown layout", designFile(kNative, 303, 9, {}), false, 0},
        {"a block past the end",
         designFile(kNative, 303, 2,
                    labelBlock(0, rectOnly) + labelBlock(1, native) +
                        QByteArray::fromHex("02000000 E8030000 2F01")),
         false, 3},
        {"a label beyond the sheets", designFile(kNative, 303, 2, labelBlock(501, rectOnly)), false, 0},
        // The current label still loads; only the common objects are lost.
        {"a damaged common block",
         designFile(kVersion6, 222, 2, labelBlock(0, QByteArray::fromHex("DE00 09")) + labelBlock(1, older)),
         true, 2},
        {"a damaged current label",
         designFile(kNative, 303, 2, labelBlock(0, rectOnly) + labelBlock(1, native.chopped(3))), false, 2},
        {"a header cut short", designFile(kVersion6, 222, 1, {}).left(70), false, 0},
        // The older formats open as far as they can be read once their
        // header is in.
        {"a fifth-format kind it does not know", version5File(bytesOf([](ByteWriter &out) {
             rect5(out);
             bounds5(out, 12);
         })),
         true, 1},
        {"a sixth-format record cut short", designFile(kVersion6, 222, 1, older.chopped(5)), true, 1},
        {"a sixth-format label cut short",
         designFile(kVersion6, 222, 2,
                    labelBlock(0, source.stream(222, 1)) + labelBlock(1, older.chopped(3))),
         true, 2},
        {"a fifth-format header cut short", version5File({}).left(60), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Loader l;
        EXPECT_EQ(l.load(c.file), c.result);
        EXPECT_EQ(l.model.ObjectCount(), c.objects);
        // Every damaged file gives exactly one notice, whose text mentions the damage.
        ASSERT_EQ(l.prompts->calls().size(), 1);
        EXPECT_EQ(l.prompts->calls()[0].caption, QString::fromUtf8("안내"));
        EXPECT_TRUE(l.prompts->calls()[0].text.contains(QString::fromUtf8("손상")))
            << l.prompts->calls()[0].text.toStdString();
        // The load still completes from the model's point of view: the signal fires once, the
        // design is not marked modified, and the page tag and current label are set as after a
        // normal load.
        EXPECT_EQ(l.loaded.count(), 1);
        EXPECT_FALSE(l.model.Modified());
        EXPECT_EQ(l.model.PageTag, 10001);
        EXPECT_EQ(l.model.CurrentLabel, 1);
    }
}

TEST(OldFileLoad, FifthFormatSkipsTheEightBytesAfterItsHeader)
{
    Loader l;
    // The fifth-format body holds a marker, a rectangle and a polyline; the checks after it expect
    // two objects, one group and two label rows.
    ASSERT_TRUE(l.load(version5File(bytesOf([](ByteWriter &out) {
        marker5(out, 2);
        rect5(out);
        polyline5(out, {{0, 0}, {100, 50}});
    }))));
    EXPECT_EQ(l.model.ObjectCount(), 2);
    EXPECT_EQ(l.model.Groups().Count(), 1);
    EXPECT_EQ(l.model.SheetInfo().LabelRows, 2);
    // The load also turns on live creation.
    EXPECT_TRUE(l.model.LiveCreation);
    EXPECT_EQ(l.loaded.count(), 1);
    EXPECT_TRUE(l.prompts->calls().isEmpty());
}

TEST(OldFileLoad, ADroppedFileOpensWhenNobodyTakesIt)
{
    SourceDesign source;
    Loader l;
    const QString path = l.write(designFile(kVersion6, 222, 1, source.stream(222)));
    TVLDesigner designer;
    // The designer must accept files, or the drag would not get through to it.
    designer.SetAcceptFiles(true);
    QSignalSpy loaded(&designer.Model(), &TVLDesignerModel::AfterLoadFromFile);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // A drag-enter is sent before the drop, the same order a real drag delivers.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(designer.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(designer.viewport(), &drop);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(designer.Model().ObjectCount(), 2);

    // A program that takes dropped files itself gets the name instead.
    QString taken;
    // Once DropFiles has a receiver, HandleDroppedFiles gives that receiver the name, and the
    // model itself loads nothing.
    QObject::connect(&l.model, &TVLDesignerModel::DropFiles, [&](const QString &name) { taken = name; });
    l.model.HandleDroppedFiles({path});
    EXPECT_EQ(taken, path);
    EXPECT_EQ(l.loaded.count(), 0);
}

// A FIFO, folder or socket dropped where nobody takes it: refused at once
// (no wait for a writer), said once with its name and what it is, and the
// design the user has stays.
TEST(OldFileLoad, ADroppedFifoFolderOrSocketIsRefusedAtOnceForWhatItIs)
{
    Loader l;
    // Makes non-regular entries with the design extension in the test folder; made() reports
    // whether every kind could be created.
    NotFiles notFiles(l.dir.path(), QStringLiteral("vld"));
    ASSERT_TRUE(notFiles.made());
    TVLGraphic *before = l.existingDesign();
    for (const NotFiles::Case &c : notFiles.cases()) {
        SCOPED_TRACE(c.what.toStdString());
        // The prompts are cleared for each case, so the count of one refers to that case alone.
        l.prompts->clear();
        l.model.HandleDroppedFiles({c.name});
        ASSERT_EQ(l.prompts->calls().size(), 1);
        EXPECT_EQ(l.prompts->calls()[0].text,
                  QStringLiteral("디자인 파일을 열 수 없습니다.\n%1\n%2").arg(c.name, c.what));
        EXPECT_EQ(l.model.Objects(), QList<TVLGraphic *>{before});
        EXPECT_TRUE(l.model.Modified());
        EXPECT_EQ(l.loaded.count(), 0);
    }
    // No case may have blocked waiting for a writer on the FIFO.
    EXPECT_FALSE(notFiles.waited());
}

} // namespace

// One design keeps its own layout in a designer that forces a per-label
// one, so the part it is saved as holds its groups.
TEST(OldFileLoad, OneDesignKeepsItsLayoutAndGroupsWhereALayoutIsForced)
{
    SourceDesign source;
    // Grouping the source's first two objects gives the native file one group to keep.
    source.model.SelectObject(source.model.Objects()[0]);
    source.model.SelectObject(source.model.Objects()[1]);
    source.model.GroupSelection();
    QByteArray stream;
    {
        ByteWriter out(&stream);
        source.model.WriteAllObjects(out);
    }
    // The source's writes changed the global state, so it is reset before any load is checked.
    designLibState().Reset();
    const struct
    {
        QByteArray file;
        int groups;
    } cases[] = {{designFile(kNative, 303, 1, stream), 1},
                 {designFile(kVersion6, 222, 1, SourceDesign().stream(222)), 0}};
    for (const auto &c : cases) {
        Loader l;
        l.model.ForcedLayoutMode = 5;
        ASSERT_TRUE(l.load(c.file));
        EXPECT_EQ(l.model.LayoutMode, 1);
        EXPECT_EQ(l.model.Groups().Count(), c.groups);
        QByteArray part;
        ByteWriter out(&part);
        SaveToStream(l.model, out);
        // The saved part starts with layout byte 1, the single-design layout, even though 5 is
        // forced.
        ASSERT_EQ(part.at(0), '\x01');
        Loader again;
        again.model.ForcedLayoutMode = 5;
        ByteReader in(part);
        // Reading the part back into a designer that also forces 5 must still give both objects
        // and the same number of groups.
        LoadFromStream(again.model, in, 303);
        EXPECT_EQ(again.model.ObjectCount(), 2);
        EXPECT_EQ(again.model.Groups().Count(), c.groups);
    }
}

namespace {

// A label's objects, bottom first: the kind, and the picture's bytes or the
// text.
QStringList contentOf(const std::vector<const TVLGraphic *> &objects)
{
    QStringList content;
    for (const TVLGraphic *object : objects) {
        // Each entry starts with the object's type number, so entries from different kinds can be
        // told apart.
        QString entry = QString::number(static_cast<int>(object->ObjectType()));
        // Pictures add their encoded bytes in base64, so two pictures are equal only when their
        // bytes are identical.
        if (const auto *image = dynamic_cast<const TVLImage *>(object))
            entry += u' ' + QString::fromLatin1(image->GetPicture().bytes().toBase64());
        if (const auto *text = dynamic_cast<const TVLCustomLabel *>(object))
            entry += u' ' + text->Caption();
        content << entry;
    }
    return content;
}

QStringList heldByLabel(int n)
{
    // Every label is expected to hold a picture in its own colour, an object of type 4, and a text
    // with its own caption, in that order from the bottom.
    return {QStringLiteral("9 ") + QString::fromLatin1(sampleJpeg(labelColour(n)).toBase64()),
            QStringLiteral("4"), QStringLiteral("0 ") + labelCaption(n)};
}

} // namespace

// A sixth-format design whose labels each hold a picture, a rectangle and a
// text, in either revision of the designer: a switch shows each label as
// the file holds it, and a save, right after the load or after the
// switches, writes every label in the current layout into a part that
// reads back whole.
TEST(OldFileLoad, EveryLabelOfASixthFormatDesignShowsAndSavesWhole)
{
    // Label 0 holds the common objects and labels 1 to 4 their own, so the checks run over labels
    // 0 to 4.
    constexpr int kLabels = 4;
    for (const DesignerRevision revision : {DesignerRevision::PhotoSheet, DesignerRevision::Album})
        for (const std::uint16_t version : {200, 222, 230})
            for (const bool switched : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << int(revision) << " " << version << (switched ? " switched" : ""));
                Loader l(revision);
                ASSERT_TRUE(l.load(pictureLabelsDesign6(version, 2, kLabels)));
                // Visits labels 2, 3 and 4, and ends on 1 so that the label on show is the same as
                // after the load; when the design is not switched the loop exits straight away.
                for (int n : {2, 3, 4, 1}) {
                    if (!switched)
                        break;
                    ASSERT_TRUE(l.model.SwitchToLabel(n));
                    std::vector<const TVLGraphic *> own;
                    // Only objects with a label number above 10000 belong to the label on show, so
                    // the common objects are left out.
                    for (const TVLGraphic *object : l.model.Objects())
                        if (object->LabelNo() > 10000)
                            own.push_back(object);
                    EXPECT_EQ(contentOf(own), heldByLabel(n)) << n;
                }
                QByteArray part;
                ByteWriter out(&part);
                ASSERT_FALSE(SaveToStream(l.model, out).isEmpty());
                EXPECT_TRUE(l.prompts->calls().isEmpty());

                // The reload reads the part at the version the save wrote, not at the file's
                // sixth-format version.
                const std::uint16_t current = l.model.CurrentStreamVersion();
                Loader again(revision);
                ByteReader in(part);
                LoadFromStream(again.model, in, current);
                for (int n = 0; n <= kLabels; ++n) {
                    SCOPED_TRACE(n);
                    // Every label file of the reloaded design, the common one included, starts
                    // with that current version word.
                    EXPECT_EQ(again.fileBytes(n).left(2),
                              bytesOf([&](ByteWriter &w) { w.writeUInt16(current); }));
                    std::vector<const TVLGraphic *> objects;
                    const auto list = again.model.LoadLabelObjectList(n, false);
                    for (const auto &object : list)
                        objects.push_back(object.get());
                    // Each label must read back with the same picture bytes, kind and caption as
                    // the file held.
                    EXPECT_EQ(contentOf(objects), heldByLabel(n));
                }
            }
}
