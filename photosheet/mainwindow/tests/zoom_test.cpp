#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/objects/textlabel.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "shownwindow.h"

#include <QAction>
#include <QImage>

namespace {

using enum TObjectType;

// Every kind a user can put on a label, each in a cell of its own; the
// lines share no row with a neighbour their margins would reach.
const TObjectType kKinds[] = {otLabel, otMemo,    otLine,  otRect,    otRoundRect,  otArrow,   otEllipse,
                              otData,  otBarcode, otImage, otClipArt, otWordArt,    otFxLabel, otGradRect,
                              otTable, otCDDisc,  otDF,    otAutoCD,  otCustomWord, otVLabel,  otZipBarcode};

constexpr Extended kCellWidth = 32, kCellHeight = 17.5, kFirstLeft = 3, kFirstTop = 4;

// The size a drag asks for: lines are thin, and a postal code's bars stand
// at a fixed pitch over a width of their own, in a row of their own.
QSizeF askedSize(TObjectType kind)
{
    if (kind == otLine || kind == otArrow)
        return {22, 4};
    if (kind == otZipBarcode)
        return {85, 5};
    return {24, 12};
}

struct Placed
{
    const TVLGraphic *object;
    TObjectType kind;
    Extended left, top, width, height; // millimetres from the label's corner
    bool ink = true;                   // a disc outline shows on paper only
};

class ZoomTest : public ShownWindowTest
{
protected:
    ZoomTest()
    {
        // Room for the label at the largest zoom.
        w->resize(2700, 2700);
        preparePaper(QStringLiteral("QX-4071"));
    }

    // One object of every kind, placed in a grid on the label.
    void fillLabel(QList<Placed> &placed)
    {
        const QString photo = env.path("photo.png");
        imaging::save(imaging::blankImage(40, 24, clBlue), photo, imaging::FileFormat::Png);
        int i = 0;
        // The shape where the view shows it.
        const QRect sheet = m().Sheet().PaintBoxBounds().translated(-m().ScrollPosition());
        const auto px = [&](Extended mm) { return m().UnitsToPixels(mm); };
        for (TObjectType kind : kKinds) {
            const int left = sheet.left() + px(kFirstLeft + (i % 3) * kCellWidth);
            const int top = sheet.top() + px(kFirstTop + (i / 3) * kCellHeight);
            ++i;
            std::unique_ptr<TVLGraphic> made = m().CreateObject(kind);
            ASSERT_TRUE(made) << int(kind);
            TVLGraphic *o = m().AddObject(std::move(made));
            if (auto *text = dynamic_cast<TVLCustomLabel *>(o))
                text->SetCaption(QStringLiteral("가나 AB"));
            if (auto *image = dynamic_cast<TVLImage *>(o)) {
                image->SetPicture(Picture::load(photo));
                image->SetSizeMode(TVLImage::Stretch);
            }
            if (auto *barcode = dynamic_cast<TVLBarcode *>(o)) {
                barcode->Value = QStringLiteral("4901234567894");
                barcode->Render();
            }
            // Placed as a drag of the mouse places it.
            const QSizeF size = askedSize(kind);
            o->SetBoundsRect(DeviceRect{left, top, left + px(size.width()), top + px(size.height())});
            placed.append({o, kind, o->ObjectLeftMM() - m().Sheet().LeftMM(),
                           o->ObjectTopMM() - m().Sheet().TopMM(), o->ObjectWidthMM(), o->ObjectHeightMM(),
                           kind != otCDDisc});
        }
        m().ClearSelection();
    }

    // The label on the surface: the white the paper shows.
    static QRect labelBox(const QImage &surface)
    {
        QRect box;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) == 0xffffffff)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Faults of one object's ink at a zoom: none when every mark in its cell
    // lies in its box scaled from the label's corner (one pixel either way,
    // and half an outline pen's width, which straddles the edge) and the
    // box holds some.
    QString inkFaults(const QImage &surface, const QRect &label, const Placed &p)
    {
        const auto px = [&](Extended mm) { return m().UnitsToPixels(mm); };
        const QRect box(label.left() + px(p.left), label.top() + px(p.top), px(p.width), px(p.height));
        const int slack = 1 + p.object->Pen().width / 2;
        const QRect allowed = box.adjusted(-slack, -slack, slack, slack);
        const int margin = std::max(2, px(2));
        const QRect cell = box.adjusted(-margin, -margin, margin, margin) & label;
        int inside = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (surface.pixel(x, y) == 0xffffffff)
                    continue;
                if (!allowed.contains(x, y))
                    return QStringLiteral("ink at %1,%2 outside %3,%4 %5x%6")
                        .arg(x)
                        .arg(y)
                        .arg(box.x())
                        .arg(box.y())
                        .arg(box.width())
                        .arg(box.height());
                ++inside;
            }
        return inside > 0 || !p.ink ? QString() : QStringLiteral("no ink in its box");
    }

    void expectInkInBoxes(const QList<Placed> &placed)
    {
        const QImage surface =
            w->Designer().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect label = labelBox(surface);
        if (!qEnvironmentVariableIsEmpty("ZOOM_GRAB"))
            surface.save(qEnvironmentVariable("ZOOM_GRAB") + QString::number(m().Zoom()) + ".png");
        ASSERT_FALSE(label.isEmpty());
        EXPECT_NEAR(label.width(), m().UnitsToPixels(m().Sheet().WidthMM()), 1) << m().Zoom();
        for (const Placed &p : placed) {
            const QString fault = inkFaults(surface, label, p);
            EXPECT_TRUE(fault.isEmpty())
                << "zoom " << m().Zoom() << ", kind " << int(p.kind) << ": " << fault.toStdString();
        }
    }
};

TEST_F(ZoomTest, EveryStepDrawsTheObjectsInPlaceAndLeavesTheDesignAsItWas)
{
    QList<Placed> placed;
    fillLabel(placed);
    expectInkInBoxes(placed);
    const QByteArray before = savedBytes(QStringLiteral("before.dgi"));
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());

    // Out to 40 %, in to 400 %, back to 100 %: every step of the list.
    QList<int> seen;
    const auto step = [&](const char *button) {
        click(button);
        seen.append(m().Zoom());
        expectInkInBoxes(placed);
        EXPECT_FALSE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled()) << m().Zoom();
    };
    for (int i = 0; i < 2; ++i)
        step("btnZoomOut");
    for (int i = 0; i < 12; ++i)
        step("btnZoomIn");
    for (int i = 0; i < 10; ++i)
        step("btnZoomOut");
    EXPECT_EQ(seen, QList<int>({70,  40,  70,  100, 130, 160, 190, 220, 250, 280, 310, 340,
                                370, 400, 370, 340, 310, 280, 250, 220, 190, 160, 130, 100}));
    EXPECT_EQ(firstDifference(savedBytes(QStringLiteral("after.dgi")), before), -1);
    click("btnZoomOut");
    click("btnZoomReal");
    EXPECT_EQ(m().Zoom(), 100);
    EXPECT_EQ(firstDifference(savedBytes(QStringLiteral("real.dgi")), before), -1);
}

TEST_F(ZoomTest, AClickAtAZoomSelectsTheObjectDrawnThereWithItsHandlesOnIt)
{
    QList<Placed> placed;
    fillLabel(placed);
    const Placed rect = placed[3];
    ASSERT_EQ(rect.kind, otRect);
    const QByteArray before = savedBytes(QStringLiteral("before.dgi"));
    for (const char *button : {"btnZoomOut", "btnZoomOut", "btnZoomIn", "btnZoomIn", "btnZoomIn"}) {
        click(button);
        const QImage before = w->Designer().viewport()->grab().toImage();
        const QRect label = labelBox(before.convertToFormat(QImage::Format_RGB32));
        const auto px = [&](Extended mm) { return m().UnitsToPixels(mm); };
        const QRect box(label.left() + px(rect.left), label.top() + px(rect.top), px(rect.width),
                        px(rect.height));
        // An unfilled rectangle is hit on its outline.
        QTest::mouseClick(w->Designer().viewport(), Qt::LeftButton, {}, QPoint(box.left(), box.center().y()));
        ASSERT_EQ(m().Selection().size(), 1) << m().Zoom();
        EXPECT_EQ(m().Selection().first().Object(), rect.object) << m().Zoom();
        // The top-left handle's square has its corner three pixels out.
        const QImage shown = w->Designer().viewport()->grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(box.left() - 3, box.top() - 3)), QColor(Qt::black)) << m().Zoom();
        m().ClearSelection();
    }
    EXPECT_FALSE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());
    EXPECT_EQ(firstDifference(savedBytes(QStringLiteral("after.dgi")), before), -1);
}

} // namespace
