// The commands' states after every change of the designer's selection, and
// the object pop-up's items: each command is on exactly where it acts, in
// the menus, tool bars and pop-ups alike.
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabel.h"
#include "photosheet/editpanel/editpanel.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

// True only for a TVLImage whose picture is a GIF. Any other object gives false, and so does null,
// since dynamic_cast of a null pointer yields null.
bool isGif(const TVLGraphic *g)
{
    const auto *image = dynamic_cast<const TVLImage *>(g);
    return image && image->GetPicture().kind() == PictureKind::Gif;
}

// A null action is ignored. setEnabled is called only when the state really differs, so repeated
// refreshes on every selection change leave settled commands alone.
void enableAction(QAction *a, bool on)
{
    if (a && a->isEnabled() != on)
        a->setEnabled(on);
}

// Same pattern as enableAction for the check mark: null is ignored and an unchanged state is not
// set again.
void setChecked(QAction *a, bool on)
{
    if (a && a->isChecked() != on)
        a->setChecked(on);
}

// Tool-button counterpart of setChecked. tool() can return null, so null is skipped here.
void setPressed(QToolButton *b, bool on)
{
    if (b && b->isChecked() != on)
        b->setChecked(on);
}

// Looks an item up by object name among the menu's QAction children. The result is null both for a
// null menu and for a name that no child has.
QAction *menuItem(QMenu *menu, const char *name)
{
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// Widget counterpart of enableAction. It is used for combo boxes, radio buttons and tool buttons
// that carry no action.
void setControlEnabled(QWidget *control, bool on)
{
    if (control && control->isEnabled() != on)
        control->setEnabled(on);
}

// The alignment buttons and the commands that carry them.
const char *const kAlignButtons[] = {"tbObjHorzLeft", "tbObjHorzCenter", "tbObjHorzRight",  "tbObjHorzEqual",
                                     "tBObjVertTop",  "tBObjVertCenter", "tBObjVertBottom", "tBObjVertEqual"};
// Index-matched with kAlignButtons: entry i of each array is switched together by
// EnableAlignButtons. Entries 3 and 7 (the Equal ones) follow a stricter count than the rest.
const char *const kAlignActions[] = {"AlignObjHorzLeft",   "AlignObjHorzCenter", "AlignObjHorzRight",
                                     "AlignObjHorzEqual",  "AlignObjVertTop",    "AlignObjVertCenter",
                                     "AlignObjVertBottom", "AlignObjVertEqual"};

// The picture commands that act on the first selected object's picture
// without the photo editor, and the image actions no control carries.
const std::initializer_list<const char *> kPictureFileCommands = {"ImageSaveFileCmd", "ImageRotateCmd",
                                                                  "ImageShearCmd",    "ImageSizeCmd",
                                                                  "ImageLightCmd",    "ImageInsertFrameCmd"};
// The text-alignment commands the font tools switch, vertical ones last.
const char *const kTextAlignCommands[] = {"FontHArLeftCmd", "FontHArCenterCmd", "FontHArRightCmd",
                                          "FontVArTopCmd",  "FontVArCenterCmd", "FontVArBottomCmd"};

} // namespace

// Every command is resolved by object name through the host on each call; the panel keeps no
// pointers to commands.
QAction *TEditPanel::action(const char *name) const
{
    return m_host.Action(QLatin1String(name));
}

// Searches the whole photo page for a button of that name. It returns null while npgEditPhoto is
// not built or when no button matches, and every caller here tolerates null.
QToolButton *TEditPanel::tool(const char *name) const
{
    return npgEditPhoto ? npgEditPhoto->findChild<QToolButton *>(QLatin1String(name)) : nullptr;
}

// The edit, quarter-turn and flip commands are switched as one group. enableObjectCommands keeps
// them off for a GIF image that isn't clip art, while leaving the file commands on.
void TEditPanel::EnableImageActions(bool on)
{
    for (const char *name :
         {"ImageEditCmd", "Image90CWCmd", "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd"})
        enableAction(action(name), on);
}

void TEditPanel::EnableFontActions(bool on)
{
    for (const char *name : {"FontNameCmd", "FontColorCmd", "FontLineGapReduceCmd", "FontLineGapIncreseCmd"})
        enableAction(action(name), on);
    // A text-alignment button that goes off is released too.
    for (const char *name : kTextAlignCommands) {
        QAction *a = action(name);
        // Because of this early continue, the uncheck below happens only on the transition from on
        // to off. An alignment command that is already off keeps whatever check it had.
        if (!a || a->isEnabled() == on)
            continue;
        a->setEnabled(on);
        if (!on)
            a->setChecked(false);
    }
    // The combo boxes and the style buttons follow the same switch. Buttons that tool() cannot
    // find come back null and are skipped.
    for (QWidget *control : std::initializer_list<QWidget *>{CBFontName, CBFontSize, tool("tbBold"),
                                                             tool("tbItalic"), tool("tbUnderLine")})
        setControlEnabled(control, on);
    if (CBFontName) {
        QPalette palette = CBFontName->palette();
        // When off, the font name's text is drawn in grey (192,192,192). When on, it is restored
        // to the application palette's text colour rather than to any colour set on the box
        // before.
        palette.setColor(QPalette::Text,
                         on ? QGuiApplication::palette().color(QPalette::Text) : QColor(192, 192, 192));
        CBFontName->setPalette(palette);
    }
    // Off, the tools show no text's attributes.
    if (!on && CBFontSize && !CBFontSize->currentText().isEmpty()) {
        // m_showingFont is raised only while the box is cleared programmatically, the same bracket
        // showLabelFont puts around filling the boxes.
        m_showingFont = true;
        // Both the index and the edit text are cleared, so neither a list entry nor typed digits
        // stay shown. For example, a size box showing "24" ends up blank.
        CBFontSize->setCurrentIndex(-1);
        CBFontSize->setCurrentText(QString());
        m_showingFont = false;
    }
    // The style buttons are released directly rather than through setPressed; tool() may still
    // return null, which the if guards.
    if (!on)
        for (const char *name : {"tbBold", "tbItalic", "tbUnderLine"})
            if (QToolButton *b = tool(name))
                b->setChecked(false);
}

void TEditPanel::EnableAlignButtons(int count)
{
    for (int i = 0; i < 8; ++i) {
        // Entries 3 and 7 need three objects and the others two. With count 2, six commands turn
        // on and the two Equal ones stay off. With 3 or more all eight are on; with 0 or 1 all are
        // off.
        const bool on = (i == 3 || i == 7) ? count >= 3 : count >= 2;
        setControlEnabled(tool(kAlignButtons[i]), on);
        enableAction(action(kAlignActions[i]), on);
    }
}

QString TEditPanel::SelectedObjectKindName() const
{
    const QList<DesignItem> &selection = m_host.Designer().Model().Selection();
    // Returns empty unless exactly one item is selected and it is an object rather than a group.
    if (selection.size() != 1 || !selection.first().IsObject())
        return {};
    const TVLGraphic *object = selection.first().Object();
    // A line with heads and a rectangle with any rounding (for example RoundWidth 3 with
    // RoundHeight 0) get their own names, each ending in a space. Every other object gives its own
    // KindName.
    if (const auto *line = dynamic_cast<const TVLLine *>(object); line && line->HasHeads())
        return QStringLiteral("화살표 ");
    if (const auto *rect = dynamic_cast<const TVLRect *>(object);
        rect && (rect->RoundWidth() > 0 || rect->RoundHeight() > 0))
        return QStringLiteral("둥근사각형 ");
    return object->KindName();
}

void TEditPanel::enableActions(std::initializer_list<const char *> names, bool on)
{
    for (const char *name : names)
        enableAction(action(name), on);
}

// Buttons that can't be found are skipped, and so are buttons whose state already matches.
void TEditPanel::enableToolButtons(std::initializer_list<const char *> names, bool on)
{
    // Buttons that carry an action follow the action instead.
    for (const char *name : names)
        if (QToolButton *b = tool(name); b && !b->defaultAction() && b->isEnabled() != on)
            b->setEnabled(on);
}

void TEditPanel::ShowSelection(const QList<DesignItem> &objects, int count)
{
    // An empty list leaves first null, so the empty path is taken even when count is positive.
    TVLGraphic *first = objects.isEmpty() ? nullptr : objects.first().Object();
    // Read before anything changes: the font tools are only switched when
    // their state is to change.
    const bool fontToolsOn = action("FontCmd")->isEnabled();
    // A selection whose first item yields no object also goes to showEmptySelection, which is
    // where group-only commands such as release are decided.
    if (count >= 1 && first)
        showObjectSelection(objects, count, first, fontToolsOn);
    else
        showEmptySelection(objects, count, fontToolsOn);
    // Runs after either path, so the colour panel is judged on the radio buttons' final state.
    UpdateColourPanel();
}

void TEditPanel::showObjectSelection(const QList<DesignItem> &objects, int count, TVLGraphic *first,
                                     bool fontToolsOn)
{
    const TObjectType kind = first->ObjectType();
    // Runs before showLabelFont. That one turns the insert-symbol command back on, so for labels
    // and word art its later enable wins over the disable here.
    enableObjectCommands(count, first);
    enableColourTargets(kind);
    auto *label = dynamic_cast<TVLCustomLabel *>(first);
    // Both the cast and the kind must agree before the font is shown. Any other first object
    // switches the font tools off, and only if they were on.
    if (label && (kind == TObjectType::otLabel || kind == TObjectType::otWordArt))
        showLabelFont(label, kind, fontToolsOn);
    else if (fontToolsOn)
        // The font tools change labels and word art only.
        switchFontToolsOff();
    enableActions({"ObjBindCmd"}, count >= 2);
    // Release is never offered for an object selection; only showEmptySelection enables it, for a
    // single selected group.
    enableActions({"ObjReleaseCmd"}, false);
    // The outline is a label's.
    setControlEnabled(tool("tbOutLine"), kind == TObjectType::otLabel);
}

void TEditPanel::enableObjectCommands(int count, TVLGraphic *first)
{
    const TObjectType kind = first->ObjectType();
    enableActions({"EditInsertSymbolCmd"}, false);
    enableActions({"EditCutCmd", "EditCopyCmd", "EditDeleteCmd", "BringToFrontCmd", "SendToBackCmd",
                   "EditPropertyCmd", "ObjLockCmd"},
                  true);
    enableToolButtons({"tbObjAdjustCenter", "tbObjSameLabel"}, true);
    // The lock check mark mirrors the first object only, whatever the other selected objects hold.
    setChecked(action("ObjLockCmd"), first->Locked());
    // The picture commands act on the first object's picture, and only
    // when it has one.
    const auto *image = dynamic_cast<const TVLImage *>(first);
    const bool picture = image && !image->GetPicture().isEmpty();
    enableActions(kPictureFileCommands, picture);
    // For example, a GIF image has a picture, so the file commands are on, but it is neither clip
    // art nor non-GIF, so edit, turn and flip stay off.
    EnableImageActions(picture && (kind == TObjectType::otClipArt || !isGif(first)));
    EnableAlignButtons(count);
}

void TEditPanel::enableColourTargets(TObjectType kind)
{
    // Every target goes off first, then the first object's kind re-enables its own set. Kinds
    // other than label, line, rectangle and ellipse keep all four off. The font target is only
    // re-enabled later by showLabelFont.
    for (QWidget *w : std::initializer_list<QWidget *>{radFont, radFill, radLine, radTran})
        setControlEnabled(w, false);
    if (kind == TObjectType::otLabel) {
        setControlEnabled(radFill, true);
        setControlEnabled(radTran, true);
    } else if (kind == TObjectType::otLine) {
        setControlEnabled(radLine, true);
    } else if (kind == TObjectType::otRect || kind == TObjectType::otEllipse) {
        setControlEnabled(radFill, true);
        setControlEnabled(radTran, true);
        setControlEnabled(radLine, true);
    }
}

void TEditPanel::showLabelFont(TVLCustomLabel *label, TObjectType kind, bool fontToolsOn)
{
    m_showingFont = true;
    // The boxes are written only when they differ from the label, inside the same m_showingFont
    // bracket that EnableFontActions uses when clearing them.
    if (CBFontName->currentFont().family() != label->GetFontName())
        CBFontName->setCurrentFont(QFont(label->GetFontName()));
    if (CBFontSize->currentText() != QString::number(label->GetFontSize()))
        CBFontSize->setCurrentText(QString::number(label->GetFontSize()));
    m_showingFont = false;
    // Bold, italic and underline are read as bits of the first label's font style.
    setPressed(tool("tbBold"), label->GetFontStyle() & FontBold);
    setPressed(tool("tbItalic"), label->GetFontStyle() & FontItalic);
    setPressed(tool("tbUnderLine"), label->GetFontStyle() & FontUnderline);
    // The outline button shows the first object's outline, which it sets.
    setPressed(tool("tbOutLine"), label->GetVLFontStyle() == TVLFontStyle::vlfsOutLine);
    // Only when the tools were off before this selection does the whole group get switched on.
    // Word art then has AutoSize turned straight back off.
    if (!fontToolsOn) {
        EnableFontActions(true);
        enableActions({"FontCmd", "FontAttribCmd", "AutoSizeCmd"}, true);
        if (kind == TObjectType::otWordArt)
            enableActions({"AutoSizeCmd"}, false);
        setControlEnabled(CBFontName, true);
        setControlEnabled(CBFontSize, true);
    }
    // Labels get both alignment triples checked from their own values. Word art gets its vertical
    // commands unchecked before they are disabled, so none is left off but pressed.
    if (kind == TObjectType::otLabel) {
        EnableFontActions(true);
        showLabelAlignment(*label);
    } else {
        // Word art has no vertical layout.
        for (const char *name : {kTextAlignCommands[3], kTextAlignCommands[4], kTextAlignCommands[5]}) {
            setChecked(action(name), false);
            enableAction(action(name), false);
        }
    }
    // The font colour target and symbol insertion are opened for text only, overriding the off
    // state set earlier for every object.
    setControlEnabled(radFont, true);
    enableActions({"EditInsertSymbolCmd"}, true);
}

void TEditPanel::showLabelAlignment(const TVLCustomLabel &label)
{
    // Each command is checked exactly when it matches the label's alignment or layout, so at most
    // one per triple is checked.
    const auto check = [this](const char *name, bool on) { setChecked(action(name), on); };
    const TAlignment a = label.Alignment();
    const TTextLayout l = label.Layout();
    check("FontHArLeftCmd", a == TAlignment::taLeftJustify);
    check("FontHArRightCmd", a == TAlignment::taRightJustify);
    check("FontHArCenterCmd", a == TAlignment::taCenter);
    check("FontVArTopCmd", l == TTextLayout::tlTop);
    check("FontVArCenterCmd", l == TTextLayout::tlCenter);
    check("FontVArBottomCmd", l == TTextLayout::tlBottom);
    // The second set of names tracks the same two values. These commands are enabled first, then
    // given the same checks as the FontHAr and FontVAr ones.
    enableActions({"AlignmentLeftCmd", "AlignmentCenterCmd", "AlignmentRightCmd", "AlignTopCmd",
                   "AlignCenterCmd", "AlignBottomCmd", "FontLineGapIncreseCmd", "FontLineGapReduceCmd"},
                  true);
    check("AlignmentLeftCmd", a == TAlignment::taLeftJustify);
    check("AlignmentCenterCmd", a == TAlignment::taCenter);
    check("AlignmentRightCmd", a == TAlignment::taRightJustify);
    check("AlignTopCmd", l == TTextLayout::tlTop);
    check("AlignCenterCmd", l == TTextLayout::tlCenter);
    check("AlignBottomCmd", l == TTextLayout::tlBottom);
    check("AutoSizeCmd", label.AutoSize());
}

void TEditPanel::switchFontToolsOff()
{
    EnableFontActions(false);
    // Turns off everything showLabelFont and showLabelAlignment turn on, so the two stay mirror
    // images.
    enableActions({"FontCmd", "FontAttribCmd", "AlignmentLeftCmd", "AlignmentCenterCmd", "AlignmentRightCmd",
                   "AlignTopCmd", "AlignCenterCmd", "AlignBottomCmd", "FontLineGapIncreseCmd",
                   "FontLineGapReduceCmd", "AutoSizeCmd"},
                  false);
    setControlEnabled(CBFontName, false);
    setControlEnabled(CBFontSize, false);
}

void TEditPanel::showEmptySelection(const QList<DesignItem> &objects, int count, bool fontToolsOn)
{
    enableActions({"EditInsertSymbolCmd"}, false);
    if (fontToolsOn)
        switchFontToolsOff();
    // The outline button has nothing to outline either.
    setControlEnabled(tool("tbOutLine"), false);
    for (QWidget *w : std::initializer_list<QWidget *>{radFont, radFill, radLine, radTran})
        setControlEnabled(w, false);
    enableActions({"BringToFrontCmd", "SendToBackCmd", "EditPropertyCmd", "ObjLockCmd"}, false);
    enableToolButtons({"tbObjAdjustCenter", "tbObjSameLabel"}, false);
    EnableAlignButtons(0);
    enableActions({"ObjBindCmd"}, count >= 2);
    // Release needs exactly one item, and it must be a group. For example, count 1 with a group
    // first gives release on and bind off, while cut, copy and delete stay on below.
    enableActions({"ObjReleaseCmd"}, count == 1 && !objects.isEmpty() && objects.first().IsGroup());
    // Cut, copy and delete take a group too; with nothing selected, and
    // with no picture first, there is nothing for them or the picture
    // commands to act on.
    enableActions({"EditCutCmd", "EditCopyCmd", "EditDeleteCmd"}, count > 0);
    enableActions(kPictureFileCommands, false);
    EnableImageActions(false);
}

void TEditPanel::PMObjectPopup()
{
    const QList<DesignItem> &selection = m_host.Designer().Model().Selection();
    QAction *property = menuItem(pmObject, "pmProperty");
    QAction *editText = menuItem(pmObject, "U1");
    QAction *imageEdit = menuItem(pmObject, "mnImageEdit");
    QAction *sameLabel = menuItem(pmObject, "mnSameLabel");
    QAction *adjustCenter = menuItem(pmObject, "mnAdjustCenter");
    // The plain caption is restored on every pop-up, so a kind prefix from an earlier single
    // selection doesn't linger.
    property->setText(QStringLiteral("등록정보(&G)..."));
    if (selection.size() == 1 && selection.first().IsObject()) {
        const TVLGraphic *object = selection.first().Object();
        const TObjectType kind = object->ObjectType();
        property->setText(SelectedObjectKindName() + QStringLiteral(" ") + QStringLiteral("등록정보(&G)..."));
        editText->setVisible(kind == TObjectType::otLabel);
        const bool picture = kind == TObjectType::otImage || kind == TObjectType::otClipArt;
        imageEdit->setVisible(picture);
        // The item shows for images and clip art but mirrors ImageEditCmd's enabled state. A GIF
        // image therefore shows a disabled item, and its tooltip is replaced below.
        imageEdit->setEnabled(action("ImageEditCmd")->isEnabled());
        // The default tooltip is set first, so a GIF's explanation never stays on a later non-GIF
        // image.
        imageEdit->setToolTip(QStringLiteral("이미지 편집"));
        sameLabel->setVisible(true);
        if (picture && kind == TObjectType::otImage && isGif(object))
            imageEdit->setToolTip(QStringLiteral("GIF이미지 편집은 라이센스 문제 때문에 지원하지 않습니다."));
    } else {
        editText->setVisible(false);
        imageEdit->setVisible(false);
    }
    // Same-label and adjust-centre show whenever anything, group included, is selected.
    sameLabel->setVisible(!selection.isEmpty());
    adjustCenter->setVisible(!selection.isEmpty());
    // This item is enabled only with two or more selected items.
    menuItem(pmObject, "MenuItem21")->setEnabled(selection.size() >= 2);
}
