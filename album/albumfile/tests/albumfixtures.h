#pragma once

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"

#include <QString>
#include <gtest/gtest.h>

// The album's page sheet (3 across, 4 down, 60 mm pages on A4) and its cover
// sheet, as the design step gives them to its designers.
inline TVLSheetInfo albumPageSheet()
{
    TVLSheetInfo s;
    s.SheetCode = QStringLiteral("A4");
    s.SheetWidth = 210;
    s.SheetHeight = 297;
    s.LabelGubun = QStringLiteral("Labels");
    s.LabelName = QStringLiteral("0000");
    s.LabelDescription = QStringLiteral("앨범 제작 용지");
    s.LabelRows = 3;
    s.LabelCols = 4;
    s.LeftMargin = s.RightMargin = s.TopMargin = 5;
    s.BottomMargin = 22;
    s.DistRows = s.DistCols = 10;
    s.SheetColor = s.LabelColor = 0xFFFFFF;
    s.HoleStyle = TVLHoleStyle::hsNone;
    s.ProtectCode = QStringLiteral("0");
    return s;
}

inline TVLSheetInfo albumCoverSheet()
{
    TVLSheetInfo s = albumPageSheet();
    s.SheetCode = QStringLiteral("사용자 정의");
    s.SheetWidth = 109;
    s.SheetHeight = 213;
    s.LabelGubun = QStringLiteral("Covers");
    s.LabelName = QStringLiteral("0001");
    s.LabelDescription = QStringLiteral("커버 제작 용지");
    s.LabelRows = s.LabelCols = 1;
    s.LeftMargin = s.RightMargin = s.BottomMargin = 0;
    s.TopMargin = 20;
    s.DistRows = s.DistCols = 0;
    return s;
}

// The album's sheets on both designers, and objects away from their
// defaults on page labels 1, 5 and 12 and on the cover: a rectangle each, a
// text on label 5, an ellipse on the cover.
inline void fillAlbum(TVLDesignerModel &page, TVLDesignerModel &cover)
{
    ASSERT_EQ(page.SetSheetInfo(albumPageSheet()), SheetInfoFault::None);
    ASSERT_EQ(cover.SetSheetInfo(albumCoverSheet()), SheetInfoFault::None);
    // Portrait pages, a landscape cover, as the design step shows them.
    page.SetOrientation(0);
    cover.SetOrientation(1);
    for (int label : {1, 5, 12}) {
        ASSERT_TRUE(page.SwitchToLabel(label));
        TVLGraphic *rect = page.AddObject(std::make_unique<TVLRect>(&page));
        rect->SetObjectBounds(page.Sheet().LeftMM() + label, page.Sheet().TopMM() + 3, 20 + label, 11);
        if (label == 5) {
            auto text = std::make_unique<TVLLabel>(&page);
            text->SetCaption(QStringLiteral("여름 바다"));
            TVLGraphic *added = page.AddObject(std::move(text));
            added->SetObjectBounds(page.Sheet().LeftMM() + 4, page.Sheet().TopMM() + 30, 40, 9);
        }
    }
    ASSERT_TRUE(page.SwitchToLabel(1));
    cover.CurrentLabel = 1;
    TVLGraphic *rect = cover.AddObject(std::make_unique<TVLEllipse>(&cover));
    rect->SetObjectBounds(cover.Sheet().LeftMM() + 7, cover.Sheet().TopMM() + 9, 50, 70);
    page.SetModified(true);
    cover.SetModified(true);
}
