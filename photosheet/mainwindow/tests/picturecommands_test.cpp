// Picture turns and flips, dropped files, zoom, saving a picture and the
// navigator's fill, through the window.
#include "editcommandsfixture.h"

namespace {

TEST_F(EditCommandsTest, QuarterTurnsAskAboutMetafilesAndFlipsNeedAPictureFirst)
{
    // The photo is 40 by 20 pixels, so a quarter turn shows up as a swap of width and height.
    const QString file = env.path("photo.jpg");
    imaging::save(imaging::blankImage(40, 20, clRed), file, imaging::FileFormat::Jpeg);
    auto *photo = add<TVLImage>(10);
    photo->SetPicture(Picture::load(file));
    auto *meta = add<TVLImage>(120);
    // The metafile's bytes are only compared for equality afterwards, to show that it was left
    // alone.
    const Picture metafile = Picture::fromBytes(PictureKind::Metafile, QByteArray(64, '\0'));
    meta->SetPicture(metafile);
    int undoDepth = 0;
    // The hook copies the photo editor's undo depth into undoDepth, so the check after the turn
    // shows which limit reached the editor.
    TEditPanel::SetImageEditHook(RecordEditorUndoDepth(undoDepth));
    // The undo depth as the settings give it to the section.
    w->EditPanel().SetMaxImageUndoLevel(7);
    m().SelectObject(photo);
    m().SelectObject(meta);
    // The selection holds a metafile, so the turn asks a question; answering No leaves the
    // metafile as it is while the photo still turns.
    prompts->enqueue(Prompter::Answer::No);
    w->Action(QStringLiteral("Image90CWCmd"))->trigger();
    EXPECT_EQ(photo->GetPicture().size(), QSize(20, 40));
    EXPECT_EQ(meta->GetPicture(), metafile);
    EXPECT_EQ(undoDepth, 7);
    EXPECT_TRUE(m().Modified());

    // A label first: the flips do nothing.
    auto *label = add<TVLLabel>(200);
    m().ClearSelection();
    m().SelectObject(label);
    // The label is selected first and the photo second, so the flip finds a non-picture first and
    // changes nothing.
    m().SelectObject(photo);
    const Picture turned = photo->GetPicture();
    w->Action(QStringLiteral("ImageHFlipCmd"))->trigger();
    EXPECT_EQ(photo->GetPicture(), turned);
}

TEST_F(EditCommandsTest, DropsZoomAndTheSaveButton)
{
    const QString jpg = env.path("drop.JPG");
    imaging::save(imaging::blankImage(30, 30, clBlue), jpg, imaging::FileFormat::Jpeg);
    const QString jpeg = env.path("drop.jpeg");
    QFile::copy(jpg, jpeg);
    ::SetDropPointSource([] { return QPoint(40, 30); });
    // A file ending in .jpeg is refused and adds no object, while the upper-case .JPG of the same
    // picture is accepted.
    w->VLDesignerDropFiles(jpeg);
    EXPECT_EQ(m().ObjectCount(), 0);
    w->VLDesignerDropFiles(jpg);
    ASSERT_EQ(m().ObjectCount(), 1);
    const TVLGraphic *picture = m().Objects().first();
    // The dropped picture's top left corner lands on the point given by the drop point source,
    // (40, 30).
    EXPECT_EQ(picture->Left(), 40);
    EXPECT_EQ(picture->Top(), 30);
    EXPECT_NEAR(std::max(picture->ObjectWidthMM(), picture->ObjectHeightMM()), 50, 0.5);

    // Clicks the given zoom button n times and records the zoom after each click, so steps and
    // limits can be checked in one list.
    const auto zooms = [&](void (TfrmPhotoEdit::*click)(), int n) {
        QList<int> seen;
        for (int i = 0; i < n; ++i) {
            (w.get()->*click)();
            seen.append(m().Zoom());
        }
        return seen;
    };
    // From 100 each step is 30 (70, then 40), and 40 is the floor, so the third click stays there.
    EXPECT_EQ(zooms(&TfrmPhotoEdit::btnZoomOutClick, 3), QList<int>({70, 40, 40}));
    m().SetZoom(340);
    // From 340 the steps reach 370 and then the cap of 400, where the next click stays.
    EXPECT_EQ(zooms(&TfrmPhotoEdit::btnZoomInClick, 3), QList<int>({370, 400, 400}));
    w->btnZoomRealClick();
    EXPECT_EQ(m().Zoom(), 100);
    // A paper only clicked in the zone bar stays out of the design.
    w->PaperChoice().ZoneItemClicked(QStringLiteral("QX-4012"));
    w->btnZoomOutClick();
    w->VLDesignerResize();
    EXPECT_EQ(m().SheetInfo().LabelName, QStringLiteral("QX-4071"));

    // After saving the Save command and its tool button are off together.
    m().SetModified(true);
    EXPECT_TRUE(enabled("FileSaveCmd"));
    EXPECT_TRUE(w->Menus().tool("btnSave")->isEnabled());
    m().SetModified(false);
    EXPECT_FALSE(enabled("FileSaveCmd"));
    EXPECT_FALSE(w->Menus().tool("btnSave")->isEnabled());

    // Without a design on its paper a drop is refused with a message.
    m().Sheet().SetVisible(false);
    w->VLDesignerDropFiles(jpg);
    EXPECT_EQ(m().ObjectCount(), 1);
    EXPECT_EQ(prompts->calls().last().text,
              QStringLiteral("작업중인 디자인이 없습니다.  먼저 용지를 선택하세요."));
}

TEST_F(EditCommandsTest, SavingAPictureKeepsItsKindAndAsksBeforeReplacing)
{
    const QString file = env.path("shot.png");
    imaging::save(imaging::blankImage(8, 8, clGreen), file, imaging::FileFormat::Png);
    auto *image = add<TVLImage>(10);
    image->SetPicture(Picture::load(file));
    EXPECT_EQ(SheetEditorFormat(image->GetPicture()), QStringLiteral("PNG"));
    m().SelectObject(image);
    QString filter;
    const QString target = env.path("saved");
    // The runner records the filter it is offered and returns a name without an extension; the
    // save adds ".png" to that name, matching the picture's kind.
    SetPictureSaveDialogRunner([&](QWidget *, const QString &f, const QString &) {
        filter = f;
        return target;
    });
    w->EditPanel().ImageSaveFileCmdExecute();
    EXPECT_EQ(filter, QStringLiteral("PNG Image File (*.png)|*.png|"));
    EXPECT_EQ(readAll(target + QStringLiteral(".png")), image->GetPicture().bytes());

    // An existing file is replaced only after Yes.
    writeAll(target + QStringLiteral(".png"), "old");
    // With No as the answer to the replace question, the file keeps its old content.
    prompts->enqueue(Prompter::Answer::No);
    w->EditPanel().ImageSaveFileCmdExecute();
    EXPECT_EQ(readAll(target + QStringLiteral(".png")), QByteArray("old"));
    // Resets the runner so later tests get the normal dialog again.
    SetPictureSaveDialogRunner(nullptr);
}

TEST_F(EditCommandsTest, FillButtonCopiesTheLabelToEveryLabel)
{
    auto *fill = w->findChild<QPushButton *>(QStringLiteral("btnPasteAll"));
    // The fill button stays off until something has been copied.
    EXPECT_FALSE(fill->isEnabled());
    w->PaperSettings().mnCopyClick();
    EXPECT_TRUE(fill->isEnabled());
    add<TVLRect>(40);
    w->PaperSettings().btnPasteAllClick();
    // Checks each of the labels 1 to 4; the streamed number shows which one failed.
    for (int label = 1; label <= 4; ++label)
        EXPECT_TRUE(m().LabelContent(label)) << label;
}

TEST_F(EditCommandsTest, WindowWithALabelSelected)
{
    w->resize(1300, 900);
    w->pnTool->setCurrentWidget(w->EditPanel().npgEditPhoto);
    w->Action(QStringLiteral("VLLabelCmd"))->trigger();
    m().SelectObject(add<TVLRect>(40));
    // A picture of the window is saved only when this variable names a file; otherwise the test
    // only checks that the grab is not empty.
    const QString png = qEnvironmentVariable("PELORIN_EDIT_GRAB");
    const QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull());
    if (!png.isEmpty())
        shot.save(png);
}

} // namespace
