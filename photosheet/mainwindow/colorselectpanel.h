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
    explicit ColorSelectPanel(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    static const QList<TColor> &Swatches();

signals:
    void ColorChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    QRect swatchRect(int index) const;
    TColor m_color = clBlack;
};
