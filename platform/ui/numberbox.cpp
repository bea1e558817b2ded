/*
 * Gives the programs' spin boxes one rule for typed numbers and one way of telling the user about
 * them. Parse and MayBecomeNumber decide what text is a number, or could still grow into one; both
 * treat the desktop's decimal mark and "." alike. Taken rounds a value and holds it in range. A
 * KeyGuard event filter turns away a key whose result the box's validator would call Invalid, and
 * shows why through Notice. NumberSpinBox and DecimalSpinBox build validate, fixup and
 * valueFromText on these helpers. When focus leaves the box or Return is pressed, they compare
 * what was typed with what the box kept and give notice if the two differ.
 */
#include "platform/ui/numberbox.h"

#include "platform/core/numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kNoticeMs = 5000;

// The text with the desktop's decimal mark as "."; "." itself is taken as
// the mark everywhere, as the programs' own texts write numbers.  Blanks
// are no part of a number: a blank typed over a selection is refused.
QString withPoint(const QString &text, const QLocale &locale)
{
    // For example, a desktop whose mark is "," turns "1,5" into "1.5", while "1.5" is unchanged.
    QString t = text;
    const QString mark = locale.decimalPoint();
    if (mark != QLatin1String("."))
        t.replace(mark, QLatin1String("."));
    return t;
}

class KeyGuard : public QObject
{
public:
    KeyGuard(QWidget &field, QLineEdit &edit, std::function<QString()> refusal)
        : QObject(&field), m_field(field), m_edit(edit), m_refusal(std::move(refusal))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A refused key is consumed here, so the edit never sees it and its text stays as it was.
        if (event->type() == QEvent::KeyPress && refuses(*static_cast<QKeyEvent *>(event))) {
            // The refusal text is built only now, so it names the range the box has at this
            // moment.
            NumberEntry::Notice(m_field, m_refusal());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether the line's validator refuses the text the key would make.
    bool refuses(const QKeyEvent &key) const
    {
        const QString typed = key.text();
        // Only printable text with no Control, Alt or Meta held is checked; editing keys and
        // shortcuts always pass.
        if (typed.isEmpty() || !typed.front().isPrint() ||
            (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QValidator *validator = m_edit.validator();
        if (!validator || m_edit.isReadOnly())
            return false;
        QString text = m_edit.text();
        int pos = m_edit.cursorPosition();
        // The edit is simulated: the selection is replaced, the key's text goes in at the cursor,
        // and the result is validated. Only Invalid refuses, so a partial "-" or "." can still be
        // typed.
        if (m_edit.hasSelectedText()) {
            pos = m_edit.selectionStart();
            text.remove(pos, m_edit.selectedText().size());
        }
        text.insert(pos, typed);
        pos += typed.size();
        return validator->validate(text, pos) == QValidator::Invalid;
    }

    QWidget &m_field;
    QLineEdit &m_edit;
    std::function<QString()> m_refusal;
};

// The text of a spin box without its prefix and suffix.
QString bare(QString text, const QString &prefix, const QString &suffix)
{
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

QValidator::State stateOf(const QString &text, const QLocale &locale)
{
    // For example "12" is Acceptable, "-" or "" is Intermediate, and "1a" is Invalid.
    if (NumberEntry::Parse(text, locale))
        return QValidator::Acceptable;
    return NumberEntry::MayBecomeNumber(text, locale) ? QValidator::Intermediate : QValidator::Invalid;
}

QString refusal(const QString &takes)
{
    return QStringLiteral("숫자만 입력할 수 있습니다. %1").arg(takes);
}

// After the box took what was typed: a word when it took another number.
void noticeIfOther(QAbstractSpinBox &box, const QString &typed, double taken, const QString &takes)
{
    const std::optional<double> meant = NumberEntry::Parse(typed, box.locale());
    // Text that is not a number, such as an emptied box, gives no notice, and neither does a value
    // that was kept as typed.
    if (!meant || *meant == taken)
        return;
    NumberEntry::Notice(
        box,
        QStringLiteral("%1 대신 %2(으)로 맞췄습니다. %3").arg(typed.trimmed(), box.text().trimmed(), takes));
}

} // namespace

namespace NumberEntry {

std::optional<double> Parse(const QString &text, const QLocale &locale)
{
    // This accepts "12", "12.", ".5" and "+3", and rejects "", "." and exponents such as "1e5".
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = withPoint(text, locale);
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // A string of digits too long for a double converts to infinity and is refused here.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool MayBecomeNumber(const QString &text, const QLocale &locale)
{
    static const QRegularExpression start(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*$"));
    return start.match(withPoint(text, locale)).hasMatch();
}

double Taken(double value, int decimals, double minimum, double maximum)
{
    // For example, 3.14159 with 2 decimals in 0..10 gives 314.159, which rounds to 314 and so to
    // 3.14.
    const double scale = std::pow(10.0, std::max(decimals, 0));
    // Held first, so that a huge number does not overflow on its way.
    const double held = std::clamp(value, minimum, maximum);
    // Adding zero turns a "-0" (from "-0.4" rounded) into 0.
    return std::clamp(std::nearbyint(held * scale) / scale, minimum, maximum) + 0.0;
}

void Notice(QWidget &field, const QString &text)
{
    // A tip of our own rather than a tool tip, which the focus change that
    // leaves the field (or the release of the refused key) would take away
    // before it is read.
    static QPointer<QLabel> tip;
    // One label serves every box. It is made again only when the field lies in another window, and
    // it is a child of that window, so it closes along with the window.
    QWidget *window = field.window();
    if (!tip || tip->parentWidget() != window) {
        delete tip;
        tip = new QLabel(window, Qt::ToolTip);
        tip->setObjectName(QStringLiteral("numberNotice"));
        tip->setForegroundRole(QPalette::ToolTipText);
        tip->setBackgroundRole(QPalette::ToolTipBase);
        tip->setAutoFillBackground(true);
        tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip->setMargin(3);
        auto *timer = new QTimer(tip);
        timer->setObjectName(QStringLiteral("hide"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, tip, &QWidget::hide);
    }
    tip->setText(text);
    tip->adjustSize();
    // The tip sits at the field's lower left corner in screen coordinates.
    tip->move(field.mapToGlobal(QPoint(0, field.height())));
    tip->show();
    // Starting the timer again for each notice gives every new text its full five seconds.
    tip->findChild<QTimer *>(QStringLiteral("hide"))->start(kNoticeMs);
}

QString ShownNotice()
{
    // A label with the Qt::ToolTip flag is a window of its own, so it is listed among the
    // top-level widgets and can be found by name there.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("numberNotice") && w->isVisible())
            return static_cast<QLabel *>(w)->text();
    return {};
}

void HideNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("numberNotice"))
            w->hide();
}

void GuardKeys(QWidget &field, QLineEdit &edit, std::function<QString()> refusalText)
{
    // The guard is a child of the field, so it is deleted with it. It filters the edit as well,
    // since key presses go to the edit that has focus.
    auto *guard = new KeyGuard(field, edit, std::move(refusalText));
    field.installEventFilter(guard);
    if (&edit != &field)
        edit.installEventFilter(guard);
}

} // namespace NumberEntry

NumberSpinBox::NumberSpinBox(QWidget *parent) : QSpinBox(parent)
{
    NumberEntry::GuardKeys(*this, *lineEdit(), [this] { return refusal(Takes()); });
}

QString NumberSpinBox::Takes() const
{
    return QStringLiteral("이 칸은 %1부터 %2까지의 정수를 받습니다.")
        .arg(textFromValue(minimum()), textFromValue(maximum()));
}

QValidator::State NumberSpinBox::validate(QString &text, int &) const
{
    // The cursor position is not used; only the text decides the state.
    return stateOf(bare(text, prefix(), suffix()), locale());
}

void NumberSpinBox::fixup(QString &text) const
{
    // Only text that parses is rewritten, and it is rewritten to the value actually kept after
    // rounding and clamping.
    if (NumberEntry::Parse(bare(text, prefix(), suffix()), locale()))
        text = prefix() + textFromValue(valueFromText(text)) + suffix();
}

int NumberSpinBox::valueFromText(const QString &text) const
{
    const std::optional<double> v = NumberEntry::Parse(bare(text, prefix(), suffix()), locale());
    // Text that does not parse leaves the value as it was, rather than resetting it to the
    // minimum.
    if (!v)
        return value();
    // With no decimals "2.6" is taken as 3, and a value past the range becomes the range's end.
    return static_cast<int>(NumberEntry::Taken(*v, 0, minimum(), maximum()));
}

void NumberSpinBox::focusOutEvent(QFocusEvent *event)
{
    // The typed text is captured before the base class commits and corrects it, so the comparison
    // sees what the user entered.
    const QString typed = cleanText();
    QSpinBox::focusOutEvent(event);
    noticeCorrection(typed);
}

void NumberSpinBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = cleanText();
    QSpinBox::keyPressEvent(event);
    // Return and Enter commit the value just as leaving the box does, so they are checked the same
    // way.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        noticeCorrection(typed);
}

void NumberSpinBox::noticeCorrection(const QString &typed)
{
    noticeIfOther(*this, typed, value(), Takes());
}

DecimalSpinBox::DecimalSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    NumberEntry::GuardKeys(*this, *lineEdit(), [this] { return refusal(Takes()); });
}

QString DecimalSpinBox::Takes() const
{
    return QStringLiteral("이 칸은 %1부터 %2까지의 수를 소수 %3자리까지 받습니다.")
        .arg(textFromValue(minimum()), textFromValue(maximum()))
        .arg(decimals());
}

QValidator::State DecimalSpinBox::validate(QString &text, int &) const
{
    return stateOf(bare(text, prefix(), suffix()), locale());
}

void DecimalSpinBox::fixup(QString &text) const
{
    if (NumberEntry::Parse(bare(text, prefix(), suffix()), locale()))
        text = prefix() + textFromValue(valueFromText(text)) + suffix();
}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    const std::optional<double> v = NumberEntry::Parse(bare(text, prefix(), suffix()), locale());
    if (!v)
        return value();
    // The rounding follows the box's decimals(), so with 1 decimal "2.46" is taken as 2.5.
    return NumberEntry::Taken(*v, decimals(), minimum(), maximum());
}

void DecimalSpinBox::focusOutEvent(QFocusEvent *event)
{
    const QString typed = cleanText();
    QDoubleSpinBox::focusOutEvent(event);
    noticeCorrection(typed);
}

void DecimalSpinBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = cleanText();
    QDoubleSpinBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        noticeCorrection(typed);
}

void DecimalSpinBox::noticeCorrection(const QString &typed)
{
    noticeIfOther(*this, typed, value(), Takes());
}
