#pragma once

// A per-label design on the 65-label sheet: each label with a design of its
// own of 20 objects (texts, rectangles, ellipses), and two objects common to
// all labels; the last label stays current.

#include "bench/labelsheet.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"

inline constexpr int kLabels = 65;
inline constexpr int kObjectsPerLabel = 20;

template <typename Kind>
inline Kind *place(TVLDesignerModel &model, Extended left, Extended top, Extended width, Extended height)
{
    const LabelShapeInfo cell = model.labelShape();
    auto object = std::make_unique<Kind>(&model);
    object->SetObjectBounds(cell.Left + left, cell.Top + top, width, height);
    return static_cast<Kind *>(model.AddObject(std::move(object)));
}

// The current label's own design: 20 texts, rectangles and ellipses on a
// grid, the texts naming label n.
inline void fillLabelDesign(TVLDesignerModel &model, int n)
{
    for (int i = 0; i < kObjectsPerLabel; ++i) {
        const Extended x = (i % 5) * 7;
        const Extended y = (i / 5) * 5;
        switch (i % 3) {
        case 0:
            place<TVLLabel>(model, x, y, 6, 4)->SetCaption(QStringLiteral("라벨 %1-%2").arg(n).arg(i));
            break;
        case 1:
            place<TVLRect>(model, x, y, 6, 4);
            break;
        default:
            place<TVLEllipse>(model, x, y, 6, 4);
            break;
        }
    }
}

inline void designSheet(TVLDesignerModel &model)
{
    model.SetSheetInfo(a4SixtyFive());
    model.LayoutMode = 5;
    model.ForcedLayoutMode = 5;
    model.CurrentLabel = 1;
    for (int n = 1; n <= kLabels; ++n) {
        if (n > 1)
            model.SwitchToLabel(n);
        fillLabelDesign(model, n);
        if (n == 1)
            for (TVLGraphic *object : model.Objects().mid(0, 2))
                object->SetLabelNo(1); // common to every label
    }
}
