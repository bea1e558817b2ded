// Step 3: the font of the selected text and barcode objects from the font
// tools, one undo step per change.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/textlabel.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool isTextKind(TObjectType kind)
{
    return kind == TObjectType::otLabel || kind == TObjectType::otData || kind == TObjectType::otWordArt ||
           kind == TObjectType::otFxLabel || kind == TObjectType::otDF;
}

// Passes the size box's typed keys through the window's key handler.
class SizeKeyFilter : public QObject
{
public:
    SizeKeyFilter(TAlbumDesignCommands *window, QObject *parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1) {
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
    connect(CBFontSize, &QComboBox::activated, this, [this] { FontNameCmdExecute(2); });
    connect(CBFontSize->lineEdit(), &QLineEdit::textEdited, this, [this] { FontNameCmdExecute(2); });
    CBFontSize->lineEdit()->installEventFilter(new SizeKeyFilter(this, CBFontSize));
    QAction *fontCmd = Action(QStringLiteral("FontNameCmd"));
    for (const char *name : {"tbBold", "tbItalic", "tbUnderLine"})
        if (auto *b = findChild<QToolButton *>(QLatin1String(name)))
            connect(b, &QToolButton::clicked, this,
                    [this, fontCmd] { FontNameCmdExecute(fontCmd->property("Tag").toInt()); });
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
    TVLDesignerModel &m = designer->Model();
    const QList<DesignItem> &selection = m.Selection();
    if (selection.isEmpty() || !selection.first().IsObject())
        return;
    // A size box that holds no whole number (emptied, or a pasted text)
    // changes nothing and leaves no undo step.
    bool sizeOk = false;
    const int size = CBFontSize->currentText().trimmed().toInt(&sizeOk);
    if (tag == 2 && (!sizeOk || size <= 0))
        return;
    const auto pressed = [this](const char *name) {
        const auto *b = findChild<QToolButton *>(QLatin1String(name));
        return b && b->isChecked();
    };
    const auto styled = [&](std::uint8_t style) {
        style &= ~(FontBold | FontItalic | FontUnderline);
        if (pressed("tbBold"))
            style |= FontBold;
        if (pressed("tbItalic"))
            style |= FontItalic;
        if (pressed("tbUnderLine"))
            style |= FontUnderline;
        return style;
    };

    m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::Font);
    TVLGraphic *first = selection.first().Object();
    QList<TVLGraphic *> others;
    for (qsizetype i = 1; i < selection.size(); ++i)
        if (TVLGraphic *object = selection[i].Object())
            others.append(object);

    if (auto *label = dynamic_cast<TVLCustomLabel *>(first); label && isTextKind(first->ObjectType())) {
        int bits = TVLCustomLabel::StyleFontStyle;
        if (tag == 1) {
            label->SetFontName(CBFontName->currentFont().family());
            bits = TVLCustomLabel::StyleFontName;
        } else if (tag == 2) {
            label->SetFontSize(size);
            bits = TVLCustomLabel::StyleFontSize;
        } else {
            label->SetFontStyle(styled(label->GetFontStyle()));
        }
        // Other kinds would read these bits as their pen and brush.  A style
        // change keeps each object's own bits besides bold, italic and
        // underline (a strike-out stays where it was).
        for (TVLGraphic *other : others)
            if (auto *otherLabel = dynamic_cast<TVLCustomLabel *>(other)) {
                if (bits == TVLCustomLabel::StyleFontStyle)
                    otherLabel->SetFontStyle(styled(otherLabel->GetFontStyle()));
                else
                    other->AssignStyle(first, bits);
            }
    } else if (auto *barcode = dynamic_cast<TVLBarcode *>(first)) {
        int bits = 4;
        if (tag == 1) {
            barcode->SetFontName(CBFontName->currentFont().family());
            bits = 1;
        } else if (tag == 2) {
            barcode->SetFontSize(size);
            bits = 2;
        } else {
            barcode->SetFontStyle(styled(barcode->GetFontStyle()));
        }
        for (TVLGraphic *other : others)
            if (auto *otherBarcode = dynamic_cast<TVLBarcode *>(other)) {
                if (bits == 4)
                    otherBarcode->SetFontStyle(styled(otherBarcode->GetFontStyle()));
                else
                    other->AssignStyle(first, bits);
            }
    }
    m.RenderCurrentLabelImage();
}
