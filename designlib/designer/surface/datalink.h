#pragma once

#include "designlib/objects/datasource.h"

class TVLDesignerModel;

// The designer's link to its data source.  It tracks the source, so one the
// application frees leaves the designer without a source; its events reach
// the designer's hooks before the data-bound objects hear of them.
class TVLDataLink : public DataLink
{
public:
    explicit TVLDataLink(TVLDesignerModel &designer) : m_designer(designer) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;

private:
    TVLDesignerModel &m_designer;
};
