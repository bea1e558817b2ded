/*
 * Tests the TVLDF and TVLAutoCD listing labels against a fake designer host. The host's two
 * dialogs answer with scripted results and record what they were started with. Each test builds
 * objects on a ListingTestHost and drives them through Edit with a given EditAction. It then
 * checks caption, lines, font, flags and the host's counters for renders, dialogs and quiet
 * draw-mode exits. The MP3 tests redirect per-user settings through ConfigHome, so the stored
 * folder choice starts empty in a throwaway folder. The last tests put an MP3 list in a real
 * widget window to open and close its in-place memo editor.
 */
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/memobox.h"
#include "designlib/objects/mp3foldersetting.h"
#include "designlib/objects/tests/textlabeltesthost.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/textobjects.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fake designer with the two dialogs: each answers as told and keeps
// what it was started with.
class ListingTestHost : public TextTestHost
{
public:
    // When false, both dialogs report a cancel and leave the result they were handed untouched.
    bool confirm = true;
    // What a confirmed folder listing dialog copies into its result.
    FolderListingResult folderAnswer;
    // What a confirmed MP3 list dialog copies into its result.
    MP3ListResult mp3Answer;
    // A copy of the result the MP3 dialog was started with, so tests can see which folder and tick
    // the object preloaded from the stored setting.
    MP3ListResult mp3Start;
    // Counts calls to leaveDrawModeQuietly; the cancel test expects one per cancelled Edit.
    int quietDrawModeExits = 0;

    // Counts the call, then copies folderAnswer out only when confirm is set; the return value is
    // what Edit sees as confirmed or cancelled.
    bool runFolderListingDialog(TVLGraphic &, FolderListingResult &result) override
    {
        ++dialogs;
        if (confirm)
            result = folderAnswer;
        return confirm;
    }
    bool runMP3ListDialog(TVLGraphic &, MP3ListResult &result) override
    {
        ++dialogs;
        // Recorded before it is overwritten, and recorded on a cancel too.
        mp3Start = result;
        if (confirm)
            result = mp3Answer;
        return confirm;
    }
    void leaveDrawModeQuietly() override { ++quietDrawModeExits; }
};

// The per-user settings in a folder of the test's own.
class ConfigHome
{
public:
    // Points XDG_CONFIG_HOME at the temporary folder plus subPath, keeping the previous value and
    // whether it was set at all so the destructor can restore either case. m_dir is declared
    // first, so it already exists when the body reads its path.
    explicit ConfigHome(const QString &subPath = {})
        : m_saved(qgetenv("XDG_CONFIG_HOME")), m_wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + subPath).toLocal8Bit());
    }
    // The body runs before m_dir and its files are removed, so the variable never points at a
    // deleted folder while the object is alive.
    ~ConfigHome()
    {
        if (m_wasSet)
            qputenv("XDG_CONFIG_HOME", m_saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // The temporary folder without subPath, so a test can place things in the way of the
    // redirected path.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_wasSet;
};

// The font both fake dialogs answer with; tests compare the object's font against it.
const CanvasFont kDialogFont{clNavy, QStringLiteral("굴림체"), 11, 0, 0};

// Builds an MP3 dialog answer with three fixed lines, the dialog font and the given folder and
// tick; the tick decides whether the folder is stored.
MP3ListResult mp3Answer(const QString &folder, bool save)
{
    MP3ListResult r;
    r.Lines = {QStringLiteral("MP3 Files"), QString(), QStringLiteral(" 1. Intro / Non Artist 0:05:12")};
    r.Font = kDialogFont;
    r.Folder = folder;
    r.SaveFolder = save;
    return r;
}

// An object whose attributes all differ from what a confirmed dialog sets.
template <typename Kind> std::unique_ptr<Kind> untidyObject(ListingTestHost &host)
{
    // Each attribute set here is the opposite of what a confirmed dialog sets: opaque instead of
    // transparent, right instead of left, bottom instead of top, gubun off instead of on, base 2
    // instead of 1. Row distance 1.5 is the one value a confirmed edit keeps.
    auto object = std::make_unique<Kind>(&host);
    object->SetObjectBounds(10, 10, 80, 30);
    object->SetTransparent(false);
    object->SetAlignment(TAlignment::taRightJustify);
    object->SetLayout(TTextLayout::tlBottom);
    object->SetWordWrapGubun(false);
    object->SetWordWrapBase(2);
    object->SetRowDist(1.5);
    return object;
}

} // namespace

// Both kinds report their own type and kind name and start with no caption; the TVLDF starts with
// a clear brush.
TEST(ListingLabel, KindsStartEmpty)
{
    ListingTestHost host;
    TVLDF df(&host);
    TVLAutoCD autocd(&host);
    EXPECT_EQ(df.ObjectType(), TObjectType::otDF);
    EXPECT_EQ(autocd.ObjectType(), TObjectType::otAutoCD);
    EXPECT_EQ(df.KindName(), QString::fromUtf8("Directory/File 구조"));
    EXPECT_EQ(autocd.KindName(), QString::fromUtf8("MP3 File 자동읽기"));
    EXPECT_TRUE(df.Caption().isEmpty());
    EXPECT_TRUE(autocd.Caption().isEmpty());
    EXPECT_EQ(df.Brush().style, BrushStyle::Clear);
}

TEST(ListingLabel, ConfirmedDialogSetsTextFontAndFlags)
{
    ConfigHome config;
    // Both Create and Properties open the dialog; a fresh host per action makes the dialog count
    // 2, one per object.
    for (const EditAction action : {EditAction::Create, EditAction::Properties}) {
        ListingTestHost host;
        host.folderAnswer.Lines = {QString(), QString::fromUtf8(" ┣ C:\\"), QString::fromUtf8(" ┃   ┣ Data")};
        host.folderAnswer.Font = kDialogFont;
        host.mp3Answer = mp3Answer(QStringLiteral("/music/"), false);
        auto df = untidyObject<TVLDF>(host);
        auto autocd = untidyObject<TVLAutoCD>(host);
        // Pairs each object with the lines its own dialog answers, so one loop checks both kinds.
        const std::pair<TVLListingLabel *, QStringList> cases[] = {{df.get(), host.folderAnswer.Lines},
                                                                   {autocd.get(), host.mp3Answer.Lines}};
        for (const auto &[object, lines] : cases) {
            SCOPED_TRACE(object->KindName().toStdString());
            // A confirmed edit renders the label image exactly once, counted from here.
            const int renders = host.labelImageRenders;
            ASSERT_TRUE(object->Edit(action));
            // Every line ends in CR LF; the last gives no empty display line.
            EXPECT_EQ(object->Caption(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            // SourceLines keeps the dialog lines as given, including the folder answer's empty
            // first line, while the caption is their CR LF join.
            EXPECT_EQ(object->SourceLines(), lines);
            EXPECT_FALSE(object->DisplayLines().isEmpty());
            EXPECT_FALSE(object->DisplayLines().last().isEmpty());
            EXPECT_EQ(object->Font(), kDialogFont);
            EXPECT_TRUE(object->GetTransparent());
            EXPECT_EQ(object->Alignment(), TAlignment::taLeftJustify);
            EXPECT_EQ(object->Layout(), TTextLayout::tlTop);
            EXPECT_FALSE(object->AutoSize());
            EXPECT_TRUE(object->WordWrapGubun());
            EXPECT_EQ(object->WordWrapBase(), 1);
            EXPECT_EQ(object->RowDist(), 1.5L); // kept
            EXPECT_EQ(host.labelImageRenders, renders + 1);
            EXPECT_EQ(host.quietDrawModeExits, 0);
        }
        EXPECT_EQ(host.dialogs, 2);
    }
}

TEST(ListingLabel, ListingPrintsAsItsCaption)
{
    ListingTestHost host;
    host.folderAnswer.Lines = {QStringLiteral("a"), QStringLiteral("b")};
    TVLDF df(&host);
    df.SetObjectBounds(10, 10, 40, 20);
    ASSERT_TRUE(df.Edit(EditAction::Properties));
    TVLPPreview preview;
    // Clear empties the preview document so LastObject is the box the label just printed.
    preview.Clear();
    df.PrintTo(preview.Document(), 0, 0, 0, 0);
    // dynamic_cast yields null if the last thing printed is not a text box, which the ASSERT then
    // reports.
    const auto *box = dynamic_cast<const TVLPTextBoxObject *>(preview.Canvas()->LastObject());
    ASSERT_NE(box, nullptr);
    // The caption is printed unchanged: lines a and b give one box holding a, CR LF, b, CR LF.
    EXPECT_EQ(box->Text, QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(box->Font.Name, QString::fromUtf8("굴림체"));
}

TEST(ListingLabel, CancelledDialogChangesNothingAndLeavesDrawMode)
{
    ConfigHome config;
    ListingTestHost host;
    // Each of the two objects is then edited twice, so four cancelled Edits each leave draw mode
    // once, and none renders or sets a caption.
    host.confirm = false;
    TVLDF df(&host);
    TVLAutoCD autocd(&host);
    for (TVLListingLabel *object :
         {static_cast<TVLListingLabel *>(&df), static_cast<TVLListingLabel *>(&autocd)}) {
        const int renders = host.labelImageRenders;
        EXPECT_FALSE(object->Edit(EditAction::Create));
        EXPECT_FALSE(object->Edit(EditAction::Properties));
        EXPECT_TRUE(object->Caption().isEmpty());
        EXPECT_EQ(host.labelImageRenders, renders);
    }
    EXPECT_EQ(host.quietDrawModeExits, 4);
    // A cancelled MP3 list stores no folder setting.
    EXPECT_FALSE(QFile::exists(SettingsStore::fileForKey(MP3FolderSetting::keyPath())));
}

TEST(MP3FolderSetting, StoredThenClearedSoTheNextDialogStartsUnticked)
{
    ConfigHome config;
    ListingTestHost host;
    TVLAutoCD autocd(&host);
    // Nothing stored yet: the dialog starts unticked.
    host.mp3Answer = mp3Answer(QStringLiteral("/music/album/"), true);
    ASSERT_TRUE(autocd.Edit(EditAction::Properties));
    EXPECT_FALSE(host.mp3Start.SaveFolder);
    EXPECT_TRUE(host.mp3Start.Folder.isEmpty());

    // Kept: the next dialog starts with the folder, ticked.
    host.mp3Answer = mp3Answer(QStringLiteral("/music/other/"), false);
    ASSERT_TRUE(autocd.Edit(EditAction::Properties));
    EXPECT_TRUE(host.mp3Start.SaveFolder);
    EXPECT_EQ(host.mp3Start.Folder, QStringLiteral("/music/album/"));

    // Unticked: an empty folder and false are stored.
    auto key = SettingsStore::open(MP3FolderSetting::keyPath(), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("MP3Path"), QStringLiteral("?")), QString());
    EXPECT_TRUE(key->valueExists(QStringLiteral("MP3PathSave")));
    EXPECT_FALSE(key->readBool(QStringLiteral("MP3PathSave"), true));
    ASSERT_TRUE(autocd.Edit(EditAction::Properties));
    EXPECT_FALSE(host.mp3Start.SaveFolder);
    EXPECT_TRUE(host.mp3Start.Folder.isEmpty());

    // A kept flag without a folder (written by another program) keeps nothing.
    ASSERT_TRUE(key->writeBool(QStringLiteral("MP3PathSave"), true));
    EXPECT_FALSE(MP3FolderSetting::read().MP3PathSave);
}

TEST(MP3FolderSetting, AnUnwritableStoreKeepsTheChoiceInMemoryWithoutABox)
{
    // The settings folder cannot be made (a file stands in its way), or the
    // key's file cannot be written (a folder stands in its place).
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        // Variant 0 points the config home at blocker/config under the temporary folder; the file
        // created next at blocker stops that path being made.
        ConfigHome config(variant == 0 ? QStringLiteral("/blocker/config") : QString());
        if (variant == 0) {
            QFile blocker(config.path() + QStringLiteral("/blocker"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        } else {
            // A folder made at the very path of the key's file stops that file being written.
            ASSERT_TRUE(QDir().mkpath(SettingsStore::fileForKey(MP3FolderSetting::keyPath())));
        }
        ScriptedPrompterGuard prompter;
        // Static because QtMessageHandler is a plain function pointer, so the lambda cannot
        // capture; clear drops what the earlier variant logged.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg)
                    logged.append(text);
            });
        ListingTestHost host;
        host.mp3Answer = mp3Answer(QStringLiteral("/music/"), true);
        TVLAutoCD autocd(&host);
        ASSERT_TRUE(autocd.Edit(EditAction::Properties));
        // The previous handler is put back before the checks so later warnings go where they did
        // before.
        qInstallMessageHandler(previous);
        // The list reaches the object, nobody is asked, the log says why.
        EXPECT_EQ(autocd.SourceLines(), host.mp3Answer.Lines);
        EXPECT_EQ(autocd.Font(), kDialogFont);
        EXPECT_TRUE(prompter->calls().isEmpty());
        // Exactly one warning per variant, and it names the settings file.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(QStringLiteral("tessaly.ini"))) << logged[0].toStdString();
        // The next dialog starts from the choice all the same.
        host.mp3Answer = mp3Answer(QStringLiteral("/music/"), false);
        ASSERT_TRUE(autocd.Edit(EditAction::Properties));
        EXPECT_TRUE(host.mp3Start.SaveFolder);
        EXPECT_EQ(host.mp3Start.Folder, QStringLiteral("/music/"));
        EXPECT_FALSE(MP3FolderSetting::read().MP3PathSave); // unticked this time
    }
    // Another settings file (a writable one) knows nothing of it.
    ConfigHome writable;
    // A fresh settings folder shows none of the in-memory choice; a write there succeeds and reads
    // back.
    EXPECT_FALSE(MP3FolderSetting::read().MP3PathSave);
    EXPECT_TRUE(MP3FolderSetting::write(QStringLiteral("/x/"), true));
    EXPECT_EQ(MP3FolderSetting::read().MP3Path, QStringLiteral("/x/"));
}

namespace {

// A window with the designer's surface and another control beside it, and
// a listing on the surface.
struct ListingEditFixture
{
    // The window owns designer and otherControl as Qt children, so both go with it.
    QWidget window;
    QWidget *designer = new QWidget(&window);
    QLineEdit *otherControl = new QLineEdit(&window);
    ListingTestHost host;
    // Declared after host, so it is built with a live host and destroyed before it.
    TVLAutoCD list{&host};

    ListingEditFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(designer, 1);
        layout->addWidget(otherControl);
        window.resize(400, 300);
        // In-place editors are parented to the designer widget rather than to the whole window.
        host.editorParent = designer;
        list.SetObjectBounds(10, 10, 50, 20);
        host.mp3Answer = mp3Answer(QString(), false);
        // A confirmed edit with an empty-folder answer gives the list its three lines and the
        // dialog font before any in-place edit.
        list.Edit(EditAction::Properties);
        // Zoomed after the lines were last built.
        host.viewZoom = 200;
        list.SetZoom(200);
    }
};

} // namespace

// Edit with InPlace returns false yet opens an editor over the object's bounds with the whole text
// selected; the host is marked modified and read-only while it is open.
TEST(ListingInPlaceEdit, OpensWithAllSelectedAtTheObjectsSize)
{
    ConfigHome config;
    ListingEditFixture f;
    const int modified = f.host.modifiedCalls;
    const int renders = f.host.labelImageRenders;
    EXPECT_FALSE(f.list.Edit(EditAction::InPlace));
    TVLMemoBox *editor = f.list.InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), f.designer);
    // The whole list, not only a placeholder, is selected.
    EXPECT_EQ(editor->textCursor().selectedText().size(), editor->toPlainText().size());
    EXPECT_FALSE(editor->toPlainText().isEmpty());
    EXPECT_EQ(editor->geometry(), QRect(f.list.Left(), f.list.Top(), f.list.Width(), f.list.Height()));
    // The editor shows the font at the zoom, not as last drawn: 11 points
    // at 200 % are 22 points, 29 pixels at 96 dpi.
    EXPECT_EQ(editor->font().pixelSize(), 29);
    EXPECT_GT(f.host.modifiedCalls, modified);
    // Opening the editor renders the label image once more.
    EXPECT_EQ(f.host.labelImageRenders, renders + 1);
    EXPECT_TRUE(f.list.IsEditing());
    EXPECT_TRUE(f.host.readOnly);

    // Action 4 leaves an open edit alone.
    EXPECT_FALSE(f.list.Edit(EditAction::EndInPlace));
    EXPECT_TRUE(f.list.IsEditing());
}

TEST(ListingInPlaceEdit, EndsOnEscAndOnFocusMovingToAnotherControl)
{
    ConfigHome config;
    // Each pass builds a new fixture, so both ways of ending start from the same state.
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "focus");
        ListingEditFixture f;
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        f.list.Edit(EditAction::InPlace);
        // QPointer turns null when the editor is deleted, which is how the test sees it released.
        QPointer<TVLMemoBox> editor = f.list.InPlaceEditor();
        ASSERT_TRUE(editor);
        QTextCursor cursor = editor->textCursor();
        cursor.insertText(QStringLiteral("one\ntwo"));
        // Typed text reaches the caption while the editor is still open, before the edit ends.
        EXPECT_EQ(f.list.Caption(), QStringLiteral("one\ntwo"));
        const int renders = f.host.labelImageRenders;

        if (byEsc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &esc);
        } else {
            f.otherControl->setFocus(Qt::TabFocusReason);
            if (editor && editor->hasFocus()) { // a platform without window focus
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(editor, &out);
            }
        }
        // The editor is deleted with deleteLater; delivering the posted DeferredDelete events runs
        // that now so the QPointer is cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editor); // released
        EXPECT_FALSE(f.list.IsEditing());
        EXPECT_FALSE(f.host.readOnly);
        // Ending the edit clears read-only and shows the selection handles for the list alone.
        EXPECT_EQ(f.host.shownHandles, QList<TVLGraphic *>{&f.list});
        EXPECT_EQ(f.list.Caption(), QStringLiteral("one\ntwo"));
        // The caption keeps its LF break and the display lines are split at it, with one more
        // render.
        EXPECT_EQ(f.list.DisplayLines(), (QStringList{"one", "two"}));
        EXPECT_EQ(f.host.labelImageRenders, renders + 1);
    }
}
