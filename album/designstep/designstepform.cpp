// The design step's page: the font row with the design tools, the page and
// cover designers on tabs, the frame picker to their right, and the cover
// navigator under the sliding page cells.
#include "album/albumfile/pagewords.h"
#include "album/designstep/designstep.h"
#include "album/smallwindows/formwidgets.h"
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/ruler.h"
#include "platform/ui/named.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The style buttons: each shows "가" in its own style.
struct StyleButton
{
    // The button's objectName; ShowFontState finds the style buttons by these same names, so a
    // rename here must be made there too.
    const char *name;
    bool bold, italic, underline;
};
// Each row sets only its own flag on the button's font, so every button draws its letter in the
// one style it toggles.
const StyleButton kStyleButtons[] = {
    {"tbBold", true, false, false},
    {"tbItalic", false, true, false},
    {"tbUnderLine", false, false, true},
};

// Offered in the editable size box. ShowFontState writes the font's size as text, so a size
// missing from this list still shows as typed text.
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The design tool bar's buttons and the commands they carry; an empty
// name is a separator.
struct DesignTool
{
    const char *name;
    // The window's command looked up by name through the host; the button takes it as its default
    // action.
    const char *action;
};
// Table order is toolbar order: the inserting commands, a separator, then the photo commands.
const DesignTool kDesignTools[] = {
    {"tbWordArt", "VLWordartCmd"},
    {"tbImage", "VLImageCmd"},
    {"tbClipart", "VLClipartCmd"},
    {"tbPictureFrame", "VLFrameCmd"},
    {"", ""},
    {"btnImageEdit", "ImageEditCmd"},
    {"tb90CW", "Image90CWCmd"},
    {"tb90CRW", "Image90CRWCmd"},
    {"tbVFlip", "ImageVFlipCmd"},
    {"tbHFlip", "ImageHFlipCmd"},
};

// A centred label for the slide handle's arrows; ShowAtStart gives both of them their picture.
QLabel *pictureLabel(QWidget *parent, const char *name)
{
    auto *l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

QWidget *TAlbumDesignStep::BuildPage()
{
    // m_page is kept because later handlers test its visibility and search it for the style
    // buttons, so this must run before any designer event reaches the step.
    auto *page = m_page = named(new QWidget, "tbStep3");
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(buildFontRow(page));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    // The designers take all spare width; the picker and the cover column keep fixed widths.
    body->addWidget(buildDesigners(page), 1);
    // The frame picker opens to the designers' right.
    pnAlbumFrame = named(new QWidget(page), "pnAlbumFrame");
    // Zero width keeps the picker closed until the frame command widens it; the picker must be
    // built after this widget exists because it lives inside it.
    pnAlbumFrame->setFixedWidth(0);
    buildFramePicker();
    body->addWidget(pnAlbumFrame);
    // Added after the picker, so an opened picker sits between the designers and the cover column.
    body->addWidget(buildCoverColumn(page));
    lay->addLayout(body, 1);
    return page;
}

QHBoxLayout *TAlbumDesignStep::buildFontRow(QWidget *page)
{
    auto *fontRow = new QHBoxLayout;
    fontRow->setContentsMargins(4, 2, 4, 2);
    CBFontName = named(new QFontComboBox(page), "CBFontName");
    CBFontSize = named(new QComboBox(page), "CBFontSize");
    CBFontSize->setEditable(true);
    for (int size : kFontSizes)
        CBFontSize->addItem(QString::number(size));
    fontRow->addWidget(CBFontName);
    fontRow->addWidget(CBFontSize);
    for (const StyleButton &row : kStyleButtons) {
        auto *b = named(new QToolButton(page), row.name);
        b->setText(QStringLiteral("가"));
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(row.bold);
        f.setItalic(row.italic);
        f.setUnderline(row.underline);
        b->setFont(f);
        fontRow->addWidget(b);
    }
    // The font colour: two rows of small swatches beside the font tools.
    pnColorSelect = named(new ColorSelectPanel(page, 20, 12), "pnColorSelect");
    pnColorSelect->setToolTip(QStringLiteral("글꼴 색상"));
    // showFont sets the panel's colour with its signals blocked, so only a user's pick reaches
    // this handler and edits the selection.
    connect(pnColorSelect, &ColorSelectPanel::ColorChange, this, &TAlbumDesignStep::pnColorSelectColorChange);
    fontRow->addWidget(pnColorSelect);
    fontRow->addStretch();
    fontRow->addWidget(buildDesignBar(page));
    return fontRow;
}

QToolBar *TAlbumDesignStep::buildDesignBar(QWidget *page)
{
    // Inserting and the photo commands belong to the design step.
    auto *design = named(new QToolBar(QStringLiteral("디자인"), page), "tbrDesign");
    for (const DesignTool &tool : kDesignTools) {
        // An empty name, tested by its first character, marks the separator row.
        if (!*tool.name) {
            design->addSeparator();
            continue;
        }
        auto *b = named(new QToolButton(design), tool.name);
        // The button follows the command's enabled state, so setActionEnabled also switches these
        // buttons.
        b->setDefaultAction(m_host.Action(QLatin1String(tool.action)));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        design->addWidget(b);
    }
    return design;
}

QWidget *TAlbumDesignStep::buildDesigners(QWidget *page)
{
    // Pages are added page designer first and cover designer second, so index 0 is the page tab
    // and index 1 the cover tab.
    pgDesigner = named(new QStackedWidget(page), "pgDesigner");
    tbPageDesigner =
        buildDesignerTab("tbPageDesigner", vlPgDesigner, vlPgRulerTop, vlPgRulerLeft, shtPreAb, "shtPreAb");
    // buildDesignerTab leaves the designer unnamed; each caller names its own.
    vlPgDesigner->setObjectName(QStringLiteral("vlPgDesigner"));
    // The page sheet's labels are pages to the user, the cover sheet's the
    // cover: whatever a designer says of them names them so.
    vlPgDesigner->Model().SetLabelWords(AlbumPageWords());
    // This page navigator stays hidden; the twelve cells show the pages instead. It is still
    // updated and has labels selected, because the step tracks the current page through it.
    vlPgPvLbl = named(new TVLPvLabel(tbPageDesigner, DesignerRevision::Album), "vlPgPvLbl");
    vlPgPvLbl->hide();
    tbCoverDesigner =
        buildDesignerTab("tbCoverDesigner", vlCvDesigner, vlCvRulerTop, vlCvRulerLeft, shtPreCv, "shtPreCv");
    vlCvDesigner->setObjectName(QStringLiteral("vlCvDesigner"));
    vlCvDesigner->Model().SetLabelWords(AlbumCoverWords());
    pgDesigner->addWidget(tbPageDesigner);
    pgDesigner->addWidget(tbCoverDesigner);
    return pgDesigner;
}

QWidget *TAlbumDesignStep::buildDesignerTab(const char *name, TVLDesigner *&designer, TVLRuler *&top,
                                            TVLRuler *&left, TVLPvSheet *&sheet, const char *sheetName)
{
    auto *tab = named(new QWidget, name);
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QString base = QString::fromLatin1(name).mid(2); // "PageDesigner", "CoverDesigner"
    // The reference parameters fill the caller's own fields. For example, "tbPageDesigner" yields
    // rulers named "rulPageDesignerTop" and "rulPageDesignerLeft".
    designer = new TVLDesigner(tab, DesignerRevision::Album);
    top = named(new TVLRuler(tab), QStringLiteral("rul%1Top").arg(base));
    left = named(new TVLRuler(tab), QStringLiteral("rul%1Left").arg(base));
    LayOutWithRulers(*grid, *designer, *top, *left);
    // The sheet definition the designer takes; never shown.
    sheet = named(new TVLPvSheet(tab), sheetName);
    sheet->hide();
    return tab;
}

QWidget *TAlbumDesignStep::buildCoverColumn(QWidget *page)
{
    // The page cells slide down over the cover navigator.
    pnDrawBack2 = named(new QWidget(page), "pnDrawBack2");
    // The column has a fixed width; the navigator fills it inside the margins.
    pnDrawBack2->setFixedWidth(270);
    auto *coverLay = new QVBoxLayout(pnDrawBack2);
    coverLay->setContentsMargins(4, 4, 4, 36);
    vlCvPvLbl = named(new TVLPvLabel(pnDrawBack2, DesignerRevision::Album), "vlCvPvLbl");
    coverLay->addWidget(vlCvPvLbl);
    // pnDraw2 is parented to the back but kept out of coverLay, so no layout places it; the filter
    // installed below sizes it. The filled background hides the cover navigator wherever the slide
    // covers it.
    pnDraw2 = named(new QFrame(pnDrawBack2), "pnDraw2");
    pnDraw2->setAutoFillBackground(true);
    auto *slide = new QVBoxLayout(pnDraw2);
    slide->setContentsMargins(0, 0, 0, 0);
    slide->setSpacing(0);
    pnDrawBtn2 = named(new ClickPanel(pnDraw2), "pnDrawBtn2");
    pnDrawBtn2->setFixedHeight(28);
    pnDrawBtn2->setCursor(Qt::PointingHandCursor);
    pnDrawBtn2->setStyleSheet(QStringLiteral("background: #2f4f7f; color: white"));
    auto *handle = new QHBoxLayout(pnDrawBtn2);
    handle->setContentsMargins(6, 2, 6, 2);
    imgArrow3 = pictureLabel(pnDrawBtn2, "imgArrow3");
    lblDrawBtn2 = named(new QLabel(QStringLiteral("ALBUM COVER DESIGN"), pnDrawBtn2), "lblDrawBtn2");
    lblDrawBtn2->setAlignment(Qt::AlignCenter);
    imgArrow4 = pictureLabel(pnDrawBtn2, "imgArrow4");
    handle->addWidget(imgArrow3);
    handle->addWidget(lblDrawBtn2, 1);
    handle->addWidget(imgArrow4);
    slide->addWidget(pnDrawBtn2);
    slide->addWidget(buildPageCells(pnDraw2), 1);
    // Clicking the handle slides the cells between up and down, switching between the page
    // designer and the cover designer.
    connect(pnDrawBtn2, &ClickPanel::clicked, this, &TAlbumDesignStep::pnDrawBtn2Click);
    pnDrawBack2->installEventFilter(this);
    return pnDrawBack2;
}

QWidget *TAlbumDesignStep::buildPageCells(QWidget *parent)
{
    auto *area = named(new QWidget(parent), "pnCells");
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    // The cells form four rows of three. For example, k = 5 gives row (4 / 3) = 1 and column (4 %
    // 3) = 1.
    for (int k = 1; k <= 12; ++k) {
        auto *frame = named(new ShapeFrame(area), QStringLiteral("shpLbl%1").arg(k));
        frame->setProperty("Tag", k);
        frame->setCursor(Qt::PointingHandCursor);
        auto *cell = new QVBoxLayout(frame);
        cell->setContentsMargins(4, 4, 4, 2);
        cell->setSpacing(0);
        auto *navigator =
            named(new TVLPvLabel(frame, DesignerRevision::Album), QStringLiteral("VLPvLbl%1").arg(k));
        navigator->setProperty("Tag", k);
        // The frame around the cell marks the page being edited.
        navigator->SetShowCurrentLabel(false);
        // The frame takes the clicks.
        navigator->setAttribute(Qt::WA_TransparentForMouseEvents);
        navigator->setMinimumSize(48, 48);
        auto *number = named(new QLabel(QString::number(k), frame), QStringLiteral("lblCellNum%1").arg(k));
        number->setAlignment(Qt::AlignCenter);
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->addWidget(navigator, 1);
        cell->addWidget(number);
        grid->addWidget(frame, (k - 1) / 3, (k - 1) % 3);
        // The arrays are zero-based while k runs from 1 to 12. VLPvLbl1Click indexes them with tag
        // - 1 to match.
        VLPvLbl[k - 1] = navigator;
        shpLbl[k - 1] = frame;
        // k is captured by value, so each frame reports its own number. The click maps that number
        // through kPageLabels to the page label to edit.
        connect(frame, &ShapeFrame::clicked, this, [this, k] { VLPvLbl1Click(k); });
    }
    return area;
}
