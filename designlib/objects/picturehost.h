#pragma once

#include "platform/graphics/picture.h"

#include <QString>
#include <cstdint>

class QWidget;
class TVLImage;

// What the picture dialog is filled with and, when confirmed, hands back:
// the preview picture (a JPEG with the decoding choices made on it) and
// the fit.
struct PictureDialogValues
{
    QString caption;
    QString startFolder; // of the dialog's own open-picture dialog
    Picture picture;
    std::int32_t sizeMode = 1;
    // The file the dialog loaded picture from; empty when it kept the
    // object's own.
    QString sourceFile;
};

// What picture objects ask of the designer beyond DesignHost: the start
// folders of their file dialogs, the private folder working copies go to,
// their property dialog and the refreshed label image.  A designer offers
// them by also deriving from this class; without it a picture object opens
// no dialog.
class PictureHost
{
public:
    virtual ~PictureHost() = default;

    virtual QString clipArtFolder() const { return {}; }
    virtual QString calendarClipArtFolder() const { return {}; }
    // The program's private temporary folder; empty when it has none.
    virtual QString privateTempFolder() const { return {}; }
    // The window dialogs are owned by.
    virtual QWidget *dialogOwner() { return nullptr; }
    // The picture dialog, modal, filled from values; true when the user
    // confirmed it, with the choices in values.
    virtual bool runPictureDialog(TVLImage &, PictureDialogValues &) { return false; }
    virtual void renderCurrentLabelImage() {}
};
