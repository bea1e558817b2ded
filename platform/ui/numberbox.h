#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

// Number entry shared by every numeric field of the programs.  Qt's own spin
// boxes refuse a key that does not fit their range or precision without a
// sign, and the next keys then join into another number: "2.5" typed into a
// whole-number box reads 25, "-5" into a box that starts at 1 reads 5, 99999
// into one that ends at 200 reads 99.  Here a number is typed as the user
// means it (a sign, digits, "." or the desktop's decimal mark), the box takes
// it rounded half to even to its precision and held to its range, and on
// leaving (Return, Tab, a click elsewhere) shows what it took, saying so when
// that differs from what was typed.  A key that cannot be part of a number is
// refused with a word of why; the text and its selection stay as they were.
namespace NumberEntry {

// The number a typed text means, whatever its range and precision: none for
// an empty text, a bare sign or mark, or anything else.
std::optional<double> Parse(const QString &text, const QLocale &locale);
// Whether text may still become a number as it is typed.
bool MayBecomeNumber(const QString &text, const QLocale &locale);
// value rounded half to even to decimals places and held within the range.
double Taken(double value, int decimals, double minimum, double maximum);

// Shows text below the field for a few seconds.
void Notice(QWidget &field, const QString &text);
// The notice shown now, empty when none is; and away with it.
QString ShownNotice();
void HideNotice();
// Keys that reach field (or edit, when sent there) and whose text edit's
// validator refuses are dropped before edit sees them, so its text and
// selection stay; the field then shows refusal().
void GuardKeys(QWidget &field, QLineEdit &edit, std::function<QString()> refusal);

} // namespace NumberEntry

// Whole numbers, as QSpinBox with the entry above.
class NumberSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
    // What the box takes, in a sentence of its notices.
    QString Takes() const;

protected:
    int valueFromText(const QString &text) const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noticeCorrection(const QString &typed);
};

// Decimal numbers, as QDoubleSpinBox with the entry above.
class DecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DecimalSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
    double valueFromText(const QString &text) const override;
    QString Takes() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noticeCorrection(const QString &typed);
};
