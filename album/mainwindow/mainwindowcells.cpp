// Step 3: the page cells and the designers' events.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/workingini.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/objects/wordart.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QToolButton>

namespace {

// The photo commands that follow the clockwise quarter turn.
const char *const kPhotoCommands[] = {
    "ImageEditCmd",  "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd",    "ImageRotateCmd",
    "ImageShearCmd", "ImageSizeCmd",  "ImageLightCmd", "ImageSaveFileCmd", "ImageInsertFrameCmd"};

// The first object of a selection item: the object, or a group's first.
TVLGraphic *firstObject(const DesignItem &item)
{
    if (item.IsObject())
        return item.Object();
    // An empty group gives nullptr through value(0), and an item that is neither an object nor a
    // group gives nullptr too, so callers must test the result.
    return item.IsGroup() ? item.Group()->GetObjects().value(0) : nullptr;
}

// Flattens one selection item into its objects: one object as a one-element list, a group as all
// its members, anything else as an empty list.
QList<TVLGraphic *> objectsOf(const DesignItem &item)
{
    if (item.IsObject())
        return {item.Object()};
    return item.IsGroup() ? item.Group()->GetObjects() : QList<TVLGraphic *>{};
}

bool isClipArt(const TVLGraphic *object)
{
    // Only a TVLImage with ClipArt() set counts; any other type, or nullptr, fails the cast and
    // gives false.
    const auto *image = dynamic_cast<const TVLImage *>(object);
    return image && image->ClipArt();
}

} // namespace

void TfrmMain::setActionEnabled(const char *name, bool on)
{
    // A missing action is skipped, and an action is touched only when its state would change.
    if (QAction *a = Action(QLatin1String(name)); a && a->isEnabled() != on)
        a->setEnabled(on);
}

void TfrmMain::updateCell()
{
    // Redraws the thumbnail cell of the page designer's current label.
    const int label = vlPgDesigner->Model().CurrentLabel;
    const int page = PageOfLabel(label);
    // A label whose page number is below 1 has no cell, so nothing is drawn.
    if (page < 1)
        return;
    PageThumbDesigner(page)->SetLabelImage(1, CellPicture(page, vlPgDesigner->Model().LabelImage(label)));
    // Cells are zero-based: page 1 uses VLPvLbl[0].
    VLPvLbl[static_cast<std::size_t>(page - 1)]->update();
}

void TfrmMain::vlPgDesignerAfterUndoInfoChange(int count)
{
    updateCell();
    // Undo stays on while the designer holds at least one undo step; a count of 0 turns it off.
    setActionEnabled("EditCancelCmd", count > 0);
}

void TfrmMain::vlCvDesignerAfterUndoInfoChange(int count)
{
    vlCvPvLbl->update();
    setActionEnabled("EditCancelCmd", count > 0);
}

// Shared by both designers: only the page designer passes cells as true, since only page labels
// have cells.
void TfrmMain::designerModifiedChanged(TVLDesigner &designer, TVLPvLabel &navigator, bool cells)
{
    navigator.update();
    if (cells)
        updateCell();
    const bool modified = designer.Model().Modified();
    // SaveEnabledState mirrors FileSaveCmd, so the action is set only when the modified flag
    // differs from it.
    if (modified != SaveEnabledState) {
        SaveEnabledState = modified;
        Action(QStringLiteral("FileSaveCmd"))->setEnabled(modified);
    }
    navigator.update();
}

void TfrmMain::vlPgDesignerChangeModified()
{
    designerModifiedChanged(*vlPgDesigner, *vlPgPvLbl, true);
}

void TfrmMain::vlCvDesignerChangeModified()
{
    designerModifiedChanged(*vlCvDesigner, *vlCvPvLbl, false);
}

void TfrmMain::ShowFontState(const CanvasFont &font)
{
    if (CBFontName->currentText() != font.name)
        CBFontName->setCurrentText(font.name);
    // The size shows as whole-number text, e.g. 12 becomes "12".
    const QString size = QString::number(font.size);
    if (CBFontSize->currentText() != size)
        CBFontSize->setCurrentText(size);
    const auto press = [this](const char *name, bool on) {
        // A missing button is skipped, and each button is checked or unchecked only when it
        // differs.
        if (auto *b = findChild<QToolButton *>(QLatin1String(name)); b && b->isChecked() != on)
            b->setChecked(on);
    };
    press("tbBold", font.style & FontBold);
    press("tbItalic", font.style & FontItalic);
    press("tbUnderLine", font.style & FontUnderline);
}

void TfrmMain::vlPgDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count)
{
    // Null for an empty selection, a zero count or an empty first group; that path disables
    // everything.
    TVLGraphic *first = count > 0 && !objects.isEmpty() ? firstObject(objects.first()) : nullptr;
    if (!first) {
        setActionEnabled("InsertSymbolCmd", false);
        // FontNameCmd stands for the whole font group: the group is turned off only if it is still
        // on.
        if (Action(QStringLiteral("FontNameCmd"))->isEnabled()) {
            EnableFontActions(false);
            for (const char *name :
                 {"FontAttrCmd", "AlignHorzLeft", "AlignHorzCenter", "AlignHorzRight", "AlignVertTop",
                  "AlignVertCenter", "AlignVertBottom", "AutoSizeCmd", "LineGapIncCmd", "LineGapDecCmd"})
                setActionEnabled(name, false);
        }
        pnColorSelect->setEnabled(false);
        setActionEnabled("EditPropertyCmd", false);
        EnableImageActions(false);
        for (const char *name : kPhotoCommands)
            setActionEnabled(name, false);
        vlPgPvLbl->update();
        vlCvPvLbl->update();
        return;
    }
    // The symbol command stays off whether or not anything is selected.
    setActionEnabled("InsertSymbolCmd", false);
    for (const char *name : {"EditCutCmd", "EditCopyCmd", "EditDeleteCmd"})
        setActionEnabled(name, true);
    setActionEnabled("EditPropertyCmd", !isClipArt(first));

    // The quarter turn and the photo commands need a photo in the
    // selection and no frame in front of it.
    bool photo = false;
    // If the first object is clip art, photo stays false; otherwise any image among all items,
    // grouped ones included, turns the photo commands on.
    if (!isClipArt(first)) {
        for (const DesignItem &item : objects)
            for (TVLGraphic *object : objectsOf(item))
                photo = photo || dynamic_cast<TVLImage *>(object) != nullptr;
    }
    setActionEnabled("Image90CWCmd", photo);
    for (const char *name : kPhotoCommands)
        setActionEnabled(name, photo);
    // The colour panel comes back on below only when the font actions are switched on from off.
    pnColorSelect->setEnabled(false);

    switch (first->ObjectType()) {
    case TObjectType::otLabel:
    case TObjectType::otData:
    case TObjectType::otWordArt:
    case TObjectType::otFxLabel:
    case TObjectType::otDF:
        ShowFontState(first->Font());
        break;
    case TObjectType::otBarcode:
        // A barcode keeps its font in its own getters, so a CanvasFont is assembled from them.
        if (const auto *barcode = dynamic_cast<const TVLBarcode *>(first)) {
            CanvasFont font;
            font.name = barcode->GetFontName();
            font.size = barcode->GetFontSize();
            font.style = barcode->GetFontStyle();
            ShowFontState(font);
        }
        break;
    default:
        // Other object types leave the font actions as they were.
        return;
    }
    if (!Action(QStringLiteral("FontNameCmd"))->isEnabled()) {
        EnableFontActions(true);
        setActionEnabled("FontAttrCmd", true);
        // Auto size is offered for every text type except word art.
        setActionEnabled("AutoSizeCmd", first->ObjectType() != TObjectType::otWordArt);
        pnColorSelect->setEnabled(true);
    }
}

void TfrmMain::VLPvLbl1Click(int tag)
{
    ClearCellMarks();
    // Tags 1 to 12 pick a page label and mark its frame red, e.g. tag 3 gives kPageLabels[2] and
    // shpLbl[2]. Any other tag only reselects the current label.
    if (tag >= 1 && tag <= 12) {
        CurrentLabel = kPageLabels[static_cast<std::size_t>(tag - 1)];
        shpLbl[static_cast<std::size_t>(tag - 1)]->SetPenColor(clRed);
    }
    vlPgPvLbl->SelectLabel(CurrentLabel);
}

void TfrmMain::pnColorSelectColorChange()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    const QList<TVLGraphic *> selected = m.GetSelectedObjects();
    // The undo record is taken before any change, so undo restores the old colours.
    m.RecordPropertyUndo(selected, 40);
    if (!selected.isEmpty() && selected.first()->ObjectType() == TObjectType::otWordArt) {
        TVLGraphic *wordArt = selected.first();
        CanvasFont font = wordArt->Font();
        font.color = SelectedFontColor;
        // Only a word-art first object gets the new colour; the rest of the selection copies its
        // style.
        wordArt->SetFont(font);
        // Flag 16 copies the font colour between text objects.
        for (TVLGraphic *other : selected.mid(1))
            other->AssignStyle(wordArt, 16);
    }
    // The design is marked modified whenever a designer is shown, whatever the selection held.
    m.SetModified(true);
}

void TfrmMain::InsertObjectAt(int left, int top, int right, int bottom)
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    m.AddNewObject(m.DrawObjectType(), DeviceRect{left, top, right, bottom});
    // In single draw mode the tool drops back to none after one object, so the next drag does not
    // draw again.
    if (m.SingleDrawMode && m.DrawObjectType() != TObjectType::otNone) {
        m.SetDrawObjectType(TObjectType::otNone);
        designer->unsetCursor();
    }
}
