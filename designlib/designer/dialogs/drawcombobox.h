#pragma once

#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QComboBox>

class Canvas;

// A drop-down list whose items are pictures drawn through a Canvas, in the
// popup list and in the closed box alike.  The pickers of fill, line and
// arrow styles build on it; each keeps one value property in step with the
// selected item.
class DrawComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kItemHeight = 14;
    static constexpr int kControlHeight = 20;

    explicit DrawComboBox(QWidget *parent = nullptr);

    // The colour the pictures are drawn in.
    TColor DrawColor() const { return m_drawColor; }
    void SetDrawColor(TColor color);
    // The list's own background colour, which the pictures' frames are
    // filled with.
    TColor Color() const;

    // Fills the list afresh with nothing selected; callers select the value
    // again through its setter.
    virtual void RebuildItems() = 0;
    // The picture of item index inside rect, whose background the caller
    // has filled.
    virtual void DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const = 0;
    // What the popup and the closed box do for one item: fill rect with the
    // selection or list colour, then draw the item's picture (none for an
    // index outside the list, as in a closed box with nothing selected).
    void PaintItem(QPainter &painter, const QRect &rect, int index, bool selected) const;

signals:
    // A property changed: the value, its limits, or the drawing colour.
    void changed();

protected:
    // Selects the value property's item through the value setter.
    virtual void ApplyValue() = 0;
    // The user picked the current item: the value property takes it.  Runs
    // before any handler of activated() connected by the owner.
    virtual void Click() = 0;
    // Replaces the list with texts and leaves nothing selected, so that
    // only the value setters choose the selection.
    void SetItems(const QStringList &texts);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_drawColor = clGray;
    bool m_shown = false;
};
