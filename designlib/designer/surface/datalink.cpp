/*
 * Passes the link's activity and data-set events on to the designer's hooks, and keeps the
 * designer's data source in its link object rather than in the designer.
 */
#include "designlib/designer/surface/datalink.h"

#include "designlib/designer/surface/designermodel.h"

void TVLDataLink::ActiveChanged()
{
    m_designer.DataLinkActiveChanged();
}

void TVLDataLink::DataSetChanged()
{
    m_designer.DataLinkDataSetChanged();
}

// --- the designer's data source ---

DataSource *TVLDesignerModel::GetDataSource() const
{
    return m_dataLink->GetDataSource();
}

void TVLDesignerModel::SetDataSource(DataSource *value)
{
    m_dataLink->SetDataSource(value);
}

// Both hooks are empty, so the forwarded events change nothing in the designer.
void TVLDesignerModel::DataLinkActiveChanged() {}

void TVLDesignerModel::DataLinkDataSetChanged() {}
