// Step 4's zoom buttons and print options: the controls, the apply question
// and the stored values.
#include "album/printstep/printpieces.h"
#include "album/printstep/printstep.h"
#include "album/smallwindows/formwidgets.h"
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

} // namespace

TVLPPreview *TAlbumPrintStep::shownPreview() const
{
    // 1 the pages, 2 the cover.
    switch (pnDrawBtn3->property("Tag").toInt()) {
    case 1:
        return vlPgPreview;
    case 2:
        return vlCvPreview;
    default:
        return nullptr;
    }
}

void TAlbumPrintStep::btnZoomPlusClick()
{
    if (TVLPPreview *preview = shownPreview())
        preview->ZoomIn();
    btnZoomToFit->setChecked(false);
}

void TAlbumPrintStep::btnZoomMinusClick()
{
    if (TVLPPreview *preview = shownPreview())
        preview->ZoomOut();
    btnZoomToFit->setChecked(false);
}

void TAlbumPrintStep::btnZoomToFitClick()
{
    if (TVLPPreview *preview = shownPreview())
        FitWholePage(*preview);
    btnZoomToFit->setChecked(true);
}

void TAlbumPrintStep::chkClippingClick()
{
    m_optionsTouched = true;
    enableClippingSides();
}

void TAlbumPrintStep::markOptionsTouched()
{
    m_optionsTouched = true;
}

void TAlbumPrintStep::enableClippingSides()
{
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
}

void TAlbumPrintStep::showStoredPrintOptions()
{
    chkClipping->setChecked(m_options.ClippingEnabled);
    chkInner->setChecked(m_options.ClippingInner);
    chkOuter->setChecked(m_options.ClippingOuter);
    if (m_options.ImagePrintMode == 0)
        radDirect->setChecked(true);
    else if (m_options.ImagePrintMode == 1)
        radMulti->setChecked(true);
}

void TAlbumPrintStep::btnDefaultClick()
{
    showStoredPrintOptions();
    enableClippingSides();
}

bool TAlbumPrintStep::askApplyPrintOptions()
{
    if (!m_optionsTouched || !AskYesNoBox(&m_window, kApplyQuestion))
        return true;
    return SavePrintOptions();
}

void TAlbumPrintStep::btnApplyClick()
{
    // Options the user wanted but that could not be stored stay touched,
    // so the print button asks again.
    if (askApplyPrintOptions())
        m_optionsTouched = false;
    vlPgPreview->UpdatePreview();
}

bool TAlbumPrintStep::SavePrintOptions()
{
    TVLPPreview *shown = shownPreview();
    if (!shown) {
        m_optionsTouched = false;
        return true;
    }
    TVLPPreview &preview = *shown;
    TVLDesigner &designer = CoverShown() ? m_host.CoverDesigner() : m_host.PageDesigner();
    const bool enabled = chkClipping->isChecked();
    const bool inner = chkInner->isChecked();
    const bool outer = chkOuter->isChecked();
    const bool modeChosen = radDirect->isChecked() || radMulti->isChecked();
    const int mode = radDirect->isChecked() ? 0 : radMulti->isChecked() ? 1 : m_options.ImagePrintMode;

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
        ShowErrorBox(&m_window,
                     QStringLiteral("인쇄 관련 환경 설정을 저장하지 못했습니다.\n%1")
                         .arg(QDir::toNativeSeparators(SettingsStore::fileForKey(kAlbumSettingsKey))));
        preview.update();
        return false;
    }
    m_optionsTouched = false;
    m_options = {enabled, inner, outer, store->readInteger(QStringLiteral("ImagePrintMode"), mode)};

    SetClippingSwitches(preview, m_options);
    // The applied mode is the one the next print uses, not the one of the
    // last preparation.
    preview.SetImagePrintMode(m_options.ImagePrintMode);
    // The screen shows the labels where the design has them; printing adds
    // the printer offsets.
    PrintLabelsInto(&m_window, designer, preview, false, btnPrint);
    preview.UpdatePreview();
    return true;
}
