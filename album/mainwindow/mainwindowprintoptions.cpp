// Step 4's zoom buttons and print options: the controls, the apply question
// and the stored values.
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/printstep/printpieces.h"
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "designlib/printengine/preview.h"
#include "platform/core/settingsstore.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kApplyQuestion =
    QStringLiteral("인쇄 관련 환경 설정이 변경되었습니다.\r\n변경된 내용을 적용하시겠습니까?");

// The preview the slide handle shows: 1 the pages, 2 the cover.
TVLPPreview *shownPreview(const TfrmMain &w)
{
    switch (w.pnDrawBtn3->property("Tag").toInt()) {
    case 1:
        return w.vlPgPreview;
    case 2:
        return w.vlCvPreview;
    default:
        return nullptr;
    }
}

} // namespace

void TfrmMain::btnZoomPlusClick()
{
    if (TVLPPreview *preview = shownPreview(*this))
        preview->ZoomIn();
    btnZoomToFit->setChecked(false);
}

void TfrmMain::btnZoomMinusClick()
{
    if (TVLPPreview *preview = shownPreview(*this))
        preview->ZoomOut();
    btnZoomToFit->setChecked(false);
}

void TfrmMain::btnZoomToFitClick()
{
    if (TVLPPreview *preview = shownPreview(*this))
        FitWholePage(*preview);
    btnZoomToFit->setChecked(true);
}

void TfrmMain::chkClippingClick()
{
    PrintOptionsTouched = true;
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
}

// A click counts even when it puts the box back as stored: the print
// button then still asks.
void TfrmMain::chkInnerClick()
{
    PrintOptionsTouched = true;
}

void TfrmMain::chkOuterClick()
{
    PrintOptionsTouched = true;
}

void TfrmMain::radDirectClick()
{
    PrintOptionsTouched = true;
}

void TfrmMain::radMultiClick()
{
    PrintOptionsTouched = true;
}

void TfrmMain::showStoredPrintOptions()
{
    chkClipping->setChecked(ClippingEnabled);
    chkInner->setChecked(ClippingInner);
    chkOuter->setChecked(ClippingOuter);
    if (ImagePrintMode == 0)
        radDirect->setChecked(true);
    else if (ImagePrintMode == 1)
        radMulti->setChecked(true);
}

void TfrmMain::btnDefaultClick()
{
    showStoredPrintOptions();
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
}

bool TfrmMain::askApplyPrintOptions()
{
    if (!PrintOptionsTouched || !AskYesNoBox(this, kApplyQuestion))
        return true;
    return SavePrintOptions();
}

void TfrmMain::btnApplyClick()
{
    // Options the user wanted but that could not be stored stay touched,
    // so the print button asks again.
    if (askApplyPrintOptions())
        PrintOptionsTouched = false;
    vlPgPreview->UpdatePreview();
}

bool TfrmMain::SavePrintOptions()
{
    const int tag = pnDrawBtn3->property("Tag").toInt();
    if (tag != 1 && tag != 2) {
        PrintOptionsTouched = false;
        return true;
    }
    const bool cover = tag == 2;
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;
    TVLDesigner &designer = cover ? *DesignStep().vlCvDesigner : *DesignStep().vlPgDesigner;
    const bool enabled = chkClipping->isChecked();
    const bool inner = chkInner->isChecked();
    const bool outer = chkOuter->isChecked();
    const bool modeChosen = radDirect->isChecked() || radMulti->isChecked();
    const int mode = radDirect->isChecked() ? 0 : radMulti->isChecked() ? 1 : ImagePrintMode;

    auto store = SettingsStore::open(kAlbumSettingsKey, true);
    bool stored = store != nullptr;
    if (store) {
        stored = store->writeBool(QStringLiteral("ClippingEnabled"), enabled) && stored;
        stored = store->writeBool(QStringLiteral("ClippingInner"), inner) && stored;
        stored = store->writeBool(QStringLiteral("ClippingOuter"), outer) && stored;
        if (modeChosen)
            stored = store->writeInteger(QStringLiteral("ImagePrintMode"), mode) && stored;
    }
    if (!stored) {
        // The user's Yes is not dropped without a word; the preview keeps
        // what it was built with.
        ShowErrorBox(this, QStringLiteral("인쇄 관련 환경 설정을 저장하지 못했습니다.\n%1")
                               .arg(QDir::toNativeSeparators(SettingsStore::fileForKey(kAlbumSettingsKey))));
        preview.update();
        return false;
    }
    PrintOptionsTouched = false;
    ClippingEnabled = enabled;
    ClippingInner = inner;
    ClippingOuter = outer;
    ImagePrintMode = store->readInteger(QStringLiteral("ImagePrintMode"), mode);

    SetClippingSwitches(preview, enabled, inner, outer);
    // The applied mode is the one the next print uses, not the one of the
    // last preparation.
    preview.SetImagePrintMode(ImagePrintMode);
    // The screen shows the labels where the design has them; printing adds
    // the printer offsets.
    PrintLabelsInto(this, designer, preview, false);
    preview.UpdatePreview();
    return true;
}
