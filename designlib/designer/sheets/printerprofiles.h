#pragma once

#include <QLatin1String>
#include <QString>

// The two named printer profiles a main window keeps, with the selected one.
// Offsets are millimetres added to every position of a printed page.
struct PrinterProfiles
{
    QString ActivePrinter = QStringLiteral("Printer1");
    QString Printer1Name = QStringLiteral("Printer 1");
    double Printer1LeftMargin = 0;
    double Printer1TopMargin = 0;
    QString Printer2Name = QStringLiteral("Printer 2");
    double Printer2LeftMargin = 0;
    double Printer2TopMargin = 0;
    friend bool operator==(const PrinterProfiles &, const PrinterProfiles &) = default;

    // The profile in force where one profile serves: "Printer1" exactly picks
    // the first, any other text the second.
    bool FirstActive() const { return ActivePrinter == QLatin1String("Printer1"); }
    double ActiveLeftMargin() const { return FirstActive() ? Printer1LeftMargin : Printer2LeftMargin; }
    double ActiveTopMargin() const { return FirstActive() ? Printer1TopMargin : Printer2TopMargin; }
};
