// The designer's page-building commands: each lays the design out through a
// PageBuilder whose progress window is centred on the designer.
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/surface/designer.h"

// Each command builds a temporary PageBuilder on the model, which opens its own progress window
// owned by the designer. The result is false when neither the layout mode nor the print direction
// leads to a build.
bool TVLDesigner::PrintToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                 bool useOffsets)
{
    return PageBuilder(*m_model, this).PrintToPreview(document, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::PrintRowsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                 bool useOffsets)
{
    PageBuilder(*m_model, this).PrintRowsFirst(document, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::PrintColumnsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    PageBuilder(*m_model, this).PrintColumnsFirst(document, drawOutlines, firstPageOnly, useOffsets);
}

// The offsets shift the whole outline grid, in the same units that the sheet's margins use.
void TVLDesigner::DrawLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY)
{
    PageBuilder(*m_model, this).DrawLabelOutlines(document, offsetX, offsetY);
}

void TVLDesigner::PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                       bool useOffsets)
{
    PageBuilder(*m_model, this).PrintLabelsToPreview(document, drawOutlines, firstPageOnly, useOffsets);
}

// Reports to the caller's progress object instead of opening a window of its own, so the caller
// keeps it and may share it across builds.
void TVLDesigner::PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                       bool useOffsets, PageBuildProgress &progress)
{
    PageBuilder(*m_model, progress).PrintLabelsToPreview(document, drawOutlines, firstPageOnly, useOffsets);
}

// For free-layout sheets, whose label places come from their own lists rather than from a grid.
void TVLDesigner::DrawMixLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY)
{
    PageBuilder(*m_model, this).DrawMixLabelOutlines(document, offsetX, offsetY);
}
