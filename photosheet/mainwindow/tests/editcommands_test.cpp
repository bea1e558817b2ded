#include "designlib/designer/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "photoenv.h"
#include "photosheet/common/launcher.h"
#include "photosheet/mainwindow/colorselectpanel.h"
#include "photosheet/mainwindow/config.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class EditCommandsTest : public ::testing::Test
{
protected:
    EditCommandsTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        w->ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    }
    ~EditCommandsTest() override
    {
        w.reset();
        DialogKit::setModalRunner(nullptr);
        TfrmPhotoEdit::SetConfigHook(nullptr);
        TfrmPhotoEdit::SetDropPointSource(nullptr);
        TfrmPhotoEdit::SetImageEditHook(nullptr);
    }
    TVLDesignerModel &m() { return w->Designer()->Model(); }
    template <typename T> T *add(int left = 10)
    {
        auto *o = static_cast<T *>(m().AddObject(std::make_unique<T>(&m())));
        o->SetBoundsRect(DeviceRect{left, 20, left + 60, 60});
        return o;
    }
    bool enabled(const char *action) { return w->Action(QLatin1String(action))->isEnabled(); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    std::unique_ptr<TfrmPhotoEdit> w;
};

TEST_F(EditCommandsTest, LabelToolInsertsOneCentredLabelAndSelectionToolReturns)
{
    w->Action(QStringLiteral("VLNoSelectCmd"))->trigger();
    EXPECT_EQ(m().ObjectCount(), 0);

    w->Action(QStringLiteral("VLLabelCmd"))->trigger();
    ASSERT_EQ(m().ObjectCount(), 1);
    TVLGraphic *label = m().Objects().first();
    EXPECT_EQ(label->ObjectType(), TObjectType::otLabel);
    const int width = m().UnitsToPixels(40);
    EXPECT_EQ(label->Left(), (m().ClientSize().width() - width) / 2);
    EXPECT_EQ(label->Top(), m().UnitsToPixels(m().Sheet().GetTop()) + 5);
    EXPECT_NEAR(label->ObjectWidthMM(), 40, 0.5);
    EXPECT_NEAR(label->ObjectHeightMM(), 8, 0.5);
    EXPECT_FALSE(static_cast<TVLLabel *>(label)->AutoSize());
    EXPECT_EQ(m().DrawObjectType(), TObjectType::otNone);
    EXPECT_TRUE(w->tbEdit->isChecked());
}

TEST_F(EditCommandsTest, ClipArtWithoutFolderAsksForTheSettings)
{
    int dialogs = 0;
    TfrmPhotoEdit::SetConfigHook([&](TfrmConfig &) { ++dialogs; });
    w->ClipArtDirGubun = 0;
    w->Action(QStringLiteral("VLClipartCmd"))->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_FALSE(prompts->calls().isEmpty());
    EXPECT_TRUE(
        prompts->calls().first().text.startsWith(QStringLiteral("클립아트경로가 지정되지 않았습니다.")));
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_TRUE(w->tbEdit->isChecked());
}

} // namespace
