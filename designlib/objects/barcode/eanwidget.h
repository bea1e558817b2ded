#pragma once

#include "designlib/objects/barcode/eancomponent.h"

#include <QWidget>

// The barcode component on screen: the engine draws, the widget keeps its
// size equal to the component's and repaints whenever the drawing changes.
class TEan : public QWidget, public TCustomEAN
{
    Q_OBJECT

public:
    explicit TEan(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
