/*
 * Combines the shape test host, whose sheet region covers everything, with the text label
 * services, so text objects can be painted and printed in tests. Border, paper and image-page
 * values are plain fields returned as set. Each request to hide or show handles, render, mark
 * modified or open the property dialog is appended or counted for tests to check.
 */
#pragma once

#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/objects/textlabelhost.h"

#include <QWidget>

// The fake designer with the text objects' services, recording what the
// objects asked of it.
class TextTestHost : public ShapeTestHost, public TextLabelHost
{
public:
    bool borderVisible = false;
    TColor borderColor = clRed;
    int borderLength = 0;
    Extended paperWidth = 210;
    int pageWidth = 400;
    QWidget *editorParent = nullptr;
    bool readOnly = false;
    QList<TVLGraphic *> hiddenHandles;
    QList<TVLGraphic *> shownHandles;
    int labelImageRenders = 0;
    int modifiedCalls = 0;
    bool dialogAnswer = false;
    int dialogs = 0;

    bool textBorderVisible() const override { return borderVisible; }
    TColor textBorderColor() const override { return borderColor; }
    int textBorderLength() const override { return borderLength; }
    Extended paperWidthMM() const override { return paperWidth; }
    int imagePageWidth() const override { return pageWidth; }
    QWidget *inPlaceEditorParent() override { return editorParent; }
    void hideHandlesOf(TVLGraphic &g) override { hiddenHandles.append(&g); }
    void showHandlesOf(TVLGraphic &g) override { shownHandles.append(&g); }
    void setReadOnly(bool on) override { readOnly = on; }
    void renderCurrentLabelImage() override { ++labelImageRenders; }
    // Counts every call and returns dialogAnswer for any object, so a test chooses whether the
    // dialog accepts.
    bool editProperties(TVLGraphic &) override
    {
        ++dialogs;
        return dialogAnswer;
    }
    void setModified(bool) override { ++modifiedCalls; }
};
