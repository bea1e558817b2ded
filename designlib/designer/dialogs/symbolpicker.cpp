/*
 * A modal, stay-on-top dialog that shows each page from SymbolPages as a grid on its own tab and
 * hands picked symbols to a label in the design, to the clipboard, or to both. Moving to a cell
 * copies its symbol into the large sample. A double click, Enter in a grid or "입력" appends the
 * sample to the collected line, and in object mode also to the target label's caption. "닫기" closes
 * the dialog; in clipboard mode it first copies the collected line and sets a flag that Execute
 * turns into an End key posted after exec returns. SetTarget or Execute must supply the designer
 * and the target before a pick can reach an object.
 */
#include "designlib/designer/dialogs/symbolpicker.h"

#include "designlib/designer/dialogs/symbolsets.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/textlabel.h"
#include "platform/ui/formkit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Every row and column is fixed at kCellSize + 1, which is 17 pixels, and cannot be resized.
constexpr int kCellSize = 16;
// The kinds whose text is the user's own; a function label's is always
// built from its tokens.
constexpr TObjectType kSymbolKinds[] = {
    TObjectType::otLabel,  TObjectType::otVLabel,  TObjectType::otMemo,       TObjectType::otDF,
    TObjectType::otAutoCD, TObjectType::otWordArt, TObjectType::otCustomWord,
};

// The size is set in pixels rather than points, so the glyphs keep their pixel size whatever the
// screen's dots per inch.
QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TfrmJSpecialCharacter::TfrmJSpecialCharacter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmJSpecialCharacter"));
    setWindowTitle(QStringLiteral("특수문자"));
    setFont(pixelFont(QStringLiteral("굴림"), 12));
    setFixedSize(472, 278);
    buildForm();

    // The connections are made only after buildForm, so the setCurrentCell(0, 0) in makeGrid fires
    // no handler and the sample keeps the "☆" that the form gave it.
    for (QTableWidget *grid : m_grids) {
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, grid](int row, int column) { SgFontDoSelectCell(grid, row, column); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { SgFontDoClick(); });
        grid->installEventFilter(this);
    }
    connect(m_btnInput, &QToolButton::clicked, this, [this] { SgFontDoClick(); });
    connect(m_closeButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(m_button1, &QToolButton::clicked, this, [this] { Button1Click(); });
}

void TfrmJSpecialCharacter::buildForm()
{
    using enum FormKit::Kind;
    using FormKit::in;
    using FormKit::Option;
    FormKit::Form form(this);
    form.build({
        {VBox, "layout", {}, FormKit::Place().withMargins(4, 4, 4, 4).withSpacing(4)},
        {TabWidget, "PageControl", {}, in("layout", 1)},
    });
    m_pageControl = form.get<QTabWidget>("PageControl");
    // Styled before the pages go in: a style sheet set later hands them
    // the tab font, and the symbols would be drawn larger.
    m_pageControl->setFont(pixelFont(QStringLiteral("굴림체"), 12));
    m_pageControl->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    // The grid index, the tab index and the position in m_grids all equal the page index.
    const auto &pages = SymbolPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        QTableWidget *grid = makeGrid(i);
        m_grids.append(grid);
        m_pageControl->addTab(grid, pages[static_cast<std::size_t>(i)].tab);
    }
    m_pageControl->setCurrentIndex(0);
    form.build({
        {HBox, "bottomRow", {}, in("layout")},
        {GroupBox, "GroupBox1", QStringLiteral("적용"), in("bottomRow")},
        {VBox, "groupLayout", {}, in("GroupBox1").withMargins(6, 2, 6, 2)},
        {RadioButton, "radObj", QStringLiteral("현재 선택된 개체에 적용하기"), in("groupLayout"),
         Option::Checked},
        {RadioButton, "radClipboard", QStringLiteral("클립 보드로 저장"), in("groupLayout")},
        {VBox, "textColumn", {}, in("bottomRow", 1)},
        {Stretch, nullptr, {}, in("textColumn")},
        {Label, "Label1", QStringLiteral("입력된 문자 :"), in("textColumn")},
        {LineEdit, "SelChar", {}, in("textColumn"), Option::ReadOnly},
        {Label, "pSample", QStringLiteral("☆"), in("bottomRow").aligned(Qt::AlignBottom).fixed(46, 47)},
        {VBox, "buttonColumn", {}, in("bottomRow")},
        {Stretch, nullptr, {}, in("buttonColumn")},
        {ToolButton, "btnInput", QStringLiteral("입력"), in("buttonColumn").fixed(56, 23)},
        {ToolButton, "SpeedButton1", QStringLiteral("닫기"), in("buttonColumn").fixed(56, 23)},
        // Kept hidden: an emptying of the collected text nobody can reach.
        {Label, "Panel1", QStringLiteral("선택문자"), {}, Option::Hidden},
        {ToolButton, "Button1", QStringLiteral("지우기"), {}, Option::Hidden},
    });
    m_radObj = form.get<QRadioButton>("radObj");
    m_radClipboard = form.get<QRadioButton>("radClipboard");
    m_selChar = form.get<QLineEdit>("SelChar");
    m_pSample = form.get<QLabel>("pSample");
    m_btnInput = form.get<QToolButton>("btnInput");
    m_closeButton = form.get<QToolButton>("SpeedButton1");
    m_button1 = form.get<QToolButton>("Button1");
    styleForm();
}

void TfrmJSpecialCharacter::styleForm()
{
    m_pSample->setAlignment(Qt::AlignCenter);
    m_pSample->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_pSample->setFont(pixelFont(QStringLiteral("굴림체"), 35));
    m_pSample->setAutoFillBackground(true);
    m_pSample->setStyleSheet(QStringLiteral("QLabel { background: #400040; color: white; }"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
}

TfrmJSpecialCharacter::~TfrmJSpecialCharacter() = default;

QTableWidget *TfrmJSpecialCharacter::makeGrid(int pageIndex)
{
    const SymbolPage &page = SymbolPages()[static_cast<std::size_t>(pageIndex)];
    const int count = static_cast<int>(page.symbols.size());
    // Rounds up, so 100 symbols in 22 columns give 5 rows, the last holding 12 symbols and 10
    // empty cells with no item.
    const int rows = (count + page.columns - 1) / page.columns;
    auto *grid = new QTableWidget(rows, page.columns);
    grid->setObjectName(page.gridName);
    grid->setToolTip(page.hint);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(kCellSize + 1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    grid->setShowGrid(true);
    // With no editing and single selection, a cell only ever supplies its symbol.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(page.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < count; ++i) {
        auto *item = new QTableWidgetItem(page.symbols[i]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(i / page.columns, i % page.columns, item);
    }
    grid->setCurrentCell(0, 0);
    return grid;
}

TVLCustomLabel *TfrmJSpecialCharacter::SymbolTarget(TVLGraphic *object)
{
    if (!object)
        return nullptr;
    // Only the kinds in kSymbolKinds qualify, and a listed kind that is not a TVLCustomLabel still
    // yields null through dynamic_cast.
    for (TObjectType kind : kSymbolKinds) {
        if (object->ObjectType() == kind)
            return dynamic_cast<TVLCustomLabel *>(object);
    }
    return nullptr;
}

void TfrmJSpecialCharacter::SetTarget(TVLDesignerModel *designer, TVLGraphic *target)
{
    m_designer = designer;
    m_target = target;
}

void TfrmJSpecialCharacter::Execute(TVLDesignerModel *designer, TVLGraphic *target)
{
    SetTarget(designer, target);
    // Centres the dialog on the primary screen's available area, and skips this step when there is
    // no primary screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Taken before exec, while the caller's widget still has the focus. The QPointer turns null if
    // that widget is deleted while the dialog is open, and then whoever holds the focus at that
    // moment is used.
    QPointer<QWidget> focusBack = QApplication::focusWidget();
    exec();
    if (!m_endKeyPending)
        return;
    // The End key goes down and up, to whoever takes the focus back.
    QWidget *receiver = focusBack ? focusBack.data() : QApplication::focusWidget();
    if (!receiver)
        return;
    // Posted rather than sent, so both events are queued and delivered once control is back in the
    // event loop after Execute returns.
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
}

QString TfrmJSpecialCharacter::CollectedText() const
{
    return m_selChar->text();
}

QString TfrmJSpecialCharacter::CurrentSymbol() const
{
    return m_pSample->text();
}

void TfrmJSpecialCharacter::SgFontDoSelectCell(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    // An empty cell past the last symbol has no item and blanks the sample, so a pick from that
    // cell appends nothing.
    m_pSample->setText(item ? item->text() : QString());
}

void TfrmJSpecialCharacter::SgFontDoClick()
{
    const QString symbol = m_pSample->text();
    if (m_radObj->isChecked()) {
        // m_target is whatever SetTarget last stored; a null or unsuitable object is passed over,
        // and the symbol still goes to the collected line.
        if (TVLCustomLabel *label = SymbolTarget(m_target)) {
            // Through the text setter, so the object refits and repaints,
            // and the designer learns of it: the design is modified and the
            // label's image shows the new text.
            label->SetCaption(label->Caption() + symbol);
            // Without a designer, the caption still changes but nothing marks the design as
            // modified.
            if (m_designer) {
                m_designer->SetModified(true);
                m_designer->UpdateHandlesOf(label);
                m_designer->RenderCurrentLabelImage();
            }
        }
    }
    // The collected line grows in both modes; only clipboard mode ever copies it out.
    m_selChar->setText(m_selChar->text() + symbol);
}

void TfrmJSpecialCharacter::SpeedButton1Click()
{
    if (m_radClipboard->isChecked()) {
        QGuiApplication::clipboard()->setText(m_selChar->text());
        m_endKeyPending = true;
    }
    // accept closes the dialog in either mode; Esc rejects it without this handler, so the
    // clipboard and the End key flag stay untouched.
    accept();
}

void TfrmJSpecialCharacter::Button1Click()
{
    m_selChar->clear();
}

bool TfrmJSpecialCharacter::eventFilter(QObject *watched, QEvent *event)
{
    // qobject_cast gives null for a watched object that is not a table, and m_grids holds no null,
    // so only the grids qualify.
    if (event->type() == QEvent::KeyPress && m_grids.contains(qobject_cast<QTableWidget *>(watched))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SgFontDoClick();
            // Returning true keeps Enter both from the grid and from the dialog's own handling of
            // that key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
