/*
 * A DesignHost for object tests. Each query returns a public field the test sets beforehand. Each
 * request an object makes is counted or appended to a list for the test to inspect. It ignores
 * modified marks and undo records, and it offers no barcode renderer.
 */
#pragma once

#include "designlib/objects/designhost.h"

#include <QList>

// A designer stand-in for object tests: plain fields for what objects ask,
// and a record of what they asked the designer to do.
class FakeDesignHost : public DesignHost
{
public:
    int dpi = 96;
    int viewZoom = 100;
    QPoint scroll;
    TRulerUnit unit = TRulerUnit::ruMM;
    bool shift = false;
    DesignerRevision designerRevision = DesignerRevision::PhotoSheet;
    int tag = 10001;
    int layout = 5;
    LabelShapeInfo shape;
    QList<int> groups;
    TVLSheetStyle sheetStyle = TVLSheetStyle::stRectangle;
    TVLHoleStyle sheetHole = TVLHoleStyle::hsNone;
    QList<TVLMixLBLInfo> mixEntries; // entry n is mixEntries[n - 1]
    int printingLabel = 0;

    // Bands on the screen: drawing a figure again removes it.
    QList<BandShape> bands;
    // Every call to drawBandShape adds one here, whether it adds or removes a band.
    int bandDrawings = 0;
    int repaints = 0;
    QList<TVLGraphic *> handleUpdates;
    QList<EditFault> faults;

    int screenDpi() const override { return dpi; }
    int zoom() const override { return viewZoom; }
    QPoint scrollPosition() const override { return scroll; }
    TRulerUnit rulerUnit() const override { return unit; }
    bool shiftDown() const override { return shift; }
    DesignerRevision revision() const override { return designerRevision; }
    int pageTag() const override { return tag; }
    int layoutMode() const override { return layout; }
    LabelShapeInfo labelShape() const override { return shape; }
    bool groupExists(int groupId) const override { return groups.contains(groupId); }
    TVLSheetStyle labelStyle() const override { return sheetStyle; }
    TVLHoleStyle holeStyle() const override { return sheetHole; }
    int mixedLabelCount() const override { return static_cast<int>(mixEntries.size()); }
    // The entry number n starts at 1. Zero, a negative number or a number past the end gives a
    // default-built entry.
    TVLMixLBLInfo GetMixLabelInfo(int n) const override
    {
        return n >= 1 && n <= mixEntries.size() ? mixEntries[n - 1] : TVLMixLBLInfo();
    }
    int printLabelIndex() const override { return printingLabel; }
    // Always true, so objects draw as when the screen is clipped.
    bool clippingScreen() const override { return true; }
    QRegion sheetRegion() const override { return QRegion(); }

    void drawBandShape(const BandShape &s) override
    {
        ++bandDrawings;
        // An equal figure already in the list is removed, otherwise the figure is added, so the
        // same band drawn twice leaves the list as it was.
        if (!bands.removeOne(s))
            bands.append(s);
    }
    void repaintObject(TVLGraphic &) override { ++repaints; }
    void updateHandlesOf(TVLGraphic &object) override { handleUpdates.append(&object); }
    // Modified marks are dropped here; a host that needs to count them overrides this.
    void setModified(bool) override {}
    void recordGeometryUndo(const QList<TVLGraphic *> &) override {}
    class BarcodeRenderer *barcodeRenderer() override { return nullptr; }
    void reportEditFault(const EditFault &fault) override { faults.append(fault); }
};
