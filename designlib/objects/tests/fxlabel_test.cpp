/*
 * Tests for TVLFxLabel. ExpandFields replaces serial, hex serial, date and time codes in a
 * template, with the time taken from the clock given to SetClock. EnglishDate spells out a date.
 * Serial numbers advance across printed copies and restart on ResetSerial. Edit returns the host
 * dialog's answer for create and properties and false for anything else. TextTestHost counts
 * dialogs and sets their answer.
 */
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/tests/textlabeltesthost.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/textobjects.h"

#include <gtest/gtest.h>

namespace {

// Friday the 2nd of March 2007, 14:05:09.
const QDateTime kFixedNow(QDate(2007, 3, 2), QTime(14, 5, 9));

struct ExpandCase
{
    const char *templ;
    std::int32_t number;
    std::int32_t width;
    const char *expected;
};

} // namespace

TEST(FxLabel, ExpandsFieldCodes)
{
    // The width pads with zeros after any sign, and hex digits are upper case. DATE:1 writes the
    // year as two digits, DATE:2 as four. TIME:1 shows the 24-hour time with a suffix, TIME:2 puts
    // AM or PM before a 12-hour time, and TIME:3 adds seconds.
    const ExpandCase cases[] = {
        {"No.{SERIALNO}", 7, 4, "No.0007"},
        {"{HEX-SERIALNO}", 255, 1, "FF"},
        {"{HEX-SERIALNO}", 255, 4, "00FF"},
        {"{SERIALNO}", 123456, 2, "123456"},                  // longer than the width: in full
        {"{SERIALNO}-{SERIALNO}", 42, 3, "042-042"},          // every occurrence
        {"{SERIALNO}", -5, 3, "-005"},                        // the sign ahead of the digits
        {"{serialno} {Date:1}", 1, 1, "{serialno} {Date:1}"}, // codes are case-sensitive
        {"plain text", 9, 4, "plain text"},
        {"", 9, 4, ""},
        {"{DATE:1}|{DATE:2}", 0, 1, "07-03-02|2007-03-02"},
        {"{DATE:4}", 0, 1, "Fri, March 2nd, 2007"},
        {"{TIME:1} {TIME:2} {TIME:3}", 0, 1, "14:05 PM 02:05 14:05:09"},
    };
    TVLFxLabel label;
    label.SetClock([] { return kFixedNow; });
    for (const ExpandCase &c : cases) {
        label.SetNumberWidth(c.width);
        EXPECT_EQ(label.ExpandFields(QString::fromUtf8(c.templ), c.number), QString::fromUtf8(c.expected))
            << c.templ << " " << c.number;
    }
    // The 12-hour clock has no hour 0: at 00:07 TIME:2 gives AM 12:07, and at 12:07 it gives PM
    // 12:07.
    label.SetClock([] { return QDateTime(QDate(2007, 3, 2), QTime(0, 7)); });
    EXPECT_EQ(label.ExpandFields(QStringLiteral("{TIME:2}"), 0), QStringLiteral("AM 12:07"));
    label.SetClock([] { return QDateTime(QDate(2007, 3, 2), QTime(12, 7)); });
    EXPECT_EQ(label.ExpandFields(QStringLiteral("{TIME:2}"), 0), QStringLiteral("PM 12:07"));
}

TEST(FxLabel, EnglishDateSpellsMonthsAndDaySuffixes)
{
    // Days 11, 12 and 13 take "th" even though they end in 1, 2 and 3; days 21, 22, 23 and 31 take
    // st, nd, rd and st.
    const std::pair<int, const char *> suffixes[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                     {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                     {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const auto &[day, text] : suffixes)
        EXPECT_TRUE(TVLFxLabel::EnglishDate(QDate(2007, 1, day)).contains(QLatin1String(text))) << day;
    EXPECT_EQ(TVLFxLabel::EnglishDate(QDate(2009, 2, 1)), QStringLiteral("Sun, February 1st, 2009"));
    EXPECT_EQ(TVLFxLabel::EnglishDate(QDate(2007, 9, 22)), QStringLiteral("Sat, September 22nd, 2007"));
    // An invalid date gives an empty string.
    EXPECT_EQ(TVLFxLabel::EnglishDate(QDate()), QString());
}

TEST(FxLabel, NumberedCopiesPrintTheirSerial)
{
    TextTestHost host;
    TVLFxLabel label(&host);
    label.SetObjectBounds(0, 0, 30, 10);
    label.SetTokenStr(QStringLiteral("No.{SERIALNO}"));
    label.SetNumberWidth(4);
    label.SetStartNo(7);
    label.SetStepNo(3);
    // UpdateCaption shows the start number, 7. CurrentNo stays 0 until a print, and the alignment
    // is centred by default.
    label.UpdateCaption();
    EXPECT_EQ(label.Caption(), QStringLiteral("No.0007"));
    EXPECT_EQ(label.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(label.CurrentNo(), 0);

    TVLPPreview preview;
    // Each run starts with ResetSerial, so the second run prints the same 7, 10, 13 as the first.
    for (int run = 0; run < 2; ++run) {
        preview.Clear();
        label.ResetSerial();
        QStringList printed;
        for (int copy = 0; copy < 3; ++copy) {
            label.PrintTo(preview.Document(), 0, 0, 0, 0);
            const auto *box = dynamic_cast<const TVLPTextBoxObject *>(preview.Canvas()->LastObject());
            ASSERT_NE(box, nullptr);
            printed << box->Text;
        }
        EXPECT_EQ(printed, (QStringList{"No.0007", "No.0010", "No.0013"})) << "run " << run;
    }

    // Without AutoIncrement every copy prints the same number.
    label.ResetSerial();
    label.SetAutoIncrement(false);
    label.PrintTo(preview.Document(), 0, 0, 0, 0);
    label.PrintTo(preview.Document(), 0, 0, 0, 0);
    // With AutoIncrement off, two prints after a reset leave CurrentNo at the start number.
    EXPECT_EQ(label.CurrentNo(), 7);
}

TEST(FxLabel, EditAnswersWhatTheDialogAnswers)
{
    TextTestHost host;
    TVLFxLabel label(&host);
    EXPECT_EQ(label.ObjectType(), TObjectType::otFxLabel);
    // The host's answer is false at first, so Create returns false. Both calls open a dialog,
    // which makes two.
    EXPECT_FALSE(label.Edit(EditAction::Create));
    host.dialogAnswer = true;
    EXPECT_TRUE(label.Edit(EditAction::Properties));
    EXPECT_EQ(host.dialogs, 2);
    // Actions the kind does not have (in-place editing, ending it, a
    // symbol to insert) open nothing.
    for (int action : {3, 4, 5, 9})
        EXPECT_FALSE(label.Edit(static_cast<EditAction>(action))) << action;
    EXPECT_EQ(host.dialogs, 2);
    // Without a designer there is no dialog: a new object is discarded.
    TVLFxLabel loose;
    EXPECT_FALSE(loose.Edit(EditAction::Create));
}
