// Step 3's editing commands: what ties them to the window's actions and
// designers, the action states and the zoom.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

namespace {

// Zoom steps of 30 from 100, held at the ends.
constexpr int kZoomStep = 30;
// The zoom commands clamp to these ends. From 100, zooming out goes to 70 and then to 40, where
// the out command is disabled. Zooming in goes 130, 160 … 370, then jumps to 400 and disables
// itself.
constexpr int kZoomMin = kDesignZoomMin;
constexpr int kZoomMax = kDesignZoomMax;

// The actions whose command takes nothing.
struct PlainBinding
{
    const char *action;
    void (TAlbumDesignCommands::*handler)();
};
const PlainBinding kPlainBindings[] = {
    {"ViewZoutCmd", &TAlbumDesignCommands::ViewZoutCmdExecute},
    {"ViewZinCmd", &TAlbumDesignCommands::ViewZinCmdExecute},
    {"ViewZrealCmd", &TAlbumDesignCommands::ViewZrealCmdExecute},
    {"ImageEditCmd", &TAlbumDesignCommands::ImageEditCmdExecute},
    {"ImageSaveFileCmd", &TAlbumDesignCommands::ImageSaveFileCmdExecute},
    {"BringToFrontCmd", &TAlbumDesignCommands::BringToFrontCmdExecute},
    {"SendToBackCmd", &TAlbumDesignCommands::SendToBackCmdExecute},
    {"ObjBindCmd", &TAlbumDesignCommands::ObjBindCmdExecute},
    {"ObjReleaseCmd", &TAlbumDesignCommands::ObjReleaseCmdExecute},
    {"ObjLockCmd", &TAlbumDesignCommands::ObjLockCmdExecute},
    {"FileFileToClip", &TAlbumDesignCommands::FileFileToClipExecute},
    {"FileClipToFile", &TAlbumDesignCommands::FileClipToFileExecute},
    {"EditPropertyCmd", &TAlbumDesignCommands::EditPropertyCmdExecute},
};

// The actions whose command takes the action's Tag.  The anticlockwise turn
// runs the clockwise handler with its own Tag; both flips run one handler.
struct TagBinding
{
    const char *action;
    void (TAlbumDesignCommands::*handler)(int);
};
// BindActions reads the action's "Tag" property each time the action fires, so rows that share a
// handler are told apart only by that Tag. The three drawing tools all run DrawToolSelected, and
// the eight alignment rows all run AlignObjHorzLeftExecute.
const TagBinding kTagBindings[] = {
    {"VLWordartCmd", &TAlbumDesignCommands::DrawToolSelected},
    {"VLImageCmd", &TAlbumDesignCommands::DrawToolSelected},
    {"VLClipartCmd", &TAlbumDesignCommands::DrawToolSelected},
    {"ImageHFlipCmd", &TAlbumDesignCommands::ImageVFlipCmdExecute},
    {"ImageVFlipCmd", &TAlbumDesignCommands::ImageVFlipCmdExecute},
    {"Image90CWCmd", &TAlbumDesignCommands::Image90CWCmdExecute},
    {"Image90CRWCmd", &TAlbumDesignCommands::Image90CWCmdExecute},
    {"FontNameCmd", &TAlbumDesignCommands::FontNameCmdExecute},
    {"AlignObjHorzLeft", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjHorzCenter", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjHorzRight", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjHorzEqual", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjVertTop", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjVertCenter", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjVertBottom", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
    {"AlignObjVertEqual", &TAlbumDesignCommands::AlignObjHorzLeftExecute},
};

} // namespace

// Only a reference to the host is kept, so the host must outlive this object. Nothing is connected
// until BindActions and BindDesigners are called.
TAlbumDesignCommands::TAlbumDesignCommands(DesignCommandsHost &host) : m_host(host)
{
    setObjectName(QStringLiteral("DesignCommands"));
}

TAlbumDesignCommands::~TAlbumDesignCommands() = default;

QWidget *TAlbumDesignCommands::window() const
{
    return &m_host.CommandWindow();
}

TVLDesigner *TAlbumDesignCommands::ActiveDesigner() const
{
    return m_host.ShownDesigner();
}

QAction *TAlbumDesignCommands::Action(const QString &name) const
{
    return m_host.CommandAction(name);
}

void TAlbumDesignCommands::setActionEnabled(const char *name, bool on)
{
    if (QAction *a = Action(QLatin1String(name)); a && a->isEnabled() != on)
        a->setEnabled(on);
}

// The check compares addresses. Only a change in the page designer refreshes the page cells; the
// cover designer or null does nothing.
void TAlbumDesignCommands::refreshCellsOf(const TVLDesigner *designer)
{
    if (designer == &m_host.PageDesigner())
        m_host.PagesChanged();
}

// Each call adds fresh connections, so calling it twice runs every command twice per trigger.
void TAlbumDesignCommands::BindActions()
{
    for (const PlainBinding &row : kPlainBindings)
        connect(Action(QLatin1String(row.action)), &QAction::triggered, this, row.handler);
    for (const TagBinding &row : kTagBindings) {
        QAction *a = Action(QLatin1String(row.action));
        connect(a, &QAction::triggered, this,
                [this, a, handler = row.handler] { (this->*handler)(a->property("Tag").toInt()); });
    }
    QAction *ruler = Action(QStringLiteral("ViewRulerCmd"));
    // The ruler command receives its own action so it can toggle that item's check mark.
    connect(ruler, &QAction::triggered, this, [this, ruler] { ViewRulerCmdExecute(ruler); });
}

// Both designers' models must already exist. Page and cover signals go to separate slots, so each
// slot knows which designer sent it.
void TAlbumDesignCommands::BindDesigners()
{
    TVLDesignerModel &page = m_host.PageDesigner().Model();
    TVLDesignerModel &cover = m_host.CoverDesigner().Model();
    connect(&page, &TVLDesignerModel::ChangeClipboard, this,
            &TAlbumDesignCommands::vlPgDesignerChangeClipboard);
    connect(&cover, &TVLDesignerModel::ChangeClipboard, this,
            &TAlbumDesignCommands::vlCvDesignerChangeClipboard);
    connect(&page, &TVLDesignerModel::AfterDrawObjectTypeChange, this,
            &TAlbumDesignCommands::vlPgDesignerAfterDrawObjectTypeChange);
    connect(&cover, &TVLDesignerModel::AfterDrawObjectTypeChange, this,
            &TAlbumDesignCommands::vlCvDesignerAfterDrawObjectTypeChange);
    connect(&page, &TVLDesignerModel::DropFiles, this, &TAlbumDesignCommands::vlPgDesignerDropFiles);
    connect(&cover, &TVLDesignerModel::DropFiles, this, &TAlbumDesignCommands::vlCvDesignerDropFiles);
    bindFontTools();
}

void TAlbumDesignCommands::EnableEditActions(bool on)
{
    // The tool buttons carry their actions.
    for (const char *name :
         {"EditCancelCmd", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditDeleteCmd", "EditPropertyCmd"})
        setActionEnabled(name, on);
}

void TAlbumDesignCommands::EnableImageActions(bool on)
{
    for (const char *name :
         {"ImageEditCmd", "Image90CWCmd", "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd"})
        setActionEnabled(name, on);
}

// The style buttons are found by name on the host window and skipped when absent. Each widget's
// state is written only when it differs.
void TAlbumDesignCommands::EnableFontActions(bool on)
{
    setActionEnabled("FontNameCmd", on);
    QComboBox *fontName = &m_host.FontNameBox();
    for (QWidget *w : std::initializer_list<QWidget *>{
             fontName, &m_host.FontSizeBox(), findChild<QWidget *>("tbBold"),
             findChild<QWidget *>("tbItalic"), findChild<QWidget *>("tbUnderLine")})
        if (w && w->isEnabled() != on)
            w->setEnabled(on);
    QPalette p = fontName->palette();
    // Off, the font name box's text is greyed to (192,192,192); on, it takes the window's
    // WindowText colour again.
    p.setColor(QPalette::Text, on ? window()->palette().color(QPalette::WindowText) : QColor(192, 192, 192));
    fontName->setPalette(p);
    // Off, the size box shows no text's size: a size typed and left there
    // does not outlive the selection, nor the album.
    QComboBox &size = m_host.FontSizeBox();
    if (!on && !size.currentText().isEmpty()) {
        size.setCurrentIndex(-1);
        size.setCurrentText(QString());
    }
}

// The result is empty when no designer is shown, when the selection is not exactly one item, or
// when that one item is not an object. For example, two selected objects give an empty name.
QString TAlbumDesignCommands::GetSelectedKindName() const
{
    const TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return {};
    const QList<DesignItem> &selection = designer->Model().Selection();
    if (selection.size() != 1 || !selection.first().IsObject())
        return {};
    return selection.first().Object()->KindName();
}

// Zoom-in is enabled first, because any step out leaves room to zoom in again. The host lays out
// the sheets again after every step, including a clamped one.
void TAlbumDesignCommands::ViewZoutCmdExecute()
{
    if (!m_host.DesignStepShown())
        return;
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    setActionEnabled("ViewZinCmd", true);
    TVLDesignerModel &model = designer->Model();
    // Any zoom at or below 70 snaps to the minimum rather than going under it. For example, 70
    // becomes 40, not 40 by subtraction from a lower value.
    if (model.Zoom() <= kZoomMin + kZoomStep) {
        model.SetZoom(kZoomMin);
        setActionEnabled("ViewZoutCmd", false);
    } else {
        model.SetZoom(model.Zoom() - kZoomStep);
    }
    m_host.DesignerZoomed();
}

// This mirrors zooming out. Any zoom at or above 370 snaps to 400 and disables zoom-in; for
// example, 380 also becomes 400.
void TAlbumDesignCommands::ViewZinCmdExecute()
{
    if (!m_host.DesignStepShown())
        return;
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    setActionEnabled("ViewZoutCmd", true);
    TVLDesignerModel &model = designer->Model();
    if (model.Zoom() >= kZoomMax - kZoomStep) {
        model.SetZoom(kZoomMax);
        setActionEnabled("ViewZinCmd", false);
    } else {
        model.SetZoom(model.Zoom() + kZoomStep);
    }
    m_host.DesignerZoomed();
}

// Both zoom commands are enabled because 100 lies strictly between the ends, 40 and 400. With no
// shown designer the zoom is left untouched, but the host is still told.
void TAlbumDesignCommands::ViewZrealCmdExecute()
{
    if (!m_host.DesignStepShown())
        return;
    setActionEnabled("ViewZinCmd", true);
    setActionEnabled("ViewZoutCmd", true);
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().SetZoom(100);
    m_host.DesignerZoomed();
}

void TAlbumDesignCommands::vlPgDesignerChangeClipboard()
{
    // tbPaste carries the action.
    setActionEnabled("EditPasteCmd", true);
}

// The cover's copy or cut enables the same paste action that the page's does.
void TAlbumDesignCommands::vlCvDesignerChangeClipboard()
{
    setActionEnabled("EditPasteCmd", true);
}
