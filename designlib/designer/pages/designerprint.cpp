// The designer's page-building commands: each lays the design out through a
// PageBuilder whose progress window is centred on the designer.
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/surface/designer.h"

bool TVLDesigner::PrintToPreview(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly, bool useOffsets)
{
    return PageBuilder(*m_model, this).PrintToPreview(preview, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::PrintRowsFirst(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly, bool useOffsets)
{
    PageBuilder(*m_model, this).PrintRowsFirst(preview, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::PrintColumnsFirst(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    PageBuilder(*m_model, this).PrintColumnsFirst(preview, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::DrawLabelOutlines(TVLPPreview &preview, Extended offsetX, Extended offsetY)
{
    PageBuilder(*m_model, this).DrawLabelOutlines(preview, offsetX, offsetY);
}

void TVLDesigner::PrintLabelsToPreview(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly,
                                       bool useOffsets)
{
    PageBuilder(*m_model, this).PrintLabelsToPreview(preview, drawOutlines, firstPageOnly, useOffsets);
}

void TVLDesigner::DrawMixLabelOutlines(TVLPPreview &preview, Extended offsetX, Extended offsetY)
{
    PageBuilder(*m_model, this).DrawMixLabelOutlines(preview, offsetX, offsetY);
}
