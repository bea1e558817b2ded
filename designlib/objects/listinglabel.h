#pragma once

#include "designlib/objects/labelkinds.h"

#include <QString>
#include <QStringList>

// What the folder-listing dialog hands its object when the user confirms:
// the lines of the listing and the dialog's font, which starts as a
// fixed-pitch face at 12 pixels (9 points) so the columns line up.
struct FolderListingResult
{
    QStringList Lines;
    CanvasFont Font{clBlack, QStringLiteral("굴림체"), 9, 0, 0};
};

// What the MP3 list dialog hands its object: the track list, the font and
// the folder read, with whether the user wants it remembered.
struct MP3ListResult : FolderListingResult
{
    QString Folder; // ends in a separator
    bool SaveFolder = false;
};

// A text label whose text a dialog builds as a whole (a folder listing, a
// track list) and the user may still edit in place.  Drawing, label images
// and printing are those of every text label.
//
// Edit: 1 and 2 open the kind's dialog (false when it is cancelled, which
// also leaves the designer's draw mode quietly); 3 opens the in-place
// editor; any other action does nothing.  Unlike the text label's, an
// open edit is not ended by action 4, only by the editor losing the focus
// or Esc.
class TVLListingLabel : public TVLEditableLabel
{
public:
    explicit TVLListingLabel(DesignHost *owner = nullptr);

    bool Edit(EditAction action) override;

protected:
    // Runs the kind's dialog through the host and applies what it built;
    // false when there is no dialog or the user cancelled it.
    virtual bool RunDialog(TextLabelHost &host) = 0;
    // The dialog's text and font become the object's: one line of the
    // caption for each line, each ending in CR LF; transparent, left
    // aligned, top laid out, not auto-sized, broken at word ends with the
    // text height as pitch.
    void ApplyListing(const FolderListingResult &result);

    QFont EditorFont() const override { return ZoomedQtFont(); }
    int EditorExtraHeight() const override { return 0; }
    void PrepareEditor(TVLMemoBox &editor, const QRect &pixelRect) override;
    void InPlaceEditEnded() override;
};

// The structure of folders and files, as the folder-listing dialog lists it.
class TVLDF : public TVLListingLabel
{
public:
    explicit TVLDF(DesignHost *owner = nullptr);

protected:
    bool RunDialog(TextLabelHost &host) override;
};

// The track list of a folder of MP3 files, as the MP3 list dialog lays it
// out.  Confirming the dialog also stores the folder setting.
class TVLAutoCD : public TVLListingLabel
{
public:
    explicit TVLAutoCD(DesignHost *owner = nullptr);

protected:
    bool RunDialog(TextLabelHost &host) override;
};
