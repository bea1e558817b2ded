#pragma once

#include "designlib/designer/surface/rulerticks.h"

#include <QFrame>
#include <optional>

// A millimetre or inch scale beside the designer.  The designer keeps it in
// step (zoom, unit, scroll position, the label's edge as Indent, the mouse
// as a marker line); the ruler knows nothing of the designer.
class TVLRuler : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 200;
    static constexpr int kDefaultHeight = 20;

    explicit TVLRuler(QWidget *parent = nullptr);

    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);
    // Changing the kind turns the ruler: a top ruler that becomes a left one
    // exchanges width and height when it is wider than a left ruler is; a
    // left ruler that becomes a top one always exchanges them.
    TRulerKind RulerKind() const { return m_kind; }
    void SetRulerKind(TRulerKind kind);
    TRulerUnit RulerUnit() const { return m_unit; }
    void SetRulerUnit(TRulerUnit unit);
    int Indent() const { return m_indent; }
    void SetIndent(int indent);
    // The pixel of the ruler beside the designer's first client pixel (the
    // designer sets it from its geometry); until then a top ruler's is 22,
    // a left ruler's 0.
    int Origin() const;
    void SetOrigin(int origin);
    int Scroll() const { return m_scroll; }
    void SetScroll(int scroll);

    // The marker line at a position in designer client pixels; -1 is none.
    // It only moves once the ruler has painted its scale, and never back to
    // none.
    int Marker() const { return m_marker; }
    void SetMarker(int position);

    // The scale as it is painted now, at the screen's pixels per inch.
    RulerScale Scale() const;

    // In a layout a ruler keeps its thickness and follows the designer's
    // length: 20 pixels high along the top, 20 wide down the left side.
    QSize sizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applySizePolicy();
    void paintTicks(QPainter &painter);
    void paintMarker(QPainter &painter);

    int m_zoom = 100;
    TRulerKind m_kind = TRulerKind::rkTop;
    TRulerUnit m_unit = TRulerUnit::ruMM;
    int m_indent = 0;
    std::optional<int> m_origin;
    int m_scroll = 0;
    int m_marker = -1;
    bool m_painted = false;
};
