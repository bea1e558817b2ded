// Every command is on exactly where it acts: for each kind of selection the
// photo, editing, text, colour and arranging commands are read from the
// window's own actions, tool buttons, menu items and pop-up items, which
// agree, and each command that is on is run once to see that it changes
// the design, fills the clipboard or opens its dialog.
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/tests/commandstates.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "platform/graphics/tests/samplepictures.h"
#include "shownwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenuBar>
#include <cstring>
#include <optional>

namespace {

using commandstates::Command;
using commandstates::Selection;

// The keys name the commands in the table of selections below.
const Command kCommands[] = {
    {'E', "사진 편집", {"ImageEditCmd", "btnImageEdit", "menu:mmImage1", "pop:mnImageEdit"}, "btnImageEdit"},
    {'R', "오른쪽으로 90도 회전", {"Image90CWCmd", "btn90", "menu:N901"}, "menu:N901"},
    {'L', "왼쪽으로 90도 회전", {"Image90CRWCmd", "btnR90", "menu:N902"}, "btnR90"},
    {'H', "수평 뒤집기", {"ImageHFlipCmd", "btnHFlip", "menu:N17"}, "menu:N17"},
    {'V', "수직 뒤집기", {"ImageVFlipCmd", "btnVFlip", "menu:N9"}, "btnVFlip"},
    {'S', "이미지 파일로 저장", {"ImageSaveFileCmd"}, "ImageSaveFileCmd"},
    {'X', "잘라내기", {"EditCutCmd", "pop:T1"}, "pop:T1"},
    {'C', "복사", {"EditCopyCmd", "btnCopy", "pop:C1"}, "btnCopy"},
    {'D', "지우기", {"EditDeleteCmd", "btnDelete", "pop:D3"}, "pop:D3"},
    {'P', "등록정보", {"EditPropertyCmd", "pop:pmProperty"}, "pop:pmProperty"},
    {'B', "굵게", {"FontNameCmd", "tbBold", "CBFontName", "CBFontSize"}, "tbBold"},
    {'A', "오른쪽 정렬", {"FontHArRightCmd", "tbArRight"}, "tbArRight"},
    {'T', "아래쪽 정렬", {"FontVArBottomCmd", "tbArBottom"}, "tbArBottom"},
    {'O', "외곽선", {"tbOutLine"}, "tbOutLine"},
    {'K', "글꼴 색", {"pnColorSelect"}, "pnColorSelect"},
    {'U', "개체 풀기", {"ObjReleaseCmd", "tbObjRelease", "pop:MenuItem22"}, "pop:MenuItem22"},
    {'G', "개체 묶기", {"ObjBindCmd", "tbObjBind", "pop:MenuItem21"}, "tbObjBind"},
    {'Q', "수평 왼쪽", {"AlignObjHorzLeft", "tbObjHorzLeft", "pop:align"}, "pop:align"},
};

// The keys of the commands that act on each of the shared selections.
const std::vector<Selection> kSelections = commandstates::Selections({
    "",
    "ERLHVSXCDP",
    "SXCDP",
    "XCDP",
    "XCDPBATOK",
    "XCDPBAK",
    "XCDP",
    "XCDU",
    "XCDPBATOKGQ",
    "ERLHVSXCDPGQ",
});

class CommandStatesTest : public ShownWindowTest
{
protected:
    CommandStatesTest()
    {
        preparePaper(QStringLiteral("QX-4071"));
        DialogKit::setModalRunner([this](QDialog &) {
            ++probe.dialogs;
            return int(QDialog::Rejected);
        });
        SetPictureSaveDialogRunner([this](QWidget *, const QString &, const QString &) {
            ++probe.dialogs;
            return QString();
        });
        w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
        buildDesign();
        probe.Keep();
    }
    ~CommandStatesTest() override { SetPictureSaveDialogRunner(nullptr); }

    void buildDesign()
    {
        const QString file = env.path("photo.jpg");
        ASSERT_TRUE(
            writeAll(file, samplepictures::encoded(samplepictures::filled(40, 20, Qt::green), "jpeg")));
        const auto place = [&](TObjectType kind, int left, int top) {
            TVLGraphic *o = m().AddObject(m().CreateObject(kind));
            o->SetBoundsRect(DeviceRect{left, top, left + 60, top + 40});
            return o;
        };
        static_cast<TVLImage *>(place(TObjectType::otImage, 40, 60))->SetPicture(Picture::load(file));
        static_cast<TVLImage *>(place(TObjectType::otImage, 110, 60))
            ->SetPicture(Picture::fromBytes(PictureKind::Gif, samplepictures::redGif()));
        place(TObjectType::otImage, 180, 60);
        static_cast<TVLLabel *>(place(TObjectType::otLabel, 60, 120))->SetCaption(QStringLiteral("봄 소풍"));
        place(TObjectType::otWordArt, 130, 120);
        place(TObjectType::otRect, 200, 120);
        m().ClearSelection();
        m().SelectObject(place(TObjectType::otRect, 60, 180));
        m().SelectObject(place(TObjectType::otRect, 140, 200));
        m().GroupSelection();
    }
    QAction *actionAt(const QString &place) const
    {
        if (place.startsWith(QLatin1String("pop:align")))
            return w->EditPanel().pmObject->findChild<QMenu *>(QStringLiteral("mnAlign"))->actions().first();
        if (place.startsWith(QLatin1String("pop:")))
            return w->EditPanel().pmObject->findChild<QAction *>(place.mid(4));
        if (place.startsWith(QLatin1String("menu:")))
            return w->menuBar()->findChild<QAction *>(place.mid(5));
        return w->Action(place);
    }
    void reset(const Selection &selection, int before) { probe.Reset(selection, before); }

    commandstates::Probe probe{*w,
                               m(),
                               *w->EditPanel().pnColorSelect,
                               prompts.prompter(),
                               [this](const QString &place) { return actionAt(place); },
                               [this] { w->EditPanel().PMObjectPopup(); },
                               [this](const char *name) { click(name); }};
};

TEST_F(CommandStatesTest, EachCommandIsOnExactlyWhereItActs)
{
    // After a photo, then after a label: what they switched on goes off
    // again where it has nothing to act on.
    probe.ExpectEachCommandOnWhereItActs(kSelections, kCommands, {0, 3});
}

TEST_F(CommandStatesTest, PasteIsOnOnceSomethingWasCopiedWhileThereIsADesign)
{
    reset(kSelections[1], 0);
    QAction *paste = w->Action(QStringLiteral("EditPasteCmd"));
    QAction *popupPaste = actionAt(QStringLiteral("pop:P2"));
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(popupPaste->isEnabled());
    click("btnCopy");
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(popupPaste->isEnabled());
    const int count = m().ObjectCount();
    popupPaste->trigger();
    EXPECT_EQ(m().ObjectCount(), count + 1);

    // Without a design there is no label to paste on or select in; what
    // was copied waits for the next one.
    m().SetModified(false);
    w->Action(QStringLiteral("FileCloseCmd"))->trigger();
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(w->Action(QStringLiteral("EditSelectAllCmd"))->isEnabled());
    preparePaper(QStringLiteral("QX-4012"));
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(w->Action(QStringLiteral("EditSelectAllCmd"))->isEnabled());
    paste->trigger();
    EXPECT_EQ(m().ObjectCount(), 1);
    m().SetModified(false);
}

} // namespace

// A window just opened has nothing to act on: every command of a selection,
// undo and paste are off.
TEST_F(ShownWindowTest, ANewWindowStartsWithTheSelectionsCommandsOff)
{
    QStringList on;
    for (const Command &command : kCommands)
        for (const char *place : command.places)
            if (place && std::strchr(place, ':') == nullptr)
                if (QAction *action = w->Action(QLatin1String(place)); action && action->isEnabled())
                    on.append(QLatin1String(place));
    for (const char *name : {"EditCancelCmd", "EditPasteCmd"})
        if (w->Action(QLatin1String(name))->isEnabled())
            on.append(QLatin1String(name));
    EXPECT_TRUE(on.isEmpty()) << on.join(u' ').toStdString();
}
