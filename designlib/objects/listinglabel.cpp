/*
 * Two text kinds whose caption is a generated listing: TVLDF fills it from the host's folder
 * listing dialog, TVLAutoCD from its MP3 list dialog, each through RunDialog on create or
 * properties. ApplyListing turns the dialog's lines into the caption with a fixed transparent,
 * top-left, wrapped layout, rebuilds lines and bounds, and asks the host to redraw the label
 * image. In-place editing comes from TVLEditableLabel, with hooks that select all text when the
 * editor opens and rebuild lines and bounds when it ends.
 */
#include "designlib/objects/listinglabel.h"

#include "designlib/objects/mp3foldersetting.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"

namespace {

// Indexes passed to GetLanguageText for the two kinds' names.
constexpr std::uint32_t kTextFolderListingKind = 31;
constexpr std::uint32_t kTextMP3ListKind = 32;

} // namespace

TVLListingLabel::TVLListingLabel(DesignHost *owner) : TVLEditableLabel(owner)
{
    // Empty until the dialog fills it.
    SetCaption(QString());
}

bool TVLListingLabel::Edit(EditAction action)
{
    switch (action) {
    case EditAction::Create:
    case EditAction::Properties: {
        TextLabelHost *host = TextHost();
        // Without a host there is no dialog, which counts as cancelled.
        if (host && RunDialog(*host))
            return true;
        // Cancelled: the designer goes back to selection mode, and discards
        // an object that was just drawn.
        if (Designer())
            Designer()->leaveDrawModeQuietly();
        return false;
    }
    case EditAction::InPlace:
        return TVLEditableLabel::Edit(action);
    case EditAction::EndInPlace:
        // Ending an edit answers false here and is not passed to the base.
        return false;
    }
    return false;
}

void TVLListingLabel::ApplyListing(const FolderListingResult &result)
{
    Modified();
    QString text;
    for (const QString &line : result.Lines)
        text += line + QStringLiteral("\r\n");
    SetTransparent(true);
    // The listing's layout is set before the caption, so BuildLines and AdjustBounds work with it.
    SetAlignment(TAlignment::taLeftJustify);
    SetAutoSize(false);
    SetWordWrapGubun(true);
    SetWordWrapBase(1);
    SetLayout(TTextLayout::tlTop);
    SetFont(result.Font);
    SetCaption(text);
    BuildLines();
    AdjustBounds();
    StyleChanged();
    if (Designer())
        Designer()->updateHandlesOf(*this);
    Modified();
    if (TextLabelHost *host = TextHost())
        host->renderCurrentLabelImage();
}

void TVLListingLabel::PrepareEditor(TVLMemoBox &editor, const QRect &)
{
    // The editor opens with all text selected, so typing replaces the listing; the pixel rectangle
    // is not used.
    editor.selectAll();
    Modified();
    if (TextLabelHost *host = TextHost())
        host->renderCurrentLabelImage();
}

void TVLListingLabel::InPlaceEditEnded()
{
    StyleChanged();
    AdjustBounds();
    Modified();
    BuildLines();
    if (TextLabelHost *host = TextHost())
        host->renderCurrentLabelImage();
}

// --- the kinds ---

TVLDF::TVLDF(DesignHost *owner) : TVLListingLabel(owner)
{
    SetObjectType(TObjectType::otDF);
    SetKindName(GetLanguageText(kTextFolderListingKind));
}

bool TVLDF::RunDialog(TextLabelHost &host)
{
    FolderListingResult result;
    if (!host.runFolderListingDialog(*this, result))
        return false;
    ApplyListing(result);
    return true;
}

TVLAutoCD::TVLAutoCD(DesignHost *owner) : TVLListingLabel(owner)
{
    SetObjectType(TObjectType::otAutoCD);
    SetKindName(GetLanguageText(kTextMP3ListKind));
}

bool TVLAutoCD::RunDialog(TextLabelHost &host)
{
    MP3ListResult result;
    const MP3FolderSetting stored = MP3FolderSetting::read();
    // The dialog opens on the stored folders.
    result.Folder = stored.MP3Path;
    result.SaveFolder = stored.MP3PathSave;
    if (!host.runMP3ListDialog(*this, result))
        return false;
    // A setting the store cannot take stays in memory, without a box; the
    // track list reaches the object either way.
    MP3FolderSetting::write(result.Folder, result.SaveFolder);
    ApplyListing(result);
    return true;
}
