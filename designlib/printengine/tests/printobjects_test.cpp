#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/textobjects.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/fillcounter.h"
#include "render.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The distinct colours met along one pixel row, in order.
std::vector<QRgb> bands(const QImage &img, int y)
{
    std::vector<QRgb> out;
    for (int x = 0; x < img.width(); ++x)
        if (out.empty() || out.back() != img.pixel(x, y))
            out.push_back(img.pixel(x, y));
    return out;
}

} // namespace

TEST(Gradient, EdgeCases)
{
    const TColor start = RGB(255, 0, 0);
    const TColor end = RGB(0, 0, 255);
    // Steps 1: one solid rectangle of the start colour.
    QImage img = renderAt(96, {60, 40}, [&](Canvas &c) {
        VLPGradientFill(c, {10, 5, 50, 35}, start, end, 0, 1);
    });
    EXPECT_EQ(inkBox(img), (DeviceRect{10, 5, 50, 35}));
    EXPECT_EQ(bands(img, 20), (std::vector<QRgb>{kWhitePx, kRedPx, kWhitePx}));

    // Direction 3, two steps, 100 pixels high: end colour on top.
    img = renderAt(96, {20, 120}, [&](Canvas &c) { VLPGradientFill(c, {0, 10, 20, 110}, start, end, 3, 2); });
    EXPECT_EQ(img.pixel(5, 10), kBluePx);
    EXPECT_EQ(img.pixel(5, 59), kBluePx);
    EXPECT_EQ(img.pixel(5, 60), kRedPx);
    EXPECT_EQ(img.pixel(5, 109), kRedPx);
    EXPECT_EQ(img.pixel(5, 110), kWhitePx);

    // Steps 50 over ten pixels: ten bands, one pixel each, start to end.
    img = renderAt(96, {20, 10}, [&](Canvas &c) { VLPGradientFill(c, {5, 0, 15, 10}, start, end, 0, 50); });
    std::vector<QRgb> row = bands(img, 5);
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[1], kRedPx);
    EXPECT_EQ(row[10], kBluePx);
    EXPECT_EQ(row[2], qRgb(255 - MulDiv(1, 255, 9), 0, MulDiv(1, 255, 9)));

    // Direction 1 runs from the end colour; band edges are truncated.
    img = renderAt(96, {20, 10}, [&](Canvas &c) { VLPGradientFill(c, {0, 0, 10, 10}, start, end, 1, 3); });
    EXPECT_EQ(img.pixel(0, 0), kBluePx);
    EXPECT_EQ(img.pixel(2, 0), kBluePx);
    EXPECT_EQ(img.pixel(3, 0), qRgb(128, 0, 127));
    EXPECT_EQ(img.pixel(6, 0), kRedPx);
    EXPECT_EQ(img.pixel(9, 0), kRedPx);

    // An empty rectangle draws nothing, also with swapped edges.
    EXPECT_TRUE(isBlank(renderAt(96, {20, 20}, [&](Canvas &c) {
        VLPGradientFill(c, {10, 0, 10, 10}, start, end, 0, 5);
    })));
    EXPECT_TRUE(isBlank(renderAt(96, {20, 20}, [&](Canvas &c) {
        VLPGradientFill(c, {15, 0, 5, 10}, start, end, 0, 5);
    })));
}

TEST(Gradient, UnknownDirectionIsBoundedByTheRectangle)
{
    // A direction byte outside 0..3 with a huge step count from a file: the
    // result is the end colour over the whole rectangle.
    const QImage img = renderAt(96, {40, 40}, [](Canvas &c) {
        VLPGradientFill(c, {5, 5, 35, 35}, clRed, clBlue, 9, std::numeric_limits<std::int32_t>::max());
    });
    EXPECT_EQ(inkBox(img), (DeviceRect{5, 5, 35, 35}));
    EXPECT_EQ(bands(img, 20), (std::vector<QRgb>{kWhitePx, kBluePx, kWhitePx}));
}

// Only the last band of an unknown direction shows, so it is the only one
// drawn: a page-sized gradient with 68 million steps once filled the whole
// rectangle once per pixel of its longest side (40 s at printer resolution).
TEST(Gradient, UnknownDirectionFillsOnceWhateverTheStepCount)
{
    for (std::uint8_t direction : {4, 9, 255}) {
        FillCounter page(QSize(4960, 7016), 600);
        {
            Canvas canvas(&page);
            VLPGradientFill(canvas, {0, 0, 4960, 7016}, clRed, clBlue, direction, 68'000'000);
        }
        EXPECT_EQ(page.shapes(), 1) << int(direction);
    }
    // The known directions draw one band per pixel along the run at most,
    // and only on the page.
    FillCounter page(QSize(4960, 7016), 600);
    {
        Canvas canvas(&page);
        VLPGradientFill(canvas, {-100000, 0, 100000, 7016}, clRed, clBlue, 1, 68'000'000);
    }
    EXPECT_LE(page.shapes(), 4960 + 8);
}

TEST(Gradient, RectangleObjectDrawsBandsThenItsFrame)
{
    TVLPGradRectShape g;
    g.X1 = mm(1), g.Y1 = mm(1), g.X2 = mm(9), g.Y2 = mm(5);
    g.StartColor = clWhite;
    g.EndColor = clBlack;
    g.Direction = 2;
    g.Steps = 4;
    g.Pen = {clRed, 0, 1};
    g.PenWidth = 0.3L; // 3 px at 254 dpi
    g.ShowFrame = true;
    const QImage img = drawObject(g, 254, {120, 80});
    EXPECT_EQ(inkBox(img), (DeviceRect{9, 9, 91, 51}));
    EXPECT_EQ(img.pixel(50, 9), kRedPx);
    EXPECT_EQ(img.pixel(50, 12), qRgb(255, 255, 255)); // first band: white
    EXPECT_EQ(img.pixel(50, 45), kBlackPx);            // last band
    g.ShowFrame = false;
    EXPECT_EQ(inkBox(drawObject(g, 254, {120, 80})),
              (DeviceRect{10, 20, 90, 50})); // the white band is invisible
}

TEST(BlendColor, Rules)
{
    struct Case
    {
        TColor c1, c2;
        int m, n;
        TColor expected;
    };
    const Case cases[] = {
        {clBlack, clWhite, 1, 5, clBlack},
        {clBlack, clWhite, 5, 1, clBlack},
        {clBlack, clWhite, 4, 4, clWhite},
        {clBlack, clWhite, 4, 9, clWhite},
        {clBlack, clWhite, 4, 2, RGB(128, 128, 128)},
        {RGB(200, 100, 0), RGB(0, 100, 200), 3, 2, RGB(67, 100, 133)},
        {clWindow, clBlack, 2, 1, clWindow},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLPBlendColor(c.c1, c.c2, c.m, c.n), c.expected) << c.m << " " << c.n;
}

TEST(PenWidth, RuleTable)
{
    struct Case
    {
        PenStyle style;
        Extended mm;
        int dpi;
        int width;
    };
    const Case cases[] = {
        {PenStyle::Solid, 0.1L, 96, 1},   {PenStyle::Solid, 0, 600, 1},       {PenStyle::Solid, 1, 254, 10},
        {PenStyle::Solid, 0.5L, 600, 12}, {PenStyle::Dot, 3, 254, 1},         {PenStyle::Dash, 1, 600, 1},
        {PenStyle::Clear, 1, 254, 1},     {PenStyle::InsideFrame, 1, 254, 1},
    };
    QImage img(1, 1, QImage::Format_RGB32);
    Canvas c(&img);
    for (const Case &k : cases) {
        c.setPen({clBlack, k.style, 99});
        VLPApplyPenWidth(c, k.dpi, k.mm);
        EXPECT_EQ(c.pen().width, k.width) << int(k.style) << " " << double(k.mm) << " " << k.dpi;
    }
}

TEST(PenWidth, LinesDrawAtTheirRuledThickness)
{
    struct Case
    {
        std::uint8_t style;
        Extended mm;
        int dpi;
        int thickness;
    };
    const Case cases[] = {{2, 3, 254, 1}, {0, 0.1L, 96, 1}, {0, 1, 254, 10}, {0, 0.5L, 600, 12}};
    for (const Case &k : cases) {
        TVLPLineObject line;
        line.X1 = mm(2), line.Y1 = mm(5), line.X2 = mm(8), line.Y2 = mm(5);
        line.Pen = {clBlack, k.style, 1};
        line.PenWidth = k.mm;
        const QImage img = drawObject(line, k.dpi, {250, 250});
        const int x = VLPDevicePosition(mm(5), k.dpi, 0);
        int rows = 0;
        for (int y = 0; y < img.height(); ++y)
            rows += img.pixel(x, y) != kWhitePx;
        EXPECT_EQ(rows, k.thickness) << int(k.style) << " " << k.dpi;
    }
}

namespace {

std::unique_ptr<TVLPArrowObject> arrow(QPoint fromMm, QPoint toMm, std::uint8_t startKind,
                                       std::uint8_t endKind, int sizeHundredths)
{
    auto a = std::make_unique<TVLPArrowObject>();
    a->X1 = mm(fromMm.x()), a->Y1 = mm(fromMm.y()), a->X2 = mm(toMm.x()), a->Y2 = mm(toMm.y());
    a->Pen = {clBlack, 0, 1};
    a->StartKind = startKind;
    a->EndKind = endKind;
    a->StartSize.SetValue(sizeHundredths);
    a->EndSize.SetValue(sizeHundredths);
    return a;
}

} // namespace

TEST(Arrow, HeadKinds)
{
    // At 254 dpi: line from (100, 100) to (300, 100).
    TVLPLineObject plain;
    plain.X1 = mm(10), plain.Y1 = mm(10), plain.X2 = mm(30), plain.Y2 = mm(10);
    plain.Pen = {clBlack, 0, 1};
    const QImage lineOnly = drawObject(plain, 254, {400, 200});

    for (std::uint8_t kind : {0, 3, 4}) {
        auto aOwned = arrow({10, 10}, {30, 10}, kind, kind, 200);
        TVLPArrowObject &a = *aOwned;
        EXPECT_EQ(drawObject(a, 254, {400, 200}), lineOnly) << int(kind);
    }

    // Kind 5 with a 7-pixel head: an ellipse 6 pixels across on the start.
    auto dotOwned = arrow({10, 10}, {30, 10}, 5, 0, 70);
    TVLPArrowObject &dot = *dotOwned;
    EXPECT_EQ(inkBox(drawObject(dot, 254, {400, 200})), (DeviceRect{97, 97, 300, 103}));

    // Kind 2, 20 pixels: a filled head 40 long and 20 wide, base towards the line.
    auto solidOwned = arrow({10, 10}, {30, 10}, 0, 2, 200);
    TVLPArrowObject &solid = *solidOwned;
    const QImage s = drawObject(solid, 254, {400, 200});
    EXPECT_EQ(inkBox(s), (DeviceRect{100, 90, 301, 111}));
    EXPECT_EQ(s.pixel(280, 97), kBlackPx);
    EXPECT_EQ(s.pixel(280, 103), kBlackPx);
    EXPECT_EQ(s.pixel(280, 92), kWhitePx);
    EXPECT_EQ(solid.HeadPoints[0], QPoint(300, 100));
    EXPECT_EQ(solid.HeadPoints[1], QPoint(260, 90));
    EXPECT_EQ(solid.HeadPoints[2], QPoint(260, 110));

    // Kind 1: the same outline, open.
    auto openOwned = arrow({10, 10}, {30, 10}, 0, 1, 200);
    TVLPArrowObject &open = *openOwned;
    const QImage o = drawObject(open, 254, {400, 200});
    EXPECT_EQ(o.pixel(280, 97), kWhitePx);
    EXPECT_EQ(o.pixel(280, 100), kBlackPx); // the line itself
    EXPECT_NE(inkBox(o).top, 100);

    // A start head points away from the line too, also on a vertical line.
    auto upOwned = arrow({10, 30}, {10, 10}, 2, 0, 200);
    TVLPArrowObject &up = *upOwned;
    const QImage u = drawObject(up, 254, {400, 400});
    EXPECT_EQ(up.HeadPoints[0], QPoint(100, 300));
    EXPECT_EQ(up.HeadPoints[1], QPoint(110, 260));
    EXPECT_EQ(up.HeadPoints[2], QPoint(90, 260));
    EXPECT_EQ(u.pixel(100, 280), kBlackPx);
    EXPECT_EQ(u.pixel(100, 305), kWhitePx);
}

TEST(Shapes, BoxesLandOnRoundedDevicePositions)
{
    for (int dpi : {96, 254, 600}) {
        TVLPRectangleShape r;
        r.X1 = mm(3), r.Y1 = mm(2.5L), r.X2 = mm(13), r.Y2 = mm(7.3L);
        r.Brush = {clRed, 0};
        r.Pen = {clBlack, 0, 1};
        const DeviceRect expected{VLPDevicePosition(r.X1, dpi, 0), VLPDevicePosition(r.Y1, dpi, 0),
                                  VLPDevicePosition(r.X2, dpi, 0), VLPDevicePosition(r.Y2, dpi, 0)};
        EXPECT_EQ(inkBox(drawObject(r, dpi, {400, 200})), expected) << dpi;
        TVLPEllipseShape e;
        e.X1 = r.X1, e.Y1 = r.Y1, e.X2 = r.X2, e.Y2 = r.Y2;
        EXPECT_EQ(inkBox(drawObject(e, dpi, {400, 200})), expected) << dpi;
    }
}

TEST(Shapes, RoundRectCornerIsTheCornerEllipse)
{
    TVLPRoundRectShape r;
    r.X1 = mm(1), r.Y1 = mm(1), r.X2 = mm(11), r.Y2 = mm(9);
    r.RoundWidth = mm(4); // a 40 x 20 pixel corner ellipse at 254 dpi
    r.RoundHeight = mm(2);
    r.Brush = {clRed, 0};
    r.Pen = {clBlack, 0, 1};
    const QImage img = drawObject(r, 254, {120, 100});
    EXPECT_EQ(inkBox(img), (DeviceRect{10, 10, 110, 90}));
    EXPECT_EQ(img.pixel(12, 12), kWhitePx);
    EXPECT_EQ(img.pixel(30, 10), kBlackPx); // straight edge starts 20 px in
    EXPECT_EQ(img.pixel(15, 10), kWhitePx);
    EXPECT_EQ(img.pixel(10, 20), kBlackPx); // and 10 px down
    EXPECT_EQ(img.pixel(10, 13), kWhitePx);
}

namespace {

class Host : public PrintObjectHost
{
public:
    Host(int printing, int mode) : m_printing(printing), m_mode(mode) {}
    int printingState() const override { return m_printing; }
    int imagePrintMode() const override { return m_mode; }
    int pageCount() const override { return 1; }

private:
    int m_printing, m_mode;
};

class SolidPicture : public MetafilePicture
{
public:
    QSize size() const override { return {1, 1}; }
    void draw(QPainter &p, const QRect &target) const override { p.fillRect(target, Qt::blue); }
    std::unique_ptr<MetafilePicture> clone() const override { return std::make_unique<SolidPicture>(); }
};

} // namespace

TEST(Graphic, BitmapGoesThroughItsBitsOnlyWhilePrintingInThatMode)
{
    TVLPGraphicObject g;
    g.X1 = mm(1), g.Y1 = mm(1), g.X2 = mm(5), g.Y2 = mm(3);
    g.Bitmap = std::make_unique<QImage>(2, 1, QImage::Format_ARGB32);
    g.Bitmap->setPixel(0, 0, qRgba(255, 0, 0, 0)); // transparent red
    g.Bitmap->setPixel(1, 0, qRgba(0, 0, 0, 255));

    const QImage onScreen = drawObject(g, 254, {60, 40});
    EXPECT_EQ(inkBox(onScreen), (DeviceRect{30, 10, 50, 30}));
    EXPECT_EQ(onScreen.pixel(20, 20), kWhitePx);
    const Host idle(0, 1), printingStretch(2, 0), printingBits(2, 1);
    EXPECT_EQ(drawObject(g, 254, {60, 40}, {}, &idle), onScreen);
    EXPECT_EQ(drawObject(g, 254, {60, 40}, {}, &printingStretch), onScreen);
    const QImage bits = drawObject(g, 254, {60, 40}, {}, &printingBits);
    EXPECT_EQ(inkBox(bits), (DeviceRect{10, 10, 50, 30}));
    EXPECT_EQ(bits.pixel(20, 20), kRedPx);

    TVLPGraphicObject m;
    m.X1 = mm(1), m.Y1 = mm(1), m.X2 = mm(5), m.Y2 = mm(3);
    m.Metafile = std::make_unique<SolidPicture>();
    const QImage meta = drawObject(m, 254, {60, 40}, {}, &printingBits);
    EXPECT_EQ(inkBox(meta), (DeviceRect{10, 10, 50, 30}));
    EXPECT_EQ(meta.pixel(30, 20), kBluePx);

    TVLPGraphicObject empty;
    empty.X2 = mm(5), empty.Y2 = mm(3);
    EXPECT_TRUE(isBlank(drawObject(empty, 254, {60, 40})));
}

namespace {

// One of every non-text kind, spread over 40 x 30 mm.
std::vector<std::unique_ptr<TVLPBaseObject>> everyKind()
{
    std::vector<std::unique_ptr<TVLPBaseObject>> all;
    auto line = std::make_unique<TVLPLineObject>();
    line->X1 = mm(1), line->Y1 = mm(1), line->X2 = mm(18), line->Y2 = mm(6.3L);
    line->Pen = {clBlack, 2, 1};
    all.push_back(std::move(line));
    auto a = std::make_unique<TVLPArrowObject>();
    a->X1 = mm(2), a->Y1 = mm(9), a->X2 = mm(17), a->Y2 = mm(12);
    a->Pen = {clNavy, 0, 1};
    a->PenWidth = 0.4L;
    a->StartKind = 5, a->EndKind = 2;
    a->StartSize.SetMillimeters(1.5L), a->EndSize.SetMillimeters(2);
    all.push_back(std::move(a));
    auto e = std::make_unique<TVLPEllipseShape>();
    e->X1 = mm(20), e->Y1 = mm(1), e->X2 = mm(28), e->Y2 = mm(7);
    e->Brush = {clYellow, 0}, e->Pen = {clRed, 0, 1}, e->PenWidth = 0.3L;
    all.push_back(std::move(e));
    auto r = std::make_unique<TVLPRectangleShape>();
    r->X1 = mm(29), r->Y1 = mm(1), r->X2 = mm(39), r->Y2 = mm(7);
    r->Brush = {clLime, 0}, r->Pen = {clBlack, 3, 1};
    all.push_back(std::move(r));
    auto rr = std::make_unique<TVLPRoundRectShape>();
    rr->X1 = mm(20), rr->Y1 = mm(8), rr->X2 = mm(30), rr->Y2 = mm(14);
    rr->RoundWidth = mm(3), rr->RoundHeight = mm(2);
    rr->Brush = {clAqua, 0}, rr->Pen = {clBlack, 0, 1}, rr->PenWidth = 0.2L;
    all.push_back(std::move(rr));
    auto g = std::make_unique<TVLPGradRectShape>();
    g->X1 = mm(31), g->Y1 = mm(8), g->X2 = mm(39), g->Y2 = mm(14);
    g->StartColor = clRed, g->EndColor = clBlue, g->Direction = 0, g->Steps = 16, g->ShowFrame = true;
    all.push_back(std::move(g));
    auto t = std::make_unique<TVLPTableShape>();
    t->X1 = mm(1), t->Y1 = mm(15), t->X2 = mm(19), t->Y2 = mm(23);
    t->Items.SetRowCount(3), t->Items.SetColCount(4);
    t->Items.Row(1)->Transparent = false, t->Items.Row(1)->Color = clSilver;
    t->Items.Column(0)->Fixed = true, t->Items.Column(0)->Size = 2.7L;
    t->Brush = {clWhite, 0}, t->Pen = {clBlack, 0, 1};
    all.push_back(std::move(t));
    auto z = std::make_unique<TVLPZipBarcode>();
    z->X1 = mm(1), z->Y1 = mm(25), z->X2 = mm(40), z->Y2 = mm(29);
    z->SetZipCode(QStringLiteral("1357"));
    z->BackColor = clYellow;
    all.push_back(std::move(z));
    auto pic = std::make_unique<TVLPGraphicObject>();
    pic->X1 = mm(21), pic->Y1 = mm(16), pic->X2 = mm(38), pic->Y2 = mm(23);
    pic->Bitmap = std::make_unique<QImage>(3, 2, QImage::Format_RGB32);
    pic->Bitmap->fill(Qt::magenta);
    pic->Bitmap->setPixel(1, 1, qRgb(0, 128, 0));
    all.push_back(std::move(pic));
    return all;
}

} // namespace

// Every kind draws at screen, 254 and printer resolution; an offset moves
// every pixel by exactly the offset.  (The offsets keep every object on the
// image: Qt restarts a dotted line's pattern where the image cuts it.)
TEST(PrintObjects, OffsetShiftsEverythingByExactlyThatManyPixels)
{
    const QPoint offsets[] = {{3, 2}, {-13, -7}, {-5, 3}};
    for (int dpi : {96, 254, 600}) {
        const QSize page((42 * dpi + 24) / 25, (32 * dpi + 24) / 25);
        auto paint = [&](QPoint offset) {
            return renderAt(dpi, page, [&](Canvas &c) {
                for (auto &object : everyKind())
                    object->Draw(c, dpi, nullptr, offset);
            });
        };
        const QImage base = paint({});
        EXPECT_FALSE(isBlank(base));
        for (const QPoint off : offsets) {
            const QImage moved = paint(off);
            int compared = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    const QPoint src(x + off.x(), y + off.y());
                    if (!base.rect().contains(src))
                        continue;
                    ++compared;
                    if (moved.pixel(x, y) != base.pixel(src)) {
                        ADD_FAILURE() << "dpi " << dpi << " offset " << off.x() << "," << off.y() << " at "
                                      << x << "," << y;
                        return;
                    }
                }
            EXPECT_GT(compared, page.width() * page.height() / 2);
        }
    }
}

// Objects draw at the resolution they are given, whatever the canvas's own
// is (a zoomed view draws screen-resolution canvases at other dpi): a table
// once took its widths from the canvas and its position from the dpi.
TEST(PrintObjects, DrawAtTheGivenDpiWhateverTheCanvasSays)
{
    auto objects = everyKind();
    auto box = std::make_unique<TVLPTextBoxObject>();
    box->X1 = mm(1), box->Y1 = mm(1), box->X2 = mm(39), box->Y2 = mm(29);
    box->Text = QStringLiteral("one\ntwo\nthree");
    box->Font = {clBlack, QStringLiteral("Arial"), 8, 0};
    box->Brush = {clWhite, 1};
    box->RowDist = 6;
    objects.push_back(std::move(box));
    auto art = std::make_unique<TVLPWordArtObject>();
    art->X1 = mm(5), art->Y1 = mm(5), art->X2 = mm(35), art->Y2 = mm(25);
    art->Text = QStringLiteral("Art");
    art->Font = {clBlue, QStringLiteral("Arial"), 20, 0};
    art->ShowShadow = true, art->ShadowDistance = 3, art->ShadowColor = clGray;
    objects.push_back(std::move(art));

    for (int dpi : {150, 300}) {
        const QSize page((42 * dpi + 24) / 25, (32 * dpi + 24) / 25);
        for (const auto &object : objects) {
            const QImage expected = drawObject(*object, dpi, page);
            const QImage other = renderAt(72, page, [&](Canvas &c) { object->Draw(c, dpi, nullptr, {}); });
            EXPECT_EQ(other, expected) << "type " << object->TypeCode << " at " << dpi << " dpi";
        }
    }
}

// A gradient far wider than the page draws only the bands on the page, and
// those with the colours they have in the whole gradient.
TEST(Gradient, OnlyTheBandsOnThePageAreDrawn)
{
    const QImage img = renderAt(96, {100, 10}, [](Canvas &c) {
        VLPGradientFill(c, {-1000, 0, 1000, 10}, clBlack, clRed, 0, 2000);
    });
    EXPECT_EQ(img.pixel(0, 5), qRgb(MulDiv(1000, 255, 1999), 0, 0));
    EXPECT_EQ(img.pixel(99, 5), qRgb(MulDiv(1099, 255, 1999), 0, 0));
    // The whole stored range, at printer resolution: bands beyond the page
    // are never visited (this ran for tens of seconds per draw).
    TVLPGradRectShape g;
    g.X1 = std::numeric_limits<std::int32_t>::min();
    g.X2 = std::numeric_limits<std::int32_t>::max();
    g.Y2 = mm(5);
    g.Steps = std::numeric_limits<std::int32_t>::max();
    g.StartColor = clBlack;
    g.EndColor = clWhite;
    const QImage wide = drawObject(g, 1200, {60, 60});
    // Both edges are held at the device limit: one band per pixel.
    const int grey = MulDiv(VLPDeviceLimit + 30, 255, 2 * VLPDeviceLimit - 1);
    EXPECT_EQ(wide.pixel(30, 30), qRgb(grey, grey, grey));
}

// Stored coordinates and sizes at the ends of their range become device
// positions without overflow (the sanitizer build checks the arithmetic):
// the table record that overflowed the row and column sums, a font size of
// the lowest integer, shapes and lines spanning the whole range.
TEST(PrintObjects, StoredExtremesDrawWithoutOverflow)
{
    TVLPTableShape table;
    table.SetRowCount(3);
    table.SetColCount(2);
    table.Items.Row(0)->Fixed = true;
    table.Items.Row(0)->Size = 1e30L;
    ByteReader in(QByteArray::fromHex("000000000000008000000000ffffff7fffffff0000000000000001000000"));
    table.LoadFromOldStream(in);
    EXPECT_EQ(table.Y1, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(table.Y2, std::numeric_limits<std::int32_t>::max());
    drawObject(table, 600, {50, 50});
    EXPECT_EQ(VLPClampDevice(std::int64_t{1} << 40), VLPDeviceLimit);
    EXPECT_EQ(VLPDevicePosition(std::numeric_limits<std::int32_t>::min(), 9600, 1 << 30), -VLPDeviceLimit);

    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    TVLPTextBoxObject text;
    text.X1 = lo, text.Y1 = lo, text.X2 = hi, text.Y2 = hi;
    text.Text = QStringLiteral("가나다");
    ByteReader font(QByteArray("\x04\x00\x00\x00", 4) + QByteArray("Font") + QByteArray::fromHex("00000080") +
                    QByteArray(5, '\0'));
    text.Font = VLPReadFont(font);
    EXPECT_EQ(text.Font.Size, -MaxFontPoints);
    drawObject(text, 600, {50, 50});

    TVLPRoundRectShape round;
    round.X1 = lo, round.Y1 = lo, round.X2 = hi, round.Y2 = hi;
    round.RoundWidth = hi, round.RoundHeight = lo;
    TVLPArrowObject arrow;
    arrow.X1 = lo, arrow.Y1 = hi, arrow.X2 = hi, arrow.Y2 = lo;
    for (TVLPBaseObject *object : std::initializer_list<TVLPBaseObject *>{&round, &arrow})
        drawObject(*object, 1200, {50, 50});
}
