// The margin window's fields through the print panel's button: a number
// typed as the user types it is stored, and printed with, as the field
// shows it.
#include "designlib/designer/sheets/tests/marginentry.h"
#include "editcommandsfixture.h"
#include "platform/core/settingsstore.h"

#include <QRadioButton>

namespace {

TEST_F(EditCommandsTest, MarginFieldsTakeTypedNumbersRoundedAndHeldToTheirRange)
{
    using MarginEntry::Leave;
    auto *button = w->findChild<QAbstractButton *>(QStringLiteral("btnSetMargin"));
    ASSERT_TRUE(button);
    const struct
    {
        const char *typed;
        double whole; // profile 1: whole millimetres, -200 .. 200
        const char *wholeShown;
        double tenths; // profile 2: tenths, -500 .. 500
        const char *tenthsShown;
    } cases[] = {{"0", 0, "0", 0, "0.0"},
                 {"-5", -5, "-5", -5, "-5.0"},
                 {"2.5", 2, "2", 2.5, "2.5"},
                 {"12.5", 12, "12", 12.5, "12.5"},
                 {"99999", 200, "200", 500, "500.0"}};
    for (const int profile : {1, 2})
        for (const Leave how : MarginEntry::kLeaves)
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.typed) + " in profile " + std::to_string(profile) + ", left by " +
                             MarginEntry::name(how));
                QString shown;
                DialogKit::setModalRunner([&](QDialog &dialog) {
                    // Any other dialog opened on the way is rejected, so only the margin window is
                    // driven.
                    auto *margins = dynamic_cast<TfrmSetMargin *>(&dialog);
                    if (!margins)
                        return int(QDialog::Rejected);
                    margins->show();
                    QTest::mouseClick(
                        margins->findChild<QRadioButton *>(QStringLiteral("rbPrinter%1").arg(profile)),
                        Qt::LeftButton);
                    // Fields are named by profile then position, so profile 2 types into
                    // seMargin21 and passes seMargin22 as the other field.
                    const QByteArray field = "seMargin" + QByteArray::number(profile) + "1";
                    const QByteArray other = "seMargin" + QByteArray::number(profile) + "2";
                    shown = MarginEntry::TypeAndOk(*margins, field, other, QString::fromLatin1(c.typed), how);
                    return margins->result();
                });
                button->click();
                // The value expected in the model and the store depends on which profile's
                // rounding and range applied.
                const double taken = profile == 1 ? c.whole : c.tenths;
                EXPECT_EQ(shown, QLatin1String(profile == 1 ? c.wholeShown : c.tenthsShown));
                EXPECT_DOUBLE_EQ(static_cast<double>(m().Print.PrinterOffsetX), taken);
                const auto store = SettingsStore::open(TfrmSetMargin::kPhotoKey, false);
                ASSERT_TRUE(store);
                EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("Printer%1_LeftMargin").arg(profile)),
                                 taken);
                EXPECT_EQ(store->readString(QStringLiteral("ActivePrinter")),
                          QStringLiteral("Printer%1").arg(profile));
            }
}

} // namespace
