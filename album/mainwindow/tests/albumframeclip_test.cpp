// The page frames through undo, cut, copy, paste and delete in the album
// window: [Frame] of the working INI names the frame each page label shows,
// also in the album file saved and opened again.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabel.h"
#include "designlib/objects/wordart.h"
#include "platform/core/inifile.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Turned frame file names: the [Frame] entries name these, and shown() reports them.
const QString kA = QStringLiteral("A_.wmf");
const QString kB = QStringLiteral("B_.wmf");

class AlbumFrameClip;

// One scripted scenario: steps run on a fresh window, and frames lists the labels expected to end
// with a frame.
struct FrameCase
{
    const char *name;
    std::function<void(AlbumFrameClip &)> steps;
    // Page label -> the frame it shows and its entry names; others none.
    std::map<int, QString> frames;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

// Protected inheritance keeps the fixture's helpers private to these tests while w stays reachable
// from the case lambdas.
class AlbumFrameClip : protected AlbumWindowFixture
{
public:
    using AlbumWindowFixture::w;

    // The window ends on the design step with frames A and B in an emptied template folder, one
    // photo on label 1, and the album saved under a Hangul name. Open dialogs return that name and
    // save dialogs return an empty string.
    AlbumFrameClip()
    {
        openWindow();
        emptyTemplateFolder();
        toPhotoStep();
        frame(QStringLiteral("A"), 80);
        frame(QStringLiteral("B"), 60);
        // A photo on page 1 (label 1), then on to the design step under
        // the name the user gave it; the open dialog gives it back.
        album = w->DesignDir + QStringLiteral("여름.mfb");
        onePhotoToDesignStep();
        EXPECT_EQ(w->FileName, album);
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            return save ? QString() : album;
        });
        w->Action(QStringLiteral("VLFrameCmd"))->trigger();
    }
    // Closes the window before dropping the dialog runner, so the close cannot reach a runner that
    // is gone.
    ~AlbumFrameClip()
    {
        closeWindow();
        SetFileDialogRunner(nullptr);
    }
    // Writes a bitmap, an upright metafile and a turned one. The turned square is 10 smaller, so A
    // gives 80 and 70, and the blue channel makes A's and B's bitmaps differ.
    void frame(const QString &base, int side)
    {
        QImage bitmap(122, 94, QImage::Format_RGB32);
        bitmap.fill(QColor(40, 120, side));
        bitmap.save(w->TemplateDir + base + QStringLiteral(".bmp"), "BMP");
        writeAll(w->TemplateDir + base + QStringLiteral(".wmf"), samplemetafiles::redSquareWmf(side));
        writeAll(w->TemplateDir + base + QStringLiteral("_.wmf"), samplemetafiles::redSquareWmf(side - 10));
    }
    TVLDesignerModel &m() { return w->DesignStep().vlPgDesigner->Model(); }
    // A page label chosen through its cell.
    void label(int n)
    {
        // Cells are indexed by page, so label 2 clicks shpLbl[7] because PageOfLabel(2) is 8.
        click(w->DesignStep().shpLbl[static_cast<std::size_t>(PageOfLabel(n) - 1)]);
        ASSERT_EQ(m().CurrentLabel, n);
    }
    // Frame row 0 (A) or 1 (B) of the picker on label n.
    void frameOn(int n, int row)
    {
        label(n);
        // Rows 0 and 1 are expected to be A and B, the only frames written. The click goes to the
        // item's centre on the viewport.
        QListWidgetItem *item = w->DesignStep().lstSelectFrame->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(w->DesignStep().lstSelectFrame->viewport(), Qt::LeftButton, {},
                          w->DesignStep().lstSelectFrame->visualItemRect(item).center());
    }
    // Returns the first matching object in the model's order, or null if none matches.
    TVLGraphic *firstOf(const std::function<bool(const TVLGraphic *)> &kind)
    {
        for (TVLGraphic *object : m().Objects())
            if (kind(object))
                return object;
        return nullptr;
    }
    // Frames are images flagged as clip art, and photos are images without the flag.
    static bool isFrame(const TVLGraphic *object)
    {
        const auto *image = dynamic_cast<const TVLImage *>(object);
        return image && image->ClipArt();
    }
    static bool isPhoto(const TVLGraphic *object)
    {
        const auto *image = dynamic_cast<const TVLImage *>(object);
        return image && !image->ClipArt();
    }
    void select(TVLGraphic *object)
    {
        ASSERT_NE(object, nullptr);
        m().ClearSelection();
        m().SelectItem(m().ItemOf(object));
    }
    void selectFrame() { select(firstOf(isFrame)); }
    // Gives the new object a 30 by 10 size offset from the sheet's top-left, so it is not empty.
    TVLGraphic *add(std::unique_ptr<TVLGraphic> object)
    {
        TVLGraphic *added = m().AddObject(std::move(object));
        added->SetObjectBounds(m().Sheet().LeftMM() + 5, m().Sheet().TopMM() + 20, 30, 10);
        return added;
    }
    // Requires the button to exist and be enabled, so a disabled command fails the test instead of
    // silently doing nothing.
    void tool(const char *name)
    {
        auto *b = w->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // Ctrl is the default modifier; processing events lets queued handling finish before the next
    // check.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(w->DesignStep().vlPgDesigner, k, modifiers);
        QApplication::processEvents();
    }
    QString entry(int n) const
    {
        // Reads from disk on every call, so it sees what the window last wrote.
        return IniFile(w->AlbumDir + kWorkingIniName).readString(QStringLiteral("Frame"), QString::number(n));
    }
    // What label n shows, told by the picture's bytes: "A_.wmf", "B_.wmf",
    // "" for no frame, "?" for anything else.
    QString shown(int n)
    {
        // Other labels are loaded into stored, which owns them while objects holds raw pointers.
        std::vector<std::unique_ptr<TVLGraphic>> stored;
        QList<TVLGraphic *> objects;
        if (n == m().CurrentLabel) {
            objects = m().Objects();
        } else {
            stored = m().LoadLabelObjects(n, false);
            for (const auto &object : stored)
                objects.append(object.get());
        }
        QStringList names;
        for (const TVLGraphic *object : objects) {
            if (!isFrame(object))
                continue;
            // The bytes match the upright files A.wmf and B.wmf, and are reported under the turned
            // names the entries use.
            const QByteArray bytes = static_cast<const TVLImage *>(object)->GetPicture().bytes();
            if (bytes == readAll(w->TemplateDir + QStringLiteral("A.wmf")))
                names.append(kA);
            else if (bytes == readAll(w->TemplateDir + QStringLiteral("B.wmf")))
                names.append(kB);
            else
                names.append(QStringLiteral("?"));
        }
        // More than one frame counts as "?", and no frame gives the empty string from value(0).
        return names.size() > 1 ? QStringLiteral("?") : names.value(0);
    }
    void expectFrames(const std::map<int, QString> &frames, const char *when)
    {
        // Labels missing from the map must have an empty entry and show no frame.
        for (int n = 1; n <= 12; ++n) {
            const auto it = frames.find(n);
            const QString expected = it == frames.end() ? QString() : it->second;
            EXPECT_EQ(entry(n), expected) << when << ", label " << n;
            EXPECT_EQ(shown(n), expected) << when << ", label " << n;
        }
    }
    // The save must clear the modified flag and the close must clear the file name; opening then
    // goes through the dialog runner and must give the album back.
    void saveAndReopen()
    {
        w->Action(QStringLiteral("FileSaveCmd"))->trigger();
        ASSERT_FALSE(m().Modified());
        ASSERT_TRUE(w->FileCloseCmdExecute());
        ASSERT_TRUE(w->FileName.isEmpty());
        w->Action(QStringLiteral("FileOpenCmd"))->trigger();
        ASSERT_EQ(w->FileName, album);
    }

    // Keeps the scripted prompter in place for the fixture's lifetime.
    ScriptedPrompterGuard prompts;
    QString album;
};

class FrameEntryTest : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameEntryTest, TheEntriesNameTheFramesTheLabelsShow)
{
    AlbumFrameClip f;
    GetParam().steps(f);
    // A failed ASSERT inside a helper returns only from that helper, so the test checks for a
    // fatal failure before going on.
    if (::testing::Test::HasFatalFailure())
        return;
    f.expectFrames(GetParam().frames, "after the commands");
    f.saveAndReopen();
    if (::testing::Test::HasFatalFailure())
        return;
    f.expectFrames(GetParam().frames, "saved and opened");
}

const FrameCase kFrameCases[] = {
    {"CutFrameOfLabel4PastedOn7",
     [](AlbumFrameClip &f) {
         // Label 7 gets B, then label 4 gets A. Cutting A clears entry 4, and pasting on 7
         // replaces B.
         f.frameOn(7, 1);
         f.frameOn(4, 0);
         f.selectFrame();
         f.tool("tbCut");
         EXPECT_EQ(f.w->DesignStep().FrameClip(), kA);
         EXPECT_EQ(f.entry(4), QString());
         f.label(7);
         f.tool("tbPaste");
     },
     {{7, kA}}},
    {"CutByKeyPastedByKeyTwice",
     [](AlbumFrameClip &f) {
         f.frameOn(7, 1);
         f.frameOn(4, 0);
         f.selectFrame();
         f.key(Qt::Key_X);
         EXPECT_EQ(f.w->DesignStep().FrameClip(), kA);
         f.label(7);
         f.key(Qt::Key_V);
         // The clipboard keeps its frame: a second paste replaces the first.
         f.key(Qt::Key_V);
     },
     {{7, kA}}},
    {"TextCopiedAfterAFrameThenPasted",
     [](AlbumFrameClip &f) {
         f.frameOn(7, 1);
         f.frameOn(4, 0);
         f.selectFrame();
         f.key(Qt::Key_C);
         EXPECT_EQ(f.w->DesignStep().FrameClip(), kA);
         // Copying a text label after the frame empties the frame clipboard, so the paste adds the
         // text and B stays on 7.
         f.select(f.add(std::make_unique<TVLLabel>(&f.m())));
         f.tool("tbCopy");
         EXPECT_EQ(f.w->DesignStep().FrameClip(), QString());
         f.label(7);
         f.tool("tbPaste");
         EXPECT_NE(f.firstOf([](const TVLGraphic *o) { return o->ObjectType() == TObjectType::otLabel; }),
                   nullptr);
     },
     {{4, kA}, {7, kB}}},
    {"WordArtDeletedOnLabel2",
     [](AlbumFrameClip &f) {
         f.frameOn(2, 0);
         f.select(f.add(std::make_unique<TVLWordArt>(&f.m())));
         // Deleting the WordArt by key and by command must leave label 2's frame and entry alone.
         f.key(Qt::Key_Delete, Qt::NoModifier);
         EXPECT_EQ(f.firstOf([](const TVLGraphic *o) { return o->ObjectType() == TObjectType::otWordArt; }),
                   nullptr);
         // The command the same way.
         f.select(f.add(std::make_unique<TVLWordArt>(&f.m())));
         f.tool("tbDelete");
     },
     {{2, kA}}},
    {"CtrlVWithoutAFrameOnTheClipboard",
     [](AlbumFrameClip &f) {
         f.frameOn(7, 1);
         f.frameOn(4, 0);
         f.select(f.add(std::make_unique<TVLRect>(&f.m())));
         f.key(Qt::Key_C);
         f.label(7);
         f.key(Qt::Key_V);
         // Only the rectangle is pasted beside the existing B frame, giving two objects.
         EXPECT_EQ(f.m().ObjectCount(), 2);
     },
     {{4, kA}, {7, kB}}},
    {"CopyOnTheCoverPasteOnAPage",
     [](AlbumFrameClip &f) {
         f.frameOn(7, 1);
         f.frameOn(4, 0);
         f.selectFrame();
         f.tool("tbCopy");
         // A copy on the cover designer also empties the page frame clipboard.
         f.w->DesignStep().pgDesigner->setCurrentWidget(f.w->DesignStep().tbCoverDesigner);
         TVLDesignerModel &cover = f.w->DesignStep().vlCvDesigner->Model();
         cover.AddObject(std::make_unique<TVLEllipse>(&cover))->SetObjectBounds(10, 30, 20, 20);
         cover.SelectAll();
         f.tool("tbCopy");
         EXPECT_EQ(f.w->DesignStep().FrameClip(), QString());
         f.w->DesignStep().pgDesigner->setCurrentWidget(f.w->DesignStep().tbPageDesigner);
         f.label(7);
         f.tool("tbPaste");
         EXPECT_NE(f.firstOf([](const TVLGraphic *o) { return o->ObjectType() == TObjectType::otEllipse; }),
                   nullptr);
     },
     {{4, kA}, {7, kB}}},
    {"UndoAfterAFrameDelete",
     [](AlbumFrameClip &f) {
         f.frameOn(4, 0);
         f.selectFrame();
         f.tool("tbDelete");
         EXPECT_EQ(f.entry(4), QString());
         f.tool("tbCancel");
         EXPECT_EQ(f.entry(4), kA);
         // Deleted by key and brought back by key.
         f.selectFrame();
         f.key(Qt::Key_Delete, Qt::NoModifier);
         EXPECT_EQ(f.entry(4), QString());
         f.key(Qt::Key_Z);
         EXPECT_EQ(f.entry(4), kA);
         // A paste undone leaves the label without a frame until its old
         // frame comes back too.
         f.frameOn(7, 1);
         f.selectFrame();
         f.tool("tbCopy");
         f.label(4);
         f.tool("tbPaste");
         EXPECT_EQ(f.entry(4), kB);
         // The first undo takes the pasted B off, leaving no frame; the second brings A back.
         f.tool("tbCancel");
         EXPECT_EQ(f.entry(4), QString());
         f.tool("tbCancel");
     },
     {{4, kA}, {7, kB}}},
    {"FrameGroupedWithAPhotoReplaced",
     [](AlbumFrameClip &f) {
         f.frameOn(7, 1);
         f.selectFrame();
         f.tool("tbCopy");
         f.frameOn(1, 0);
         f.m().SelectAll();
         // Binding the photo and frame A into one group makes the paste replace a frame inside a
         // group.
         f.w->Action(QStringLiteral("ObjBindCmd"))->trigger();
         ASSERT_EQ(f.m().Groups().Count(), 1);
         f.tool("tbPaste");
         // The photo stays; only the frame gave way.
         EXPECT_NE(f.firstOf(AlbumFrameClip::isPhoto), nullptr);
     },
     {{1, kB}, {7, kB}}},
    {"ReadOnlyCutRecordsNothing",
     [](AlbumFrameClip &f) {
         f.frameOn(4, 0);
         // With the model read-only, neither the key nor the command fills the frame clipboard.
         // The flag is cleared so the save and reopen run on an editable model.
         f.m().ReadOnly = true;
         f.selectFrame();
         f.key(Qt::Key_X);
         f.tool("tbCut");
         EXPECT_EQ(f.w->DesignStep().FrameClip(), QString());
         f.m().ReadOnly = false;
     },
     {{4, kA}}},
};

INSTANTIATE_TEST_SUITE_P(AlbumFrames, FrameEntryTest, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase> &info) {
                             // Each instance is named after its case, so failures show the
                             // scenario.
                             return std::string(info.param.name);
                         });

} // namespace
