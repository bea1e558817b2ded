#pragma once

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

class QWidget;
class TVLGraphic;
struct FolderListingResult;
struct MP3ListResult;

// What text objects ask of the designer beyond DesignHost: the box marks
// drawn around text boxes, the label-image scale, the in-place editor's
// parent widget and the services an in-place edit uses.  A designer offers
// them by also deriving from this class; a designer that does not gets the
// defaults (no marks, no editor, no dialog).
class TextLabelHost
{
public:
    virtual ~TextLabelHost() = default;

    // Marks at the corners of every text box (a length of 999 draws a full
    // frame), in designer pixels.
    virtual bool textBorderVisible() const { return false; }
    virtual TColor textBorderColor() const { return clSilver; }
    virtual int textBorderLength() const { return 0; }

    // Width of the paper in millimetres and of its label image in pixels
    // (-1 while the label shape is hidden): label images scale their fonts
    // by the ratio of the paper's screen size to its image.
    virtual Extended paperWidthMM() const { return 0; }
    virtual int imagePageWidth() const { return -1; }

    // In-place editing: the widget the editor is placed on, the handles and
    // the read-only state while the user types, and the refreshed label
    // image once the text is back.
    virtual QWidget *inPlaceEditorParent() { return nullptr; }
    virtual void hideHandlesOf(TVLGraphic &) {}
    virtual void showHandlesOf(TVLGraphic &) {}
    virtual void setReadOnly(bool) {}
    virtual void renderCurrentLabelImage() {}

    // The object's property dialog, modal; true when the user confirmed it.
    virtual bool editProperties(TVLGraphic &) { return false; }
    // The folder-listing and MP3 list dialogs, modal, for the object: true
    // when the user confirmed, with what the dialog built in result (which
    // comes in holding the dialog's starting values).
    virtual bool runFolderListingDialog(TVLGraphic &, FolderListingResult &) { return false; }
    virtual bool runMP3ListDialog(TVLGraphic &, MP3ListResult &) { return false; }
};
