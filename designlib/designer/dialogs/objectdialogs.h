#pragma once

class QWidget;
class TVLDesignerModel;
class TVLGraphic;

// Opens the property dialog of a shape, gradient, word-art, custom-word,
// table, postal-code or data-field object on the model's request and
// writes it back when confirmed; other kinds are left to other handlers.
void openObjectDialog(TVLDesignerModel &model, TVLGraphic *object, bool *accepted, QWidget *parent);

struct PictureDialogValues;

// The picture dialog filled from values; true and values changed when the
// user confirmed.
bool runPictureDialog(PictureDialogValues &values, QWidget *parent);
