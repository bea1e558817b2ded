// The pictures of the design step's page cells.  Each cell shows its page
// as the one label of the thumbnail sheet, and its picture is the page
// designer's picture of that label: the page designer draws its label
// pictures at the scale the cells draw their label.
#include "album/albumfile/workingini.h"
#include "album/designstep/designstep.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The designers' rule for their label pictures: the whole paper fits the
// box with its proportions kept; pixels per millimetre.
Extended paperScaleIn(const TVLSheetInfo &sheet, const QSize &box)
{
    if (sheet.SheetWidth <= 0 || sheet.SheetHeight <= 0)
        return 0;
    const int width =
        std::min(static_cast<int>(Trunc(box.height() * sheet.SheetWidth / sheet.SheetHeight)), box.width());
    return width / sheet.SheetWidth;
}

} // namespace

QSize TAlbumDesignStep::PagePictureBox(const QSize &cellBox) const
{
    const TVLSheetInfo &page = shtPreAb->SheetInfo();
    const TVLSheetInfo &cell = ThumbSheet()->SheetInfo();
    const Extended pageWidth = GetLabelWidth(page), pageHeight = GetLabelHeight(page);
    if (pageWidth <= 0 || pageHeight <= 0 || page.SheetWidth <= 0 || page.SheetHeight <= 0)
        return cellBox;
    // A page label drawn at this scale is as large as the cell's label.
    const Extended scale = paperScaleIn(cell, cellBox) *
                           std::min(GetLabelWidth(cell) / pageWidth, GetLabelHeight(cell) / pageHeight);
    const int width = std::max(1, static_cast<int>(Round(scale * page.SheetWidth)));
    // Tall enough that the width sets the scale.
    const int height = static_cast<int>(std::ceil(width * page.SheetHeight / page.SheetWidth)) + 1;
    return {width, height};
}

QImage TAlbumDesignStep::CellPicture(int page, const QImage &pagePicture) const
{
    const TVLDesignerModel *cell = PageThumbDesigner(page);
    if (!cell || pagePicture.isNull())
        return pagePicture;
    // The picture's top-left corner goes on the label's: it must be the
    // label's size, which rounding may miss by a pixel.
    const QSize label(static_cast<int>(Round(cell->GetLabelWidth() * cell->ImageScale())),
                      static_cast<int>(Round(cell->GetLabelHeight() * cell->ImageScale())));
    if (label.isEmpty() || pagePicture.size() == label)
        return pagePicture;
    return pagePicture.scaled(label, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool TAlbumDesignStep::cellsFollowPages() const
{
    // The print step turns the middle column and lays every label
    // landscape: pictures of the print, which a cell taking them would show
    // sideways until its page is opened again.  The cells take the pages
    // once the way back has stood them upright.
    return !m_host.PrintStepShown();
}

void TAlbumDesignStep::showPageInCell(int label)
{
    const int page = PageOfLabel(label);
    if (page < 1)
        return;
    PageThumbDesigner(page)->SetLabelImage(1, CellPicture(page, vlPgDesigner->Model().LabelImage(label)));
    VLPvLbl[static_cast<std::size_t>(page - 1)]->update();
}

void TAlbumDesignStep::RefreshCells()
{
    if (!cellsFollowPages())
        return;
    for (int label = 1; label <= 12; ++label)
        showPageInCell(label);
}

void TAlbumDesignStep::RestoreCellPictures()
{
    if (!cellsFollowPages())
        return;
    // A thumbnail designer draws its label again from its own design, which
    // is empty, whenever its scale changes: the pages' pictures go back.
    for (int label = 1; label <= 12; ++label)
        if (PageThumbDesigner(PageOfLabel(label))->LabelContent(1))
            showPageInCell(label);
}
