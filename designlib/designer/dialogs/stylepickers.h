#pragma once

#include "designlib/designer/dialogs/arrowstyle.h"
#include "designlib/designer/dialogs/drawcombobox.h"
#include "platform/core/numbers.h"

// Pickers that show fill patterns, line styles, line widths and arrow heads
// as pictures.  Each keeps a value property; its setter selects the value's
// item, and picking an item sets the value before activated() reaches the
// owner.

class TFillStyleComboBox : public DrawComboBox
{
    Q_OBJECT

public:
    explicit TFillStyleComboBox(QWidget *parent = nullptr);

    BrushStyle FillStyle() const { return m_fillStyle; }
    // Ignored for a style beyond MaxFillStyle.
    void SetFillStyle(BrushStyle style);
    // The list always holds all eight patterns; the maximum only limits
    // what SetFillStyle accepts.
    BrushStyle MaxFillStyle() const { return m_maxFillStyle; }
    void SetMaxFillStyle(BrushStyle style);

    void RebuildItems() override;
    void DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const override;

protected:
    void ApplyValue() override { SetFillStyle(m_fillStyle); }
    void Click() override;

private:
    BrushStyle m_fillStyle = BrushStyle::Solid;
    BrushStyle m_maxFillStyle = BrushStyle::DiagCross;
};

class TLineStyleComboBox : public DrawComboBox
{
    Q_OBJECT

public:
    explicit TLineStyleComboBox(QWidget *parent = nullptr);

    PenStyle LineStyle() const { return m_lineStyle; }
    // Ignored for a style beyond MaxLineStyle.
    void SetLineStyle(PenStyle style);
    // The list holds the styles up to and including this one.
    PenStyle MaxLineStyle() const { return m_maxLineStyle; }
    void SetMaxLineStyle(PenStyle style);

    void RebuildItems() override;
    void DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const override;

protected:
    void ApplyValue() override { SetLineStyle(m_lineStyle); }
    void Click() override;

private:
    PenStyle m_lineStyle = PenStyle::Dot;
    PenStyle m_maxLineStyle = PenStyle::DashDotDot;
};

class TLineWidthComboBox : public DrawComboBox
{
    Q_OBJECT

public:
    explicit TLineWidthComboBox(QWidget *parent = nullptr);

    // Screen pixels.  Any width is kept; one without an item leaves the
    // list with nothing selected.
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int width);
    // LineWidth in millimetres at the screen's pixels per inch.
    Extended LineWidthMM() const;
    // The list holds the widths 1 to MaxLineWidth.
    int MaxLineWidth() const { return m_maxLineWidth; }
    void SetMaxLineWidth(int width);

    void RebuildItems() override;
    void DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const override;

protected:
    void ApplyValue() override { SetLineWidth(m_lineWidth); }
    void Click() override;

private:
    int m_lineWidth = 1;
    int m_maxLineWidth = 8;
};

class TArrowStyleComboBox : public DrawComboBox
{
    Q_OBJECT

public:
    explicit TArrowStyleComboBox(QWidget *parent = nullptr);

    TArrowStyle ArrowStyle() const { return m_arrowStyle; }
    // Ignored for a style the list does not offer.
    void SetArrowStyle(TArrowStyle style);
    // The styles the list offers, in ordinal order, each item's text its
    // ordinal.  A value outside a new set gives way to the first item's.
    TArrowStyles ArrowStyles() const { return m_arrowStyles; }
    void SetArrowStyles(TArrowStyles styles);
    // Which end of the sample line carries the head.
    TArrowPosition ArrowPosition() const { return m_arrowPosition; }
    void SetArrowPosition(TArrowPosition position);

    void RebuildItems() override;
    void DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const override;

protected:
    void ApplyValue() override { SetArrowStyle(m_arrowStyle); }
    void Click() override;

private:
    TArrowStyle styleOfItem(int index) const;

    TArrowStyle m_arrowStyle = TArrowStyle::asNone;
    TArrowStyles m_arrowStyles = TArrowStyles::all();
    TArrowPosition m_arrowPosition = TArrowPosition::apEnd;
};
