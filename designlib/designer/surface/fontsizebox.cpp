#include "designlib/designer/surface/fontsizebox.h"

#include "designlib/designer/surface/fontchange.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Return is the box's own: the combo box would otherwise add the text to
// its list.
class ReturnFilter : public QObject
{
public:
    ReturnFilter(QObject *parent, std::function<void()> confirm)
        : QObject(parent), m_confirm(std::move(confirm))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_confirm();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_confirm;
};

} // namespace

namespace FontSizeBox {

void Setup(QComboBox &box, std::function<void()> apply, std::function<QString()> shownSize)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    QLineEdit *edit = box.lineEdit();
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
    const auto confirm = [&box, apply = std::move(apply), shownSize = std::move(shownSize)] {
        const bool taken = FontChange::SizeOfText(box.currentText()).has_value();
        if (taken)
            apply();
        // The list's entry of the text shown, if any, becomes the current
        // one: leaving the box then confirms nothing again.
        const QString shown = taken ? box.currentText() : shownSize();
        box.setCurrentIndex(box.findText(shown));
        box.setCurrentText(shown);
    };
    // Keys reach the box itself, or its line when a test sends them there.
    box.installEventFilter(new ReturnFilter(&box, confirm));
    edit->installEventFilter(new ReturnFilter(&box, confirm));
    QObject::connect(&box, &QComboBox::activated, &box, confirm);
}

} // namespace FontSizeBox
