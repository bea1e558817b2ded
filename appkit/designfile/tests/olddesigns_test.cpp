// Older design files through the photo-sheet program's container and a real
// designer: every object of the file opens, survives switching labels in
// the navigator, and comes back from a save in the container's format.

#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/listinglabel.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace oldfiles;

// The program's designer, its navigator and its container part.
struct Program
{
    // The state behind designLibState() is reset first, so every Program starts from the same
    // settings, including the second one a test builds to reopen a save. The model is set up
    // before the navigator is bound to the designer.
    Program()
    {
        designLibState().Reset();
        model.SetScreenDpi(96);
        model.Tag = 1;
        model.SetMaxUndoLevel(10);
        navigator.SetDesigner(&designer);
    }
    // The file is emptied if it already exists. A failed open is recorded as a test failure, but
    // the path is still returned, so the later load reports the problem.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("old.vld"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    DesignFile::LoadOutcome load(const QString &path)
    {
        DesignFile::LoadOutcome out = DesignFile::Load(DesignFile::kPhotoFormat, {&part}, path, nullptr);
        // The navigator is refreshed after every load so its labels match what the designer now
        // holds; the tests that select labels in the navigator depend on it.
        navigator.RefreshFromDesigner();
        return out;
    }
    // Saves through the same part and format that load reads, so a save can be reopened by another
    // Program's load.
    bool save(const QString &path) { return DesignFile::Save(DesignFile::kPhotoFormat, {&part}, path); }
    // What the objects on the surface are, bottom first: kind and caption.
    std::string surface() const
    {
        // Produces for example "4 | 4 | 0 옛 라벨": the type number of each object, and for text
        // objects a space and the caption.
        QStringList list;
        for (const TVLGraphic *object : model.Objects()) {
            QString entry = QString::number(static_cast<int>(object->ObjectType()));
            if (const auto *text = dynamic_cast<const TVLCustomLabel *>(object))
                entry += QLatin1Char(' ') + text->Caption();
            list.append(entry);
        }
        return list.join(QStringLiteral(" | ")).toStdString();
    }

    // Members are built in declaration order: designer before the model reference taken from it,
    // and part last because it is built from that model.
    QTemporaryDir dir;
    // The tests count its calls() as the messages shown to the user, and read their text.
    ScriptedPrompterGuard prompts;
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    TVLPvLabel navigator;
    DesignerPart part{model};
};

// A label of the current kinds, unknown to the sixth format: what a user
// adds to an older design after opening it.
template <typename Kind> Kind *addText(TVLDesignerModel &model, const QString &caption, Extended left)
{
    // AddObject takes the unique_ptr and hands back a base pointer; casting it back to Kind holds
    // because the object was made as a Kind.
    auto *text = static_cast<Kind *>(model.AddObject(std::make_unique<Kind>(&model)));
    // left is an offset in millimetres from the sheet's left edge; the top is 2 below the sheet's
    // top, and the size is 12 by 10.
    text->SetObjectBounds(model.Sheet().LeftMM() + left, model.Sheet().TopMM() + 2, 12, 10);
    text->SetCaption(caption);
    // The object is tied to the label shown now (PageTag), so it leaves and returns with that
    // label when labels are switched.
    text->SetLabelNo(model.PageTag);
    return text;
}

} // namespace

TEST(OlderDesigns, APerLabelSixthFormatDesignKeepsNewObjectsThroughLabelSwitchesAndSaving)
{
    Program p;
    SourceDesign source;
    const QString old =
        p.write(designFile(kVersion6, 222, 2,
                           labelBlock(0, source.stream(222, 1)) + labelBlock(1, source.stream(222)) +
                               labelBlock(2, source.stream(222))));
    // A sixth-format file reads as Older, not Loaded; only files saved in the program's own format
    // give Loaded.
    ASSERT_EQ(p.load(old).result, DesignFile::LoadResult::Older);
    // The common rectangle, then label 1's rectangle and label.
    ASSERT_EQ(p.surface(), "4 | 4 | 0 옛 라벨");

    // Label 1 gets a vertical label and a folder listing, and its old
    // label a size and an outline the sixth format could not hold.
    addText<TVLVLabel>(p.model, QStringLiteral("세로"), 20);
    addText<TVLDF>(p.model, QStringLiteral("목록"), 30);
    // Index 2 is the old label: the surface listed it third, and the two new objects were added
    // after it.
    auto *label = static_cast<TVLCustomLabel *>(p.model.Objects()[2]);
    label->SetFontSize(300);
    label->SetVLFontStyle(TVLFontStyle::vlfsOutLine);
    // A snapshot of label 1 after the edits; every later check compares against it, along with the
    // font size and outline.
    const std::string labelOne = p.surface();

    auto checkLabelOne = [&](const Program &at, const char *when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(at.surface(), labelOne);
        const auto *again = static_cast<const TVLCustomLabel *>(at.model.Objects()[2]);
        EXPECT_EQ(again->Font().size, 300);
        EXPECT_EQ(again->GetVLFontStyle(), TVLFontStyle::vlfsOutLine);
    };
    // The navigator and the designer's own switch (the main window's
    // paper change uses it) alike.
    p.model.SwitchToLabel(2);
    // Label 2 still shows the common rectangle and its own two objects, untouched by label 1's
    // edits.
    EXPECT_EQ(p.surface(), "4 | 4 | 0 옛 라벨");
    p.model.SwitchToLabel(1);
    checkLabelOne(p, "after a switch of the designer");
    p.navigator.SelectLabel(2);
    EXPECT_EQ(p.surface(), "4 | 4 | 0 옛 라벨");
    p.navigator.SelectLabel(1);
    checkLabelOne(p, "after a switch in the navigator");

    const QString saved = p.dir.filePath(QStringLiteral("saved.dgi"));
    ASSERT_TRUE(p.save(saved));
    checkLabelOne(p, "after saving");
    // A fresh Program with its own designer, so nothing left in p's memory can make the reopened
    // file look right.
    Program reopened;
    ASSERT_EQ(reopened.load(saved).result, DesignFile::LoadResult::Loaded);
    checkLabelOne(reopened, "reopened");
    reopened.navigator.SelectLabel(2);
    EXPECT_EQ(reopened.surface(), "4 | 4 | 0 옛 라벨");
    reopened.navigator.SelectLabel(1);
    checkLabelOne(reopened, "reopened, after a label switch");
}

TEST(OlderDesigns, AFileReadInPartKeepsWhatWasReadAndTheUserIsTold)
{
    SourceDesign source;
    const QByteArray older = source.stream(222);
    struct Case
    {
        const char *name;
        QByteArray file;
        int objects;
    };
    const Case cases[] = {
        {"fifth format, a kind it does not know", version5File(bytesOf([](ByteWriter &out) {
             rect5(out);
             rect5(out);
             bounds5(out, 12);
             rect5(out);
         })),
         2},
        {"sixth format, one design cut short", designFile(kVersion6, 222, 1, older.chopped(5)), 1},
        {"sixth format, a label cut short",
         designFile(kVersion6, 222, 2,
                    labelBlock(0, source.stream(222, 1)) + labelBlock(1, older.chopped(3))),
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        EXPECT_EQ(p.load(p.write(c.file)).result, DesignFile::LoadResult::Older);
        EXPECT_EQ(p.model.ObjectCount(), c.objects);
        EXPECT_TRUE(p.model.Sheet().Visible());
        // Read in an older format: to be saved in the program's own.
        EXPECT_TRUE(p.model.Modified());
        // Exactly one message tells of the partial read; its text is checked for that phrase.
        ASSERT_EQ(p.prompts->calls().size(), 1);
        EXPECT_TRUE(p.prompts->calls()[0].text.contains(QStringLiteral("읽을 수 있는 부분까지만")))
            << p.prompts->calls()[0].text.toStdString();

        const QString saved = p.dir.filePath(QStringLiteral("kept.dgi"));
        ASSERT_TRUE(p.save(saved));
        Program reopened;
        ASSERT_EQ(reopened.load(saved).result, DesignFile::LoadResult::Loaded);
        // What was read in part survives a save in the program's own format unchanged.
        EXPECT_EQ(reopened.surface(), p.surface());
    }
}

TEST(OlderDesigns, SixthFormatPicturesOfBothLayoutsAndTheRecordAfterThem)
{
    // The two version numbers give the two layouts the test name speaks of.
    for (std::uint16_t version : {120, 222}) {
        SCOPED_TRACE(version);
        Program p;
        ASSERT_EQ(p.load(p.write(pictureDesign6(version))).result, DesignFile::LoadResult::Older);
        // These files are whole, so no message is shown.
        EXPECT_TRUE(p.prompts->calls().isEmpty());
        // The picture (type 9) comes first, with the rectangle read after it.
        ASSERT_EQ(p.surface(), "9 | 4");
        const auto *image = static_cast<const TVLImage *>(p.model.Objects()[0]);
        EXPECT_EQ(image->GetPicture().bytes(), sampleJpeg());
        EXPECT_EQ(image->GetPicture().jpegOptions().Scale, 2);
        EXPECT_EQ(image->GetPicture().image().size(), QSize(2, 2)); // decoded at a quarter

        const QString saved = p.dir.filePath(QStringLiteral("picture.dgi"));
        ASSERT_TRUE(p.save(saved));
        Program reopened;
        ASSERT_EQ(reopened.load(saved).result, DesignFile::LoadResult::Loaded);
        ASSERT_EQ(reopened.surface(), "9 | 4");
        // The stored JPEG bytes come back unchanged after a save, whatever scale they were decoded
        // at.
        EXPECT_EQ(static_cast<const TVLImage *>(reopened.model.Objects()[0])->GetPicture().bytes(),
                  sampleJpeg());
    }
}

TEST(OlderDesigns, EveryHandMadeFileOpensWithEveryObjectAndSurvivesSwitchingAndSaving)
{
    for (const HandMadeFile &f : handMadeOlderFiles()) {
        SCOPED_TRACE(f.name);
        Program p;
        ASSERT_EQ(p.load(p.write(f.bytes)).result, DesignFile::LoadResult::Older);
        EXPECT_EQ(p.model.ObjectCount(), f.objects);
        // A message is shown exactly when the file is marked damaged.
        EXPECT_EQ(p.prompts->calls().isEmpty(), !f.damaged);
        const std::string first = p.surface();
        // Switching to label 2 and back must restore the first surface. second is kept so it can
        // be compared with label 2 after reopening.
        p.navigator.SelectLabel(2);
        const std::string second = p.surface();
        p.navigator.SelectLabel(1);
        EXPECT_EQ(p.surface(), first);

        const QString saved = p.dir.filePath(QStringLiteral("again.dgi"));
        ASSERT_TRUE(p.save(saved));
        Program reopened;
        ASSERT_EQ(reopened.load(saved).result, DesignFile::LoadResult::Loaded);
        EXPECT_EQ(reopened.surface(), first);
        reopened.navigator.SelectLabel(2);
        EXPECT_EQ(reopened.surface(), second);
    }
}
