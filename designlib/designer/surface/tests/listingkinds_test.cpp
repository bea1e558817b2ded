#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/listinglabel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// A folder listing or MP3 list drawn without a dialog that fills it is
// refused; the designer is back in selection mode without announcing it,
// and discarding the refused object leaves the design empty.
TEST(ListingKindsOnTheDesigner, RefusedListingLeavesDrawModeQuietly)
{
    for (const TObjectType kind : {TObjectType::otDF, TObjectType::otAutoCD}) {
        TVLDesignerModel model;
        model.SetDrawObjectType(kind);
        QSignalSpy announced(&model, &TVLDesignerModel::AfterDrawObjectTypeChange);
        std::unique_ptr<TVLGraphic> object;
        if (kind == TObjectType::otDF)
            object = std::make_unique<TVLDF>(&model);
        else
            object = std::make_unique<TVLAutoCD>(&model);
        TVLGraphic *drawn = model.AddObject(std::move(object));
        EXPECT_FALSE(drawn->Edit(EditAction::Create));
        model.TakeObject(drawn);
        EXPECT_EQ(model.ObjectCount(), 0);
        EXPECT_EQ(model.DrawObjectType(), TObjectType::otNone);
        EXPECT_EQ(announced.count(), 0);
    }
}
