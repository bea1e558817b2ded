#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>

// A page that keeps no pixels and only counts what is painted on it: how
// many rectangles, paths and polygons reached the device.  A drawing whose
// work must not grow with a number read from a file is checked by the count,
// not by the clock.
class FillCounter : public QPaintDevice
{
public:
    explicit FillCounter(QSize size, int dpi = 96) : m_size(size), m_dpi(dpi) {}
    ~FillCounter() override = default;

    // Shapes painted since the counter was made.
    long long shapes() const { return m_engine.shapes; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / (10 * m_dpi);
        case PdmHeightMM:
            return m_size.height() * 254 / (10 * m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawRects(const QRect *, int count) override { shapes += count; }
        void drawRects(const QRectF *, int count) override { shapes += count; }
        void drawPath(const QPainterPath &) override { ++shapes; }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++shapes; }
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override { ++shapes; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++shapes; }
        Type type() const override { return QPaintEngine::User; }
        long long shapes = 0;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};
