// The design step's designers: the page and cover designers, the twelve
// invisible designers of the page cells, and the navigators bound to them.
#include "album/designstep/designstep.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"

#include <QStackedWidget>

// Only names the object; the designers are created later by MakeThumbDesigners and wired up by
// SetUpDesigners.
TAlbumDesignStep::TAlbumDesignStep(DesignStepHost &host) : m_host(host)
{
    setObjectName(QStringLiteral("DesignStep"));
}

TAlbumDesignStep::~TAlbumDesignStep()
{
    // The cells forget their designers before these go.
    ReleaseCells();
}

// k is 1-based: 1 gives slot 0 and 12 gives slot 11. Any other k, or a slot already freed, gives
// null.
TVLDesignerModel *TAlbumDesignStep::PageThumbDesigner(int k) const
{
    return k >= 1 && k <= 12 ? m_pageThumbDesigners[static_cast<std::size_t>(k - 1)].get() : nullptr;
}

// The designer is chosen by the page the stacked widget shows; any other page gives null, and the
// command handlers then do nothing.
TVLDesigner *TAlbumDesignStep::ActiveDesigner() const
{
    if (pgDesigner->currentWidget() == tbPageDesigner)
        return vlPgDesigner;
    if (pgDesigner->currentWidget() == tbCoverDesigner)
        return vlCvDesigner;
    return nullptr;
}

// Must run before SetPerLabelLayout and BindCells, because both use all twelve models.
void TAlbumDesignStep::MakeThumbDesigners()
{
    m_thumbSheet = std::make_unique<TVLPvSheet>();
    m_thumbSheet->setObjectName(QStringLiteral("ThumbSheet"));
    for (auto &designer : m_pageThumbDesigners) {
        designer = std::make_unique<TVLDesignerModel>(nullptr, DesignerRevision::Album);
        designer->LabelImages = true;
    }
}

// Cell k shows thumbnail designer k.
void TAlbumDesignStep::BindCells()
{
    for (int k = 1; k <= 12; ++k)
        VLPvLbl[static_cast<std::size_t>(k - 1)]->SetDesigner(PageThumbDesigner(k));
}

void TAlbumDesignStep::ReleaseCells()
{
    // Null cells are skipped; the cast selects the model overload of SetDesigner.
    for (TVLPvLabel *cell : VLPvLbl)
        if (cell)
            cell->SetDesigner(static_cast<TVLDesignerModel *>(nullptr));
}

void TAlbumDesignStep::FreeThumbDesigners()
{
    // The cells let go of the models first, so none keeps a pointer to a deleted model.
    ReleaseCells();
    for (auto &designer : m_pageThumbDesigners)
        designer.reset();
    m_thumbSheet.reset();
}

void TAlbumDesignStep::RefreshNavigators()
{
    vlPgPvLbl->RefreshFromDesigner();
    vlCvPvLbl->RefreshFromDesigner();
    for (TVLPvLabel *cell : VLPvLbl)
        cell->RefreshFromDesigner();
}

// Page, cover and all twelve thumbnail designers get the same layout mode and forced layout mode,
// 5.
void TAlbumDesignStep::SetPerLabelLayout()
{
    for (TVLDesigner *d : {vlPgDesigner, vlCvDesigner}) {
        d->Model().LayoutMode = 5;
        d->Model().ForcedLayoutMode = 5;
    }
    for (auto &designer : m_pageThumbDesigners) {
        designer->LayoutMode = 5;
        designer->ForcedLayoutMode = 5;
    }
}

void TAlbumDesignStep::SetUpDesigners(const std::shared_ptr<QByteArray> &clipboard)
{
    for (TVLDesigner *d : {vlPgDesigner, vlCvDesigner}) {
        d->Model().LabelImages = true;
        // Both designers share one clipboard buffer, so a copy in the page designer can be pasted
        // in the cover designer.
        d->Model().SetClipboardStream(clipboard);
    }
    SetPerLabelLayout();
    vlPgPvLbl->SetDesigner(vlPgDesigner);
    vlCvPvLbl->SetDesigner(vlCvDesigner);
    BindCells();
    bindDesignerEvents();
}

void TAlbumDesignStep::bindDesignerEvents()
{
    const auto bind = [this](TVLDesigner *designer, auto signal, auto handler) {
        connect(&designer->Model(), signal, this, handler);
    };
    bind(vlPgDesigner, &TVLDesignerModel::ChangeModified, &TAlbumDesignStep::vlPgDesignerChangeModified);
    bind(vlCvDesigner, &TVLDesignerModel::ChangeModified, &TAlbumDesignStep::vlCvDesignerChangeModified);
    bind(vlPgDesigner, &TVLDesignerModel::AfterUndoInfoChange,
         &TAlbumDesignStep::vlPgDesignerAfterUndoInfoChange);
    bind(vlCvDesigner, &TVLDesignerModel::AfterUndoInfoChange,
         &TAlbumDesignStep::vlCvDesignerAfterUndoInfoChange);
    // The commands act on the designer shown: the other's selection does
    // not change them.
    for (TVLDesigner *d : {vlPgDesigner, vlCvDesigner})
        connect(&d->Model(), &TVLDesignerModel::AfterSelectedChange, this,
                [this, d](const QList<DesignItem> &objects, int count) {
                    // Both designers report to the same handler, but only the designer on show is
                    // passed on.
                    if (ActiveDesigner() == d)
                        vlPgDesignerAfterSelectedChange(objects, count);
                });
    // Switching between the page and cover tabs changes which designer ActiveDesigner returns.
    connect(pgDesigner, &QStackedWidget::currentChanged, this, &TAlbumDesignStep::ShownDesignerChanged);
    // The designer reports a key before it acts on it.
    bind(vlPgDesigner, &TVLDesignerModel::keyInput, &TAlbumDesignStep::vlPgDesignerKeyDown);
}
