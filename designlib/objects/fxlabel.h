#pragma once

#include "designlib/objects/serialnumbered.h"
#include "designlib/objects/textlabel.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

// A text label built from a template with field codes for a serial number
// and today's date and time.  Its Caption always shows the template with
// the first number; each printed copy shows the number of that copy.
//
// Field codes (case-sensitive): {SERIALNO} and {HEX-SERIALNO} (at least
// NumberWidth digits), {DATE:1} YY-MM-DD, {DATE:2} YYYY-MM-DD, {DATE:3} the
// system's long date, {DATE:4} the date in English ("Fri, March 2nd,
// 2007"), {TIME:1} HH:NN, {TIME:2} AM/PM HH:NN, {TIME:3} HH:NN:SS.
class TVLFxLabel : public TVLCustomLabel, public SerialNumbered
{
public:
    using Clock = std::function<QDateTime()>;

    explicit TVLFxLabel(DesignHost *owner = nullptr);

    std::int32_t StartNo() const { return m_startNo; }
    void SetStartNo(std::int32_t value) { m_startNo = value; }
    // Stored and edited; numbering does not stop at it.
    std::int32_t EndNo() const { return m_endNo; }
    void SetEndNo(std::int32_t value) { m_endNo = value; }
    std::int32_t StepNo() const { return m_stepNo; }
    void SetStepNo(std::int32_t value) { m_stepNo = value; }
    const QString &TokenStr() const { return m_tokenStr; }
    void SetTokenStr(const QString &value) { m_tokenStr = value; }
    std::int32_t Reserved1() const { return m_reserved1; }
    void SetReserved1(std::int32_t value) { m_reserved1 = value; }
    std::uint8_t Reserved2() const { return m_reserved2; }
    void SetReserved2(std::uint8_t value) { m_reserved2 = value; }
    // Whether printing a copy advances the serial number; the page builders
    // set it before each print.
    bool AutoIncrement() const { return m_autoIncrement; }
    void SetAutoIncrement(bool value) override { m_autoIncrement = value; }
    // Minimum digits of the serial number.  Design files do not hold it: a
    // label read from a file has 1.
    std::int32_t NumberWidth() const { return m_numberWidth; }
    void SetNumberWidth(std::int32_t value) { m_numberWidth = value; }
    // The number of the next printed copy (memory only).
    std::int32_t CurrentNo() const { return m_currentNo; }

    // The clock the date and time codes read; the system clock unless set.
    void SetClock(Clock clock);

    // Template with every field code replaced, number for the serial codes.
    QString ExpandFields(const QString &templ, std::int32_t number) const;
    void ExpandFields(const QString &templ, std::int32_t number, QString &text) const
    {
        text = ExpandFields(templ, number);
    }
    // Today in English: day of week, month name, day with its ordinal
    // suffix, year.  Empty for an invalid date.
    QString EnglishDate() const;
    static QString EnglishDate(const QDate &date);
    void NextSerial() override
    {
        // Wraps around at the end of the 32-bit range rather than overflow.
        m_currentNo = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_currentNo) +
                                                static_cast<std::uint32_t>(m_stepNo));
    }
    // Caption := the template expanded with StartNo (after the dialog or
    // the reader changed the template).
    void UpdateCaption();

    // A new label and the properties command open the property dialog;
    // false when it was cancelled (so a function label drawn and cancelled
    // is discarded).  Other actions do nothing and answer false.
    bool Edit(EditAction action) override;
    // Prints CurrentNo's text, then advances with AutoIncrement.
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void ResetSerial() override { m_currentNo = m_startNo; }

private:
    QDateTime now() const;
    QString serialText(std::int32_t number, bool hex) const;

    std::int32_t m_startNo = 1;
    std::int32_t m_endNo = 0;
    std::int32_t m_stepNo = 1;
    QString m_tokenStr;
    std::int32_t m_reserved1 = 0;
    std::uint8_t m_reserved2 = 0;
    bool m_autoIncrement = true;
    std::int32_t m_numberWidth = 1;
    std::int32_t m_currentNo = 0;
    Clock m_clock;
};
