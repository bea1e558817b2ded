#pragma once

#include "designlib/objects/datasource.h"
#include "designlib/objects/tests/shapetesthost.h"

// The test designer with a data link, as the designer offers one to its
// data-bound objects, and a count of the times the design was marked
// modified.
class DataTestHost : public ShapeTestHost
{
public:
    DataLink link;
    int modifiedMarks = 0;

    DataLink *dataLink() override { return &link; }
    void setModified(bool modified) override { modifiedMarks += modified ? 1 : 0; }
};
