// Step 3: the font of the selected text and barcode objects from the font
// tools, one undo step per change.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/fontchange.h"
#include "designlib/designer/surface/fontsizebox.h"
#include "designlib/objects/barcodeobject.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Passes the size box's typed characters through the window's key handler;
// the editing keys (Delete, Tab, Escape, Ctrl+A, C, V, X, Z) work as in any
// line.
class SizeKeyFilter : public QObject
{
public:
    SizeKeyFilter(TAlbumDesignCommands *window, QObject *parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const QString text = press->text();
            const bool command = press->modifiers().testFlag(Qt::ControlModifier);
            if (text.size() == 1 && text.front().isPrint() && !command) {
                QChar key = text.front();
                m_window->CBFontSizeKeyPress(key);
                if (key.isNull())
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TAlbumDesignCommands *m_window;
};

} // namespace

void TAlbumDesignCommands::bindFontTools()
{
    CBFontName = &m_host.FontNameBox();
    CBFontSize = &m_host.FontSizeBox();
    // Only the user's own changes: the boxes also show the selection's font.
    connect(CBFontName, &QComboBox::activated, this, [this] { FontNameCmdExecute(1); });
    CBFontSize->lineEdit()->installEventFilter(new SizeKeyFilter(this, CBFontSize));
    // A size goes to the texts once confirmed: typed digit by digit, the
    // steps of "24" would each be a change.
    FontSizeBox::Setup(
        *CBFontSize, [this] { FontNameCmdExecute(2); }, [this] { return selectedFontSize(); });
    QAction *fontCmd = Action(QStringLiteral("FontNameCmd"));
    for (const char *name : {"tbBold", "tbItalic", "tbUnderLine"})
        if (auto *b = findChild<QToolButton *>(QLatin1String(name)))
            connect(b, &QToolButton::clicked, this,
                    [this, fontCmd] { FontNameCmdExecute(fontCmd->property("Tag").toInt()); });
}

QString TAlbumDesignCommands::selectedFontSize() const
{
    const TVLDesigner *designer = ActiveDesigner();
    const QList<DesignItem> selection = designer ? designer->Model().Selection() : QList<DesignItem>();
    if (selection.isEmpty() || !selection.first().IsObject())
        return {};
    const TVLGraphic *first = selection.first().Object();
    if (const auto *barcode = dynamic_cast<const TVLBarcode *>(first))
        return QString::number(barcode->GetFontSize());
    return QString::number(first->Font().size);
}

void TAlbumDesignCommands::CBFontSizeKeyPress(QChar &key)
{
    if (key != QChar(8) && (key < u'0' || key > u'9'))
        key = QChar();
}

void TAlbumDesignCommands::FontNameCmdExecute(int tag)
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    const auto pressed = [this](const char *name) {
        const auto *b = findChild<QToolButton *>(QLatin1String(name));
        return b && b->isChecked();
    };
    FontChange change;
    change.attribute = FontChange::AttributeOfTag(tag);
    change.name = CBFontName->currentFont().family();
    // A size box that holds no size (emptied, a pasted text, or 0) changes
    // nothing and leaves no undo step.
    change.size = FontChange::SizeOfText(CBFontSize->currentText());
    change.bold = pressed("tbBold");
    change.italic = pressed("tbItalic");
    change.underline = pressed("tbUnderLine");
    // Every text kind and barcodes take it; a style change keeps each
    // object's own bits besides bold, italic and underline.
    change.texts = FontChange::Texts::AllTextKinds;
    change.barcodes = true;
    change.othersKeepOwnStyle = true;
    designer->Model().ChangeSelectionFont(change);
}
