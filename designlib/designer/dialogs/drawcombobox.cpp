#include "designlib/designer/dialogs/drawcombobox.h"

#include "platform/graphics/canvas.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Hands every row of the popup to the combo box's own item painting.
class DrawItemDelegate : public QStyledItemDelegate
{
public:
    explicit DrawItemDelegate(DrawComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_box->PaintItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), DrawComboBox::kItemHeight);
    }

private:
    DrawComboBox *m_box;
};

} // namespace

DrawComboBox::DrawComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new DrawItemDelegate(this));
    setFixedHeight(kControlHeight);
    // Connected before any owner can connect, so owners see the new value.
    connect(this, &QComboBox::activated, this, [this](int) { Click(); });
}

void DrawComboBox::SetDrawColor(TColor color)
{
    if (color == m_drawColor)
        return;
    m_drawColor = color;
    update();
    emit changed();
}

TColor DrawComboBox::Color() const
{
    return fromQColor(palette().color(QPalette::Base));
}

void DrawComboBox::PaintItem(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    painter.save();
    {
        Canvas canvas(&painter);
        const TColor background = selected ? fromQColor(palette().color(QPalette::Highlight)) : Color();
        canvas.setBrush(CanvasBrush{background, BrushStyle::Solid});
        const DeviceRect box = DeviceRect::fromQRect(rect);
        canvas.fillRect(box);
        if (index >= 0 && index < count())
            DrawItem(canvas, index, box);
    }
    painter.restore();
}

void DrawComboBox::SetItems(const QStringList &texts)
{
    clear();
    addItems(texts);
    // Filling an empty list selects its first item.
    setCurrentIndex(-1);
}

void DrawComboBox::showEvent(QShowEvent *event)
{
    // The list is rebuilt once more when the box first shows, so that a
    // picker derived further (whose RebuildItems its base's constructor
    // could not reach) also starts with its own items and value.
    if (!m_shown) {
        m_shown = true;
        RebuildItems();
        ApplyValue();
    }
    QComboBox::showEvent(event);
}

void DrawComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintItem(painter, field, currentIndex(), hasFocus());
}
