#pragma once

#include "designlib/designer/surface/bandoverlay.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/paintbox.h"
#include "designlib/designer/surface/ruler.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <memory>

class QGridLayout;
class PageBuildProgress;
class TVLPDocument;
class TfrmBarCode;

// The design surface: shows a TVLDesignerModel (label shape, its shadow,
// hole and clip region, then the objects bottom-most first), keeps linked
// rulers in step with zoom, unit, scroll position, the shape's edge and the
// pointer, and hands mouse, wheel, key and dropped-file input to the model.
class TVLDesigner : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr TColor kSurfaceColor = 10066329; // mid grey
    static constexpr int kWheelStep = 20;

    explicit TVLDesigner(QWidget *parent = nullptr, DesignerRevision revision = DesignerRevision::PhotoSheet);
    ~TVLDesigner() override;

    TVLDesignerModel &Model() { return *m_model; }
    const TVLDesignerModel &Model() const { return *m_model; }
    TVLPaintBox &PaintBox() { return m_paintBox; }
    // The hidden barcode dialog whose preview renders every barcode object
    // of this designer.
    TfrmBarCode &BarcodeDialog() const { return *m_barcodeDialog; }

    // Rulers are not owned; one that is destroyed is dropped here too.
    TVLRuler *TopRuler() const { return m_topRuler; }
    void SetTopRuler(TVLRuler *ruler);
    TVLRuler *LeftRuler() const { return m_leftRuler; }
    void SetLeftRuler(TVLRuler *ruler);

    // Menus the programs set: shown on a right click on empty surface and
    // on an object.  Not owned; a menu that is destroyed is dropped here.
    QMenu *PopupDesigner() const { return m_popupDesigner; }
    void SetPopupDesigner(QMenu *menu) { m_popupDesigner = menu; }
    QMenu *PopupObject() const { return m_popupObject; }
    void SetPopupObject(QMenu *menu) { m_popupObject = menu; }

    // Pointer markers on the rulers and the position report, client pixels.
    void UpdateRulerMarkers(int x, int y);
    void WheelDown();
    void WheelUp();
    bool AcceptFiles() const { return m_acceptFiles; }
    void SetAcceptFiles(bool value);

    // The surface as it is painted, into any canvas (an offscreen image in
    // tests): background, label shape, objects, grab handles, and the
    // feedback figures of a drag in progress.
    void PaintSurface(Canvas &canvas);

    // Lays the design over the sheet's labels into document's pages (a
    // preview's Document(); see PageBuilder, with which these are defined);
    // the progress window is centred on this designer.  A PageBuildError
    // (no open data, nothing to print, a bad count field) reaches the caller.
    bool PrintToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    void PrintRowsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    void PrintColumnsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    void DrawLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY);
    // One page of a per-label design, and a free-layout sheet's outlines.
    void PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    // The same reporting to progress instead of a window of its own (a
    // print that shows one window for its build and its job).
    void PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets,
                              PageBuildProgress &progress);
    void DrawMixLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY);

protected:
    // Tab and Shift+Tab step through the design's objects rather than move
    // the focus on; over a design without objects they move it as usual.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Creates the hidden barcode dialog and binds the property dialogs
    // (defined with the dialogs).
    void attachDialogs();
    void forwardMouse(DesignerMouseAction action, QMouseEvent *event);
    // The object a mouse event at pos reaches, as a control would: the
    // top-most one whose box holds the point (see ObjectReachedAt).
    TVLGraphic *objectUnder(QPoint pos) const;
    void showPopup(GestureController::Popup menu, QPoint pos);
    void updateScrollBars();
    // Zoom, unit, origin, zero point and scroll position for a ruler just
    // linked.
    void linkRuler(TVLRuler *ruler);
    // Every ruler's zero point and scroll position, after the view or the
    // shape moved.
    void syncRulers();
    void applyIndent(Qt::Orientation orientation, int pixels);
    void takeClientSize();
    void placeRulerOrigins();

    std::unique_ptr<TVLDesignerModel> m_model;
    TfrmBarCode *m_barcodeDialog = nullptr;
    TVLPaintBox m_paintBox;
    QPointer<TVLRuler> m_topRuler;
    QPointer<TVLRuler> m_leftRuler;
    QPointer<QMenu> m_popupDesigner;
    QPointer<QMenu> m_popupObject;
    BandOverlay m_bands;
    bool m_acceptFiles = false;
    // The client size is the model's until the view is first shown.
    bool m_laidOut = false;
    // The first client size has become the model's centring frame.
    bool m_framed = false;
    bool m_centring = false;
};

// Lays designer out in grid with top along its top edge, left down its left
// side and an empty corner between them, links both rulers, and hides the
// corner with them when the designer's rulers are switched off.
void LayOutWithRulers(QGridLayout &grid, TVLDesigner &designer, TVLRuler &top, TVLRuler &left);
