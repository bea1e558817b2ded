#include "designlib/designer/surface/fontsizebox.h"

#include "designlib/designer/surface/fontchange.h"
#include "platform/ui/numberbox.h"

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
    const QString takes = QStringLiteral("글꼴 크기는 %1부터 %2까지의 정수로 입력하십시오.")
                              .arg(FontChange::kMinSize)
                              .arg(FontChange::kMaxSize);
    const auto confirm = [&box, apply = std::move(apply), shownSize = std::move(shownSize), takes] {
        const QString typed = box.currentText().trimmed();
        const bool taken = FontChange::SizeOfText(typed).has_value();
        if (taken)
            apply();
        // What the selected text has now, whether it took the size or not
        // (a shape first takes none); the list's entry of it, if any,
        // becomes the current one, so that leaving confirms nothing again.
        const QString shown = shownSize();
        box.setCurrentIndex(box.findText(shown));
        box.setCurrentText(shown);
        if (!taken && !typed.isEmpty())
            NumberEntry::Notice(box, QStringLiteral("%1: %2").arg(typed, takes));
    };
    // A refused key (a letter, a sign) leaves the figures and their
    // selection as they were: typed over a selected "10", "-5" gives 5.
    NumberEntry::GuardKeys(box, *edit, [takes] { return takes; });
    // Keys reach the box itself, or its line when a test sends them there.
    box.installEventFilter(new ReturnFilter(&box, confirm));
    edit->installEventFilter(new ReturnFilter(&box, confirm));
    // Leaving the box (Tab, a click elsewhere) confirms what was typed in it
    // as Return does; a box left untouched confirms nothing.  The window
    // losing the focus as a whole (another program, the window closing and
    // its designer gone) is no leaving: the box keeps the typed text.
    QObject::connect(edit, &QLineEdit::editingFinished, &box, [&box, edit, confirm] {
        if (edit->isModified() && box.isActiveWindow())
            confirm();
    });
    QObject::connect(&box, &QComboBox::activated, &box, confirm);
}

} // namespace FontSizeBox
