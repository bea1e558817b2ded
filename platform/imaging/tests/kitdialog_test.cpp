/*
 * Tests KitDialog by swapping DialogKit's modal runner for a script, which reads and sets the
 * dialog's named widgets and then answers Accepted or Rejected. Each test fills dialog.values and
 * binds an ImageView holding a 40 × 30 ramp. It then calls Execute and checks the returned code,
 * the values read back and the view's pixels against the filters.h functions. The runner and the
 * failure hook are process-wide, so SetUp installs them and TearDown clears them. A last test only
 * builds every kind and checks that its own texts are Korean.
 */
#include "platform/imaging/kitdialog.h"

#include "platform/imaging/filters.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <gtest/gtest.h>

using namespace imaging;

namespace {

// Runs dialogs without exec(): the script sees the filled dialog and answers.
class KitDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runner hands over a QDialog, and the cast holds because only KitDialogs are run
        // here. Calling script through this picks up whatever script the test body assigns later.
        DialogKit::setModalRunner([this](QDialog &d) { return script(static_cast<KitDialog &>(d)); });
        view.setPicture(test::ramp(40, 30));
    }
    void TearDown() override
    {
        // Cleared so that a later test never runs the lambda of a destroyed fixture, nor the
        // failure hook set here.
        DialogKit::setModalRunner(nullptr);
        setFailureHook(nullptr);
    }
    // Default answer: accept without touching any widget.
    std::function<int(KitDialog &)> script = [](KitDialog &) { return int(QDialog::Accepted); };
    ImageView view;
};

TEST_F(KitDialogTest, StartsFromTheGivenValuesAndHandsBackTheChosenOnes)
{
    KitDialog dialog(KitDialogKind::IntensityDetect);
    dialog.values.low = 82;
    dialog.values.high = 200;
    dialog.bind(&view);
    script = [](KitDialog &d) {
        // The spin boxes show the values set before bind, and the preview label already holds a
        // rendered pixmap when the dialog is shown.
        EXPECT_EQ(d.findChild<QSpinBox *>("seLow")->value(), 82);
        EXPECT_EQ(d.findChild<QSpinBox *>("seHigh")->value(), 200);
        EXPECT_FALSE(d.findChild<QLabel *>("lblPreview")->pixmap().isNull());
        d.findChild<QSpinBox *>("seLow")->setValue(10);
        // Index 2 of the channel box is expected to come back as Channel::Green.
        d.findChild<QComboBox *>("cbChannel")->setCurrentIndex(2);
        return int(QDialog::Accepted);
    };
    const Image before = view.picture();
    // Accepting returns kDlgOk and copies the widget values back into values.
    EXPECT_EQ(dialog.Execute(), kDlgOk);
    EXPECT_EQ(dialog.values.low, 10);
    EXPECT_EQ(dialog.values.channel, Channel::Green);
    // Without bit 0 the bound picture is left to the caller.
    EXPECT_EQ(test::pixels(view.picture()), test::pixels(before));
}

TEST_F(KitDialogTest, BitZeroAppliesTheOperationToTheBoundPicture)
{
    const Image before = view.picture();
    struct Case
    {
        KitDialogKind kind;
        std::function<void(KitDialog &)> choose;
        std::function<Image(const Image &)> expected;
    } cases[] = {
        {KitDialogKind::Brightness, [](KitDialog &d) { d.findChild<QSpinBox *>("seValue")->setValue(300); },
         [](const Image &i) { return changeIntensity(i, 300); }},
        {KitDialogKind::SobelFilter,
         [](KitDialog &d) { d.findChild<QComboBox *>("cbFilter")->setCurrentIndex(1); },
         [](const Image &i) { return spatialFilter(i, 23); }},
        {KitDialogKind::Gamma, [](KitDialog &d) { d.findChild<QSpinBox *>("seGamma2")->setValue(220); },
         [](const Image &i) { return gammaCorrect(i, 220); }},
        {KitDialogKind::Rotate,
         [](KitDialog &d) {
             // The reference passes 1250 for 12.5, so the angle reaches rotate in hundredths of a
             // degree.
             d.findChild<QDoubleSpinBox *>("dsAngle")->setValue(12.5);
             d.findChild<QCheckBox *>("cbEnlarge")->setChecked(false);
         },
         [](const Image &i) { return rotate(i, 1250, false, 0xFFFFFF); }},
        {KitDialogKind::Resize, [](KitDialog &d) { d.findChild<QSpinBox *>("seWidth")->setValue(13); },
         [](const Image &i) { return size(i, 13, 30); }},
    };
    for (const Case &c : cases) {
        // Each case starts from the same picture, so the effects of earlier cases don't add up.
        view.setPicture(before);
        KitDialog dialog(c.kind);
        // 13 has bit 0 set, which makes Execute apply the chosen operation to the bound picture.
        dialog.flags = 13;
        // Width and height match the 40 × 30 ramp, so the resize case changes only the width,
        // giving size(i, 13, 30).
        dialog.values.width = 40;
        dialog.values.height = 30;
        dialog.bind(&view);
        script = [&](KitDialog &d) {
            c.choose(d);
            return int(QDialog::Accepted);
        };
        // The kind is streamed into the message so that a failure names its case.
        ASSERT_EQ(dialog.Execute(), kDlgOk) << int(c.kind);
        EXPECT_EQ(test::pixels(view.picture()), test::pixels(c.expected(before))) << int(c.kind);
    }
}

TEST_F(KitDialogTest, CancelAndFailureLeaveThePictureAlone)
{
    const Image before = view.picture();
    KitDialog dialog(KitDialogKind::Mosaic);
    dialog.flags = 13;
    dialog.values.value = 3;
    dialog.bind(&view);
    script = [](KitDialog &d) {
        d.findChild<QSpinBox *>("seValue")->setValue(9);
        // The edit is made and then thrown away by rejecting.
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(dialog.Execute(), kDlgCancel);
    // Rejecting keeps values at what was set before, not the 9 typed in.
    EXPECT_EQ(dialog.values.value, 3);

    int shown = 0;
    script = [&](KitDialog &) { return ++shown, int(QDialog::Accepted); };
    // With the hook returning true the imaging step fails. Execute then throws ImagingError before
    // the script ever runs, so shown stays 0 and the picture is untouched.
    setFailureHook([] { return true; });
    EXPECT_THROW(dialog.Execute(), ImagingError);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(test::pixels(view.picture()), test::pixels(before));
}

// The program speaks Korean: every text of our own on every kit dialog is
// Korean (Qt's standard buttons come from Qt's own catalogue).
TEST(KitDialogTexts, EveryDialogSpeaksKorean)
{
    // True when the text holds at least one character of the Unicode Hangul syllable block, U+AC00
    // to U+D7A3.
    const auto korean = [](const QString &text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
    };
    // Walks every kind from 0 up to Color; these dialogs are only built, never bound or executed.
    for (int k = 0; k <= int(KitDialogKind::Color); ++k) {
        KitDialog dialog{KitDialogKind(k)};
        QStringList texts{dialog.windowTitle()};
        // The preview label holds a pixmap, not text, so it is left out.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->objectName() != QLatin1String("lblPreview"))
                texts.append(label->text());
        for (QCheckBox *check : dialog.findChildren<QCheckBox *>())
            texts.append(check->text());
        for (QComboBox *box : dialog.findChildren<QComboBox *>())
            for (int i = 0; i < box->count(); ++i)
                texts.append(box->itemText(i));
        for (const QString &text : texts)
            EXPECT_TRUE(korean(text)) << "kind " << k << ": " << text.toStdString();
    }
}

} // namespace
