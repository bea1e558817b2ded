/*
 * Tests the word-art, custom-word and picture property dialogs in two ways: by driving a dialog
 * directly through fillFrom and its handlers, and by calling an object's Edit on a designer while
 * ScriptedDialogs supplies the dialog's actions. Each scripted run sets `act`, which works the
 * shown dialog's widgets, and `result`, Accepted or Rejected. The test then checks that an
 * accepted dialog wrote its values into the object and marked the model modified, and that a
 * rejected one changed nothing. Picture tests write files into a temporary directory and queue
 * them on ScriptedPictureFileDialog, and ScriptedPrompterGuard records the warnings the code
 * raises.
 */
#include "designlib/designer/dialogs/cwinfo.h"
#include "designlib/designer/dialogs/imageinfo.h"
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/dialogs/wordartinfo.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/image.h"
#include "designlib/objects/picturehost.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/wordart.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes a T whose owner is the designer's model. The static_cast relies on AddObject handing back
// the object just passed in, so T is always the type built here.
template <typename T> T *place(TVLDesigner &designer)
{
    return static_cast<T *>(designer.Model().AddObject(std::make_unique<T>(&designer.Model())));
}

// The box of the preview's non-white pixels inside its corner marks.
QRect inkBox(const QImage &image)
{
    QRect box;
    // Starting at 4 and stopping 4 short of each edge leaves out a 4-pixel frame, so an image 8
    // pixels or less across gives an empty box.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    // With no non-white pixel the box stays a null QRect, whose width and height are 0, so the
    // size comparisons in the callers fail.
    return box;
}

} // namespace

TEST(WordArtDialog, KindPagesSlidersAndShadowControls)
{
    TVLDesigner designer;
    auto *art = place<TVLWordArt>(designer);
    // The shadow is off but the stepped shadow is ticked, and the distance has a fraction, so the
    // dialog's greying and rounding are both exercised.
    art->SetCaption(QStringLiteral("글자"));
    art->SetShowShadow(false);
    art->SetShadow3D(true);
    art->SetShadowDistance(1.5L);
    ScriptedDialogs dialogs;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmWordArtInfo &>(dialog);
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
        // Index 1 is the circular kind; the stacked pages follow the combo box through
        // cbWordartTypeChange.
        d.cbWordartType->setCurrentIndex(1);
        EXPECT_EQ(d.PageControl1->currentIndex(), 1);
        // Shadow off: its controls and the stepped ones are grey, even with
        // the stepped shadow ticked.
        EXPECT_FALSE(d.btnColor1->isEnabled());
        EXPECT_FALSE(d.seShadowAngle->isEnabled());
        EXPECT_TRUE(d.cbShadow3D->isChecked());
        EXPECT_FALSE(d.seTotal3DStep->isEnabled());
        // The stored 1.5 appears as the whole number 2 because fillFrom rounds it.
        EXPECT_EQ(d.seShadowDistance->value(), 2);
        d.cbShowShadow->setChecked(true);
        // setChecked does not emit clicked, which is the signal the handler is connected to, so
        // the test calls the handler by hand.
        d.cbShowShadowClick();
        EXPECT_TRUE(d.seShadowAngle->isEnabled());
        EXPECT_TRUE(d.seTotal3DStep->isEnabled());
        // A typed angle beyond the slider is kept; the slider still follows
        // the spin box and drives it.
        d.seAngle->setValue(400);
        EXPECT_EQ(d.Slider1->value(), 359);
        EXPECT_EQ(d.seAngle->value(), 400);
        // Moving the slider while the link is on pushes 90 into the spin box.
        d.Slider2->setValue(90);
        EXPECT_EQ(d.seRotateAngle->value(), 90);
        d.edText->setText(QStringLiteral("새 글자"));
    };
    // Clearing the flag first makes the check after Edit show that this accepted edit set it.
    designer.Model().SetModified(false);
    EXPECT_TRUE(art->Edit(EditAction::Properties));
    EXPECT_EQ(art->WordartType(), TWordArtType::wtArc);
    EXPECT_EQ(art->Angle(), 400);
    EXPECT_EQ(art->RotateAngle(), 90);
    EXPECT_TRUE(art->ShowShadow());
    EXPECT_EQ(art->ShadowDistance(), 1.5L); // untouched: the fraction stays
    EXPECT_EQ(art->Caption(), QStringLiteral("새 글자"));
    EXPECT_TRUE(designer.Model().Modified());

    // The same object is edited again, but this time cancelled; the new caption and angle must not
    // reach it.
    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmWordArtInfo &>(dialog);
        d.edText->setText(QStringLiteral("버림"));
        d.seAngle->setValue(5);
    };
    designer.Model().SetModified(false);
    // Edit returns false when the dialog is rejected.
    EXPECT_FALSE(art->Edit(EditAction::Properties));
    EXPECT_EQ(art->Caption(), QStringLiteral("새 글자"));
    EXPECT_EQ(art->Angle(), 400);
    EXPECT_FALSE(designer.Model().Modified());
}

TEST(CustomWordDialog, AnglesFollowTheKindAndThePreviewTurns)
{
    TVLCustomWord word;
    // The angle and the circular angle are both 270, which the dialog shows on its fourth angle
    // button in either kind.
    word.SetAngle(270);
    word.SetRotateAngle(270);
    TfrmCW d;
    d.fillFrom(word);
    ASSERT_TRUE(d.radLine->isChecked());
    EXPECT_TRUE(d.radDg4->isChecked());
    // In the straight-line kind the direction buttons are disabled.
    EXPECT_FALSE(d.radCW->isEnabled());
    const QRect tall = inkBox(d.Preview());
    // At 270 the preview text runs downward, so its ink box is more than twice as tall as it is
    // wide.
    EXPECT_GT(tall.height(), 2 * tall.width());

    d.radDg1->setChecked(true);
    // radDg1Click takes the number of the angle button; button 1 sets AngleValue to 0, and the
    // preview turns flat.
    d.radDg1Click(1);
    EXPECT_EQ(d.AngleValue, 0);
    const QRect wide = inkBox(d.Preview());
    EXPECT_GT(wide.width(), 2 * wide.height());

    // Circular: its own angle, the direction controls enabled; its angle
    // buttons change only the circular angle.
    d.radCD->setChecked(true);
    // radLineClick serves both kind buttons and reads which one is checked.
    d.radLineClick();
    EXPECT_TRUE(d.radCW->isEnabled());
    EXPECT_TRUE(d.radDg4->isChecked());
    d.radDg2->setChecked(true);
    // In the circular kind, button 2 sets RotateValue to 90 and leaves the line angle at the 0 set
    // above.
    d.radDg1Click(2);
    EXPECT_EQ(d.RotateValue, 90);
    EXPECT_EQ(d.AngleValue, 0);
    d.radLine->setChecked(true);
    d.radLineClick();
    // Back in the line kind the buttons show AngleValue again: 0 checks the first button.
    EXPECT_TRUE(d.radDg1->isChecked());
}

TEST(CustomWordDialog, OddAnglesAreKeptAndCancelChangesNothing)
{
    TVLDesigner designer;
    auto *word = place<TVLCustomWord>(designer);
    // 45 matches none of the four angle buttons, so none is checked and the odd angle must survive
    // an accepted dialog unchanged.
    word->SetAngleAsEntered(45);
    // The font is copied so the accepted dialog can be shown to write back the same font.
    const CanvasFont font = word->Font();
    ScriptedDialogs dialogs;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmCW &>(dialog);
        for (QRadioButton *b : {d.radDg1, d.radDg2, d.radDg3, d.radDg4})
            EXPECT_FALSE(b->isChecked());
        d.cbGuide->setChecked(true);
    };
    EXPECT_TRUE(word->Edit(EditAction::Properties));
    EXPECT_EQ(word->Angle(), 45);
    EXPECT_EQ(word->Font(), font);
    EXPECT_TRUE(word->ShowGuide());

    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmCW &>(dialog);
        // These changes to the angle and the guide are made in a cancelled dialog, so the checks
        // after it expect 45 and a shown guide.
        d.radDg3->setChecked(true);
        d.radDg1Click(3);
        d.cbGuide->setChecked(false);
    };
    EXPECT_FALSE(word->Edit(EditAction::Properties));
    EXPECT_EQ(word->Angle(), 45);
    EXPECT_TRUE(word->ShowGuide());
}

// Every picture keeps its proportions in the preview, strips a pixel
// across included, whether the dialog opens on it or loads it.
TEST(PictureDialog, KeepingProportionsFitsThePanel)
{
    // A picture with no width has no size to fit, and the result is an invalid QSize.
    EXPECT_FALSE(ImageInfoFitSize({0, 200}, {194, 231}).isValid());
    struct Case
    {
        QSize picture, preview;
    };
    const Case cases[] = {
        {{400, 200}, {182, 91}}, {{100, 200}, {109, 219}}, {{1, 20000}, {1, 219}}, {{20000, 1}, {182, 1}}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height()));
        EXPECT_EQ(ImageInfoFitSize(c.picture, {194, 231}), c.preview);
        const QByteArray png = samplepictures::encoded(
            samplepictures::filled(c.picture.width(), c.picture.height(), Qt::red), "png");
        PictureDialogValues values;
        values.picture = Picture::fromBytes(PictureKind::Png, png);
        values.sizeMode = 1;
        TfrmImageInfo d;
        d.fillFrom(values);
        EXPECT_EQ(d.Image->size(), c.preview);
        // For a PNG the JPEG options tab is hidden and the scale list is disabled.
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsJPEG)));
        EXPECT_FALSE(d.cbScale->isEnabled());
        // What the panel shows: the picture's red over exactly that box.
        const QImage shown = d.ImagePanel->grab().toImage();
        QRect red;
        // Only strong red with little green counts, so the panel's background and frame are left
        // out, and the red area must be exactly the preview size.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 60)
                    red |= QRect(x, y, 1, 1);
        EXPECT_EQ(red.size(), c.preview);

        // The same picture loaded over a square one is laid out anew.
        values.picture = Picture::fromBytes(
            PictureKind::Png, samplepictures::encoded(samplepictures::filled(50, 50, Qt::blue), "png"));
        d.fillFrom(values);
        const QString file = dir.filePath(QStringLiteral("strip.png"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(png);
        out.close();
        ScriptedPictureFileDialog files;
        // The queued path answers the file dialog that btChangeImageClick opens, so the strip is
        // loaded from disk.
        files.enqueue(file);
        d.btChangeImageClick();
        EXPECT_EQ(d.Image->size(), c.preview);
    }
}

TEST(PictureDialog, HalfScaleHalvesAJpegOnTheDesigner)
{
    TVLDesigner designer;
    auto *image = place<TVLImage>(designer);
    image->SetBoundsRect({10, 10, 110, 110});
    image->SetPicture(Picture::fromBytes(
        PictureKind::Jpeg, samplepictures::encoded(samplepictures::filled(80, 40, Qt::red), "jpeg")));
    ScriptedDialogs dialogs;
    // The first run sets half scale and then cancels, so the picture keeps its 80 by 40 size.
    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmImageInfo &>(dialog);
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsJPEG)));
        EXPECT_TRUE(d.cbScale->isEnabled());
        EXPECT_FALSE(d.cbProgressive->isEnabled()); // a baseline JPEG
        d.cbScale->setCurrentIndex(1);
    };
    EXPECT_TRUE(image->Edit(EditAction::Properties));
    EXPECT_EQ(image->GetPicture().size(), QSize(80, 40));

    dialogs.result = QDialog::Accepted;
    // The same act runs again, accepted this time. Scale index 1 is stored, and the JPEG becomes
    // 40 by 20, half of 80 by 40.
    EXPECT_TRUE(image->Edit(EditAction::Properties));
    EXPECT_EQ(image->GetPicture().jpegOptions().Scale, 1);
    EXPECT_EQ(image->GetPicture().size(), QSize(40, 20));
}

// The picture object only reports the file it could not read; the
// designer's window warns the user, and no object is made.
TEST(PictureDialog, APictureThatCannotBeReadIsToldByTheDesignerWindow)
{
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray jpeg = samplepictures::encoded(samplepictures::filled(64, 64, Qt::blue), "jpeg");
        // Only the first half of the encoded JPEG is written, which gives a file that stops
        // partway through.
        f.write(jpeg.left(jpeg.size() / 2));
    }
    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    ScriptedPictureFileDialog files;
    ScriptedPrompterGuard prompts;
    files.enqueue(cut);
    // Adding an image asks for a file through the queued dialog. The file cannot be read, so no
    // object is returned or added.
    EXPECT_EQ(model.AddNewObject(TObjectType::otImage, DeviceRect{10, 10, 110, 110}), nullptr);
    EXPECT_EQ(model.ObjectCount(), 0);
    ASSERT_EQ(prompts->calls().size(), 1);
    // The warning is owned by the designer widget itself, and it is the only prompt raised.
    EXPECT_EQ(prompts->calls()[0].owner, &designer);
    EXPECT_EQ(prompts->calls()[0].caption, GetLanguageText(5));
    EXPECT_TRUE(prompts->calls()[0].text.contains(QStringLiteral("중간에 끊겨")));
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Warning);
    EXPECT_EQ(prompts->calls()[0].buttons, Prompter::Buttons::Ok);
}

TEST(PictureDialog, ANewJpegTakesTheListsAndABadFileKeepsThePreview)
{
    QTemporaryDir dir;
    const QString jpegFile = dir.filePath(QStringLiteral("new.jpg"));
    const QString badFile = dir.filePath(QStringLiteral("bad.jpg"));
    {
        QFile f(jpegFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(samplepictures::encoded(samplepictures::filled(40, 20, Qt::green), "jpeg"));
        QFile b(badFile);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        // The file's bytes are plain text, so they cannot be read as any picture.
        b.write("not a picture");
    }
    PictureDialogValues values;
    values.picture = Picture::fromBytes(
        PictureKind::Bitmap, samplepictures::encoded(samplepictures::filled(10, 10, Qt::red), "bmp"));
    TfrmImageInfo d;
    d.fillFrom(values);
    ScriptedPictureFileDialog files;
    ScriptedPrompterGuard prompter;
    files.enqueue(badFile);
    // The unreadable file raises one prompt and leaves the bitmap shown in the preview.
    d.btChangeImageClick();
    EXPECT_EQ(prompter->calls().size(), 1);
    EXPECT_EQ(d.Image->picture.kind(), PictureKind::Bitmap);

    // The colour-space choice is made before the JPEG is loaded; the newly loaded JPEG takes it,
    // and Grayscale ends up as 1.
    d.cbColorSpace->setCurrentIndex(1);
    files.enqueue(jpegFile);
    d.btChangeImageClick();
    EXPECT_EQ(d.Image->picture.kind(), PictureKind::Jpeg);
    EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsJPEG)));
    EXPECT_EQ(d.Image->picture.jpegOptions().Grayscale, 1);
    // writeBack carries the newly loaded JPEG out to the values.
    d.writeBack(values);
    EXPECT_EQ(values.picture.kind(), PictureKind::Jpeg);
}
