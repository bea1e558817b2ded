#pragma once

#include "platform/core/tcolor.h"

#include <QWidget>

// A panel of colour swatches.  The chosen colour is framed; choosing a
// swatch, or setting a colour that differs from the current one, fires
// ColorChange as a user's choice does.
class ColorSelectPanel : public QWidget
{
    Q_OBJECT

public:
    // columns: swatches a row; cell: a swatch's pitch in pixels.
    explicit ColorSelectPanel(QWidget *parent = nullptr, int columns = 8, int cell = 18);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    static const QList<TColor> &Swatches();
    // Where swatch index (of Swatches()) lies in the panel.
    QRect SwatchRect(int index) const;

signals:
    void ColorChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    int m_columns;
    int m_cell;
    TColor m_color = clBlack;
};
