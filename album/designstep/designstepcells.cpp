// The design step's page cells and the designers' events.
#include "album/albumfile/workingini.h"
#include "album/designstep/designstep.h"
#include "album/smallwindows/formwidgets.h"
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/objects/stylefamily.h"
#include "designlib/objects/wordart.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <optional>

namespace {

// The photo commands that act on the first selected item alone.
const char *const kFirstPhotoCommands[] = {"ImageEditCmd",   "ImageVFlipCmd",    "ImageHFlipCmd",
                                           "ImageRotateCmd", "ImageShearCmd",    "ImageSizeCmd",
                                           "ImageLightCmd",  "ImageSaveFileCmd", "ImageInsertFrameCmd"};
// The font tools besides the name and size boxes and the style buttons.
const char *const kFontCommands[] = {"FontAttrCmd",     "AlignHorzLeft", "AlignHorzCenter",
                                     "AlignHorzRight",  "AlignVertTop",  "AlignVertCenter",
                                     "AlignVertBottom", "LineGapIncCmd", "LineGapDecCmd"};

bool isClipArt(const TVLGraphic *object)
{
    const auto *image = dynamic_cast<const TVLImage *>(object);
    return image && image->ClipArt();
}

// A picture object with a picture to edit, turn or save.
bool hasPicture(const TVLGraphic *object)
{
    const auto *image = dynamic_cast<const TVLImage *>(object);
    return image && !image->GetPicture().isEmpty();
}

bool isTextKind(TObjectType kind)
{
    return kind == TObjectType::otLabel || kind == TObjectType::otData || kind == TObjectType::otWordArt ||
           kind == TObjectType::otFxLabel || kind == TObjectType::otDF;
}

// The font a font command changes on the object; none for kinds without.
std::optional<CanvasFont> fontOf(const TVLGraphic &object)
{
    if (isTextKind(object.ObjectType()))
        return object.Font();
    if (const auto *barcode = dynamic_cast<const TVLBarcode *>(&object)) {
        CanvasFont font;
        font.name = barcode->GetFontName();
        font.size = barcode->GetFontSize();
        font.style = barcode->GetFontStyle();
        return font;
    }
    return std::nullopt;
}

} // namespace

void TAlbumDesignStep::setActionEnabled(const char *name, bool on)
{
    if (QAction *a = m_host.Action(QLatin1String(name)); a && a->isEnabled() != on)
        a->setEnabled(on);
}

void TAlbumDesignStep::updateCell()
{
    if (cellsFollowPages())
        showPageInCell(vlPgDesigner->Model().CurrentLabel);
}

void TAlbumDesignStep::vlPgDesignerAfterUndoInfoChange(int count)
{
    updateCell();
    // Undo acts on the designer shown.
    if (ActiveDesigner() == vlPgDesigner)
        setActionEnabled("EditCancelCmd", count > 0);
    followUndo(*vlPgDesigner, m_pageUndoCount, count);
}

void TAlbumDesignStep::vlCvDesignerAfterUndoInfoChange(int count)
{
    vlCvPvLbl->update();
    if (ActiveDesigner() == vlCvDesigner)
        setActionEnabled("EditCancelCmd", count > 0);
    followUndo(*vlCvDesigner, m_coverUndoCount, count);
}

void TAlbumDesignStep::followUndo(TVLDesigner &designer, int &last, int count)
{
    // Fewer steps: one was taken back and its objects read as before it.
    // More: a step was recorded before a change the tools already show.
    const bool undone = count < last;
    last = count;
    if (undone && ActiveDesigner() == &designer)
        ShowSelectionFont(designer);
}

void TAlbumDesignStep::ShownDesignerChanged()
{
    // Only while the step shows: other steps keep their commands off.
    const TVLDesigner *shown = ActiveDesigner();
    if (!shown || !m_page->isVisibleTo(m_page->window()))
        return;
    const TVLDesignerModel &m = shown->Model();
    setActionEnabled("EditCancelCmd", m.UndoCount() > 0);
    vlPgDesignerAfterSelectedChange(m.Selection(), static_cast<int>(m.Selection().size()));
}

void TAlbumDesignStep::designerModifiedChanged(TVLDesigner &designer, TVLPvLabel &navigator, bool cells)
{
    navigator.update();
    if (cells)
        updateCell();
    m_host.DesignModified(designer.Model().Modified());
    navigator.update();
}

void TAlbumDesignStep::vlPgDesignerChangeModified()
{
    designerModifiedChanged(*vlPgDesigner, *vlPgPvLbl, true);
}

void TAlbumDesignStep::vlCvDesignerChangeModified()
{
    designerModifiedChanged(*vlCvDesigner, *vlCvPvLbl, false);
}

void TAlbumDesignStep::ShowFontState(const CanvasFont &font)
{
    if (CBFontName->currentText() != font.name)
        CBFontName->setCurrentText(font.name);
    const QString size = QString::number(font.size);
    if (CBFontSize->currentText() != size)
        CBFontSize->setCurrentText(size);
    const auto press = [this](const char *name, bool on) {
        if (auto *b = m_page->findChild<QToolButton *>(QLatin1String(name)); b && b->isChecked() != on)
            b->setChecked(on);
    };
    press("tbBold", font.style & FontBold);
    press("tbItalic", font.style & FontItalic);
    press("tbUnderLine", font.style & FontUnderline);
}

void TAlbumDesignStep::vlPgDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count)
{
    // The object commands act on the first selected item as an object (a
    // group there is none), the quarter turns on every selected picture:
    // each is on exactly where it acts.
    const bool selected = count > 0 && !objects.isEmpty();
    TVLGraphic *first = selected ? objects.first().Object() : nullptr;
    setActionEnabled("InsertSymbolCmd", false);
    // Cut, copy and delete take groups too, and nothing without a selection.
    for (const char *name : {"EditCutCmd", "EditCopyCmd", "EditDeleteCmd"})
        setActionEnabled(name, selected);
    setActionEnabled("FileClipToFile", selected && m_page->isVisibleTo(m_page->window()));
    setActionEnabled("EditPropertyCmd", first && !isClipArt(first));

    // The quarter turns need a picture in the selection and no frame in
    // front of it; the other photo commands a photo in front.
    bool picture = false;
    if (first && !isClipArt(first))
        for (const DesignItem &item : objects)
            picture = picture || hasPicture(item.Object());
    setActionEnabled("Image90CWCmd", picture);
    setActionEnabled("Image90CRWCmd", picture);
    const bool photo = first && !isClipArt(first) && hasPicture(first);
    for (const char *name : kFirstPhotoCommands)
        setActionEnabled(name, photo);

    const std::optional<CanvasFont> font = first ? fontOf(*first) : std::nullopt;
    showFont(first);
    if (m_host.Action(QStringLiteral("FontNameCmd"))->isEnabled() != font.has_value()) {
        m_host.EnableFontActions(font.has_value());
        for (const char *name : kFontCommands)
            setActionEnabled(name, font.has_value());
    }
    setActionEnabled("AutoSizeCmd", font && first->ObjectType() != TObjectType::otWordArt);
    if (!first) {
        vlPgPvLbl->update();
        vlCvPvLbl->update();
    }
}

void TAlbumDesignStep::showFont(const TVLGraphic *first)
{
    const std::optional<CanvasFont> font = first ? fontOf(*first) : std::nullopt;
    if (font)
        ShowFontState(*font);
    // The colour goes to text objects only; the panel frames the first
    // one's colour, so that any other swatch is a change.
    const bool text = first && isTextKind(first->ObjectType());
    pnColorSelect->setEnabled(text);
    if (text) {
        const QSignalBlocker quiet(pnColorSelect);
        pnColorSelect->SetColor(font->color);
    }
}

void TAlbumDesignStep::ShowSelectionFont(TVLDesigner &designer)
{
    // The other designer's undo list says nothing of the tools shown.
    if (ActiveDesigner() != &designer)
        return;
    const QList<DesignItem> &selection = designer.Model().Selection();
    showFont(selection.isEmpty() ? nullptr : selection.first().Object());
}

void TAlbumDesignStep::VLPvLbl1Click(int tag)
{
    m_host.ClearCellMarks();
    if (tag >= 1 && tag <= 12) {
        m_currentLabel = kPageLabels[static_cast<std::size_t>(tag - 1)];
        shpLbl[static_cast<std::size_t>(tag - 1)]->SetPenColor(clRed);
    }
    vlPgPvLbl->SelectLabel(m_currentLabel);
}

void TAlbumDesignStep::ShowAtStart()
{
    for (QLabel *arrow : {imgArrow3, imgArrow4})
        arrow->setPixmap(QPixmap::fromImage(m_host.InterfacePicture(QStringLiteral("Arrow_D1"))));
    pnColorSelect->setEnabled(false);
    m_host.ClearCellMarks();
    shpLbl[0]->SetPenColor(clRed);
    SelectFirstLabel();
    vlCvPvLbl->SelectLabel(1);
    pnAlbumFrame->setFixedWidth(0);
    vlPgDesigner->SetAcceptFiles(true);
    vlCvDesigner->SetAcceptFiles(true);
}

void TAlbumDesignStep::SelectFirstLabel()
{
    vlPgPvLbl->SelectLabel(1);
    m_currentLabel = 1;
}

void TAlbumDesignStep::pnColorSelectColorChange()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    const QList<DesignItem> &selection = m.Selection();
    if (selection.isEmpty() || !selection.first().Object())
        return;
    m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::FontColor);
    TVLGraphic *first = selection.first().Object();
    if (isTextKind(first->ObjectType())) {
        CanvasFont font = first->Font();
        font.color = pnColorSelect->Color();
        first->SetFont(font);
        // Bit 16 is the font colour only for text objects: a shape reads it
        // as its pen style, and would take the text's.
        QList<TVLGraphic *> others;
        for (qsizetype i = 1; i < selection.size(); ++i)
            others.append(selection[i].Object());
        AssignStyleWithin(StyleFamily::Text, *first, others, TVLCustomLabel::StyleFontColor);
    }
    m.SetModified(true);
    m.RenderCurrentLabelImage();
}

void TAlbumDesignStep::InsertObjectAt(int left, int top, int right, int bottom)
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    m.AddNewObject(m.DrawObjectType(), DeviceRect{left, top, right, bottom});
    if (m.SingleDrawMode && m.DrawObjectType() != TObjectType::otNone) {
        m.SetDrawObjectType(TObjectType::otNone);
        designer->unsetCursor();
    }
}
