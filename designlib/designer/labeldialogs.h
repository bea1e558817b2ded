#pragma once

class QWidget;
class TVLDesignerModel;
class TVLGraphic;

// Opens the property dialog of a text or function label on the model's
// request and writes it back when confirmed; other kinds are left to other
// handlers.  The designer connects it to PropertiesRequested.
void openTextLabelDialog(TVLDesignerModel &model, TVLGraphic *object, bool *accepted, QWidget *parent);
