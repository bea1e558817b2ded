// The photo and object section against a small host: a designer of its
// own, its commands made as the window makes them, a private temporary
// folder for the photo editor.
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabel.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/editpanel/editpanel.h"
#include "photosheet/settings/folders.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SmallEditHost : public EditPanelHost
{
public:
    explicit SmallEditHost(const PhotoTestEnv &env)
    {
        // The photo editor's temporary folder sits inside the test environment and is created up
        // front.
        folders.PhotoTempDir = env.path(QStringLiteral("temp/"));
        folders.DocumentsDir = env.docs();
        QDir().mkpath(folders.PhotoTempDir);
        // The designer is a child of the host window and gets a sheet with a single label cell and
        // 100 undo levels.
        designer = new TVLDesigner(&window);
        TVLSheetInfo paper;
        paper.SheetWidth = 210;
        paper.SheetHeight = 297;
        paper.LabelRows = paper.LabelCols = 1;
        designer->Model().SetSheetInfo(paper);
        designer->Model().Sheet().SetVisible(true);
        designer->Model().SetMaxUndoLevel(100);
        // The commands whose Tag or check the section reads.
        for (const auto &[name, tag] :
             {std::pair{"Image90CWCmd", 63}, std::pair{"Image90CRWCmd", 64}, std::pair{"ImageHFlipCmd", 50},
              std::pair{"ImageVFlipCmd", 51}, std::pair{"FontNameCmd", 65}})
            Action(QLatin1String(name))->setProperty("Tag", tag);
        for (int tag = 95; tag <= 102; ++tag)
            Action(QStringLiteral("AlignObj%1").arg(tag))->setProperty("Tag", tag);
        // QAction::setChecked has no effect unless the action is checkable, so the lock command is
        // made checkable for enableObjectCommands' check mark to show.
        Action(QStringLiteral("ObjLockCmd"))->setCheckable(true);
    }
    TVLDesigner &Designer() const override { return *designer; }
    QAction *Action(const QString &name) const override
    {
        // Any name yields an action: it is made on first request, parented to the window and
        // cached in the mutable hash. Because of this, the panel's lookups here never return null.
        QAction *&a = actions[name];
        if (!a)
            a = new QAction(name, const_cast<QWidget *>(&window));
        return a;
    }
    const PhotoFolders &Folders() const override { return folders; }

    QWidget window;
    TVLDesigner *designer = nullptr;
    PhotoFolders folders;
    mutable QHash<QString, QAction *> actions;
};

class EditPanelTest : public ::testing::Test
{
protected:
    EditPanelTest() : host(env), panel(host, host.window)
    {
        // Every modal dialog is rejected at once so none blocks a test. The destructor restores
        // the runner and clears the image edit hook.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        auto *lay = new QHBoxLayout(&host.window);
        lay->addWidget(panel.BuildPage());
        lay->addWidget(host.designer, 1);
        // The page is built before the pop-up and the command bindings. The connection comes last,
        // so the initial ShowSelection({}, 0) puts the section in its empty state.
        panel.BuildObjectPopup();
        panel.BindActions();
        connect();
        host.window.resize(1000, 800);
        host.window.show();
    }
    ~EditPanelTest() override
    {
        DialogKit::setModalRunner(nullptr);
        TEditPanel::SetImageEditHook(nullptr);
    }
    // The window shows every change of the selection on the section.
    void connect()
    {
        QObject::connect(&m(), &TVLDesignerModel::AfterSelectedChange, &panel, &TEditPanel::ShowSelection);
        panel.ShowSelection({}, 0);
    }
    TVLDesignerModel &m() { return host.designer->Model(); }
    template <typename T> T *add(int left)
    {
        auto *o = static_cast<T *>(m().AddObject(std::make_unique<T>(&m())));
        // Every coordinate is offset by left, so objects added at 10 and 100 sit apart.
        o->SetBoundsRect(DeviceRect{left, 40 + left, left + 60, 90 + left});
        return o;
    }
    QToolButton *tool(const char *name) { return panel.npgEditPhoto->findChild<QToolButton *>(name); }
    bool enabled(const char *name) { return host.Action(QLatin1String(name))->isEnabled(); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    SmallEditHost host;
    TEditPanel panel;
};

TEST_F(EditPanelTest, EachToolIsOnExactlyWhereItActs)
{
    auto *text = add<TVLLabel>(10);
    auto *box = add<TVLRect>(100);
    struct Case
    {
        const char *name;
        QList<TVLGraphic *> selected;
        bool font, fill, line, properties, bind, align;
    };
    // In "both", the text is selected first, so the font target is on and the line target off:
    // enableColourTargets goes by the first object's kind only. Two objects turn bind on and the
    // left alignment on, while the Equal entries would still need three.
    for (const Case &c : {Case{"a text", {text}, true, true, false, true, false, false},
                          Case{"a rectangle", {box}, false, true, true, true, false, false},
                          Case{"both", {text, box}, true, true, false, true, true, true},
                          Case{"nothing", {}, false, false, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        m().ClearSelection();
        for (TVLGraphic *object : c.selected)
            m().SelectObject(object);
        EXPECT_EQ(panel.CBFontName->isEnabled(), c.font);
        EXPECT_EQ(panel.radFill->isEnabled(), c.fill);
        EXPECT_EQ(panel.radLine->isEnabled(), c.line);
        EXPECT_EQ(enabled("EditPropertyCmd"), c.properties);
        EXPECT_EQ(enabled("ObjBindCmd"), c.bind);
        EXPECT_EQ(tool("tbObjHorzLeft")->isEnabled(), c.align);
        EXPECT_EQ(enabled("AlignObjHorzLeft"), c.align);
    }
    m().SelectObject(box);
    // An unrounded rectangle gives its own KindName. Any rounding switches it to the special name,
    // trailing space included.
    EXPECT_EQ(panel.SelectedObjectKindName(), box->KindName());
    box->SetRoundWidth(3);
    EXPECT_EQ(panel.SelectedObjectKindName(), QStringLiteral("둥근사각형 "));
}

TEST_F(EditPanelTest, ItsControlsChangeTheSelectedObjects)
{
    auto *text = add<TVLLabel>(10);
    auto *box = add<TVLRect>(100);
    m().SelectObject(box);
    m().SelectObject(text);
    // Aligned left: the first selected object stays, the other follows.
    QTest::mouseClick(tool("tbObjHorzLeft"), Qt::LeftButton);
    EXPECT_EQ(text->Left(), box->Left());

    m().ClearSelection();
    m().SelectObject(box);
    // With the fill target checked, setting the panel's colour alone reaches the box's brush and
    // marks the document modified.
    panel.radFill->click();
    panel.pnColorSelect->SetColor(clRed);
    EXPECT_EQ(box->Brush().color, clRed);
    EXPECT_TRUE(m().Modified());

    m().ClearSelection();
    m().SelectObject(text);
    panel.CBFontSize->setFocus();
    panel.CBFontSize->lineEdit()->selectAll();
    QTest::keyClicks(panel.CBFontSize, QStringLiteral("2x4")); // only digits reach the box
    QTest::keyClick(panel.CBFontSize, Qt::Key_Return);
    EXPECT_EQ(text->GetFontSize(), 24);
}

TEST_F(EditPanelTest, AQuarterTurnRunsTheEditorWithoutItsWindowAndUndoes)
{
    const QString file = env.path("photo.jpg");
    // A 40 by 20 JPEG is saved and loaded into an image object, so a quarter turn must give 20 by
    // 40.
    imaging::save(imaging::blankImage(40, 20, clBlue), file, imaging::FileFormat::Jpeg);
    auto *photo = add<TVLImage>(10);
    photo->SetPicture(Picture::load(file));
    m().SelectObject(photo);
    ASSERT_TRUE(enabled("Image90CWCmd"));
    int undoDepth = 0;
    panel.SetMaxImageUndoLevel(9);
    // The hook counts each run of the photo editor: one trigger must run it exactly once.
    // Cancelling must restore the original size without any prompt shown.
    TEditPanel::SetImageEditHook([&](TfrmImageEdit &) { ++undoDepth; });
    host.Action(QStringLiteral("Image90CWCmd"))->trigger();
    EXPECT_EQ(undoDepth, 1);
    EXPECT_EQ(photo->GetPicture().size(), QSize(20, 40));
    panel.EditCancelCmdExecute();
    EXPECT_EQ(photo->GetPicture().size(), QSize(40, 20));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

} // namespace
