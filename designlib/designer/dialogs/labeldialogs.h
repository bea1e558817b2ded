#pragma once

class QWidget;
class TVLDesignerModel;
class TVLGraphic;
struct FolderListingResult;
struct MP3ListResult;

// Opens the property dialog of a text or function label on the model's
// request and writes it back when confirmed; other kinds are left to other
// handlers.  The designer connects it to PropertiesRequested.
void openTextLabelDialog(TVLDesignerModel &model, TVLGraphic *object, bool *accepted, QWidget *parent);

// The folder-listing and MP3 list dialogs for the listing labels: true and
// result filled when the user confirmed.
bool runFolderListingDialog(TVLGraphic &object, FolderListingResult &result, QWidget *parent);
bool runMP3ListDialog(TVLGraphic &object, MP3ListResult &result, QWidget *parent);

// Connects the model's dialog requests to the dialogs above and the label
// dialogs, with parent as their owner.
void connectPropertyDialogs(TVLDesignerModel &model, QWidget *parent);
