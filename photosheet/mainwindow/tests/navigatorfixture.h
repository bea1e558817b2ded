#pragma once

#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/objects/shapes.h"
#include "shownwindow.h"

#include <QCoreApplication>
#include <QRadioButton>

inline constexpr TColor kBlue = 0xFF0000; // TColor is 0x00BBGGRR

// The real window on a 2 x 2 sheet with its navigator in view, and what a
// user does there: rectangles drawn with the tools, labels clicked on the
// navigator, and what the navigator shows of them.
class NavigatorTest : public ShownWindowTest
{
protected:
    NavigatorTest()
    {
        preparePaper(QStringLiteral("QX-4071"));
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        QCoreApplication::processEvents();
    }
    TVLPvLabel &nav() { return *w->PaperSettings().vlPrvLabel; }

    // A filled rectangle over the label's top-left quarter, drawn with the
    // shapes drop-down and coloured through the colour panel.
    TVLGraphic *paintQuarter()
    {
        dropDown("tbShape", QStringLiteral("사각형"));
        TVLGraphic *rect = m().Objects().last();
        const QRect sheet = w->Designer().PaintBox().ClientBounds();
        const auto px = [&](Extended mm) { return m().UnitsToPixels(mm); };
        // Its corners dragged to the label's corner and middle.
        drag(QPoint(rect->Left(), rect->Top()), sheet.topLeft() + QPoint(px(2), px(2)));
        drag(QPoint(rect->Left() + rect->Width() - 1, rect->Top() + rect->Height() - 1),
             sheet.topLeft() + QPoint(px(m().Sheet().WidthMM() / 2), px(m().Sheet().HeightMM() / 2)));
        reveal(w->EditPanel().radFill);
        // On its round button, not past its caption.
        QTest::mouseClick(w->EditPanel().radFill, Qt::LeftButton, {},
                          QPoint(8, w->EditPanel().radFill->height() / 2));
        // A colour set on the panel is taken as the user's choice (only a
        // change counts).
        w->EditPanel().pnColorSelect->SetColor(clWhite);
        w->EditPanel().pnColorSelect->SetColor(kBlue);
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        QCoreApplication::processEvents();
        return rect;
    }

    // A drag on the design surface with the left button.
    void drag(QPoint from, QPoint to)
    {
        QWidget *surface = w->Designer().viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(surface, from + (to - from) * step / 4);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }

    // The navigator as it shows now, and where a label lies on it.
    QImage shown() { return nav().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A landscape design shows the paper turned: the box as the widget
    // shows it.
    QRect labelBox(int n)
    {
        const TVLSheetInfo &info = nav().SheetInfo();
        const SheetFit fit = nav().Fit();
        const SheetGrid grid = GridOf(info);
        const DeviceRect b = GridLabelAt(info, fit, (n - 1) % grid.across, (n - 1) / grid.across).box;
        const QPoint a = nav().FromLayout(QPoint(b.left, b.top));
        const QPoint c = nav().FromLayout(QPoint(b.right - 1, b.bottom - 1));
        return QRect(a, c).normalized();
    }
    static bool isBlue(QRgb p) { return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80; }
    // The label's top-left quarter shows the blue rectangle.
    bool showsQuarter(const QImage &image, int n)
    {
        if (GridOf(nav().SheetInfo()).count() < n)
            return false;
        const QRect box = labelBox(n);
        return isBlue(image.pixel(box.left() + box.width() / 4, box.top() + box.height() / 4));
    }
    void clickLabel(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&nav(), button, {}, labelBox(n).center());
        QCoreApplication::processEvents();
    }
};
