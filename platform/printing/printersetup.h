#pragma once

#include <QString>
#include <functional>

class QWidget;

// The printer set-up dialog every program runs; tests replace it.
// printerName in: the current printer, out: the chosen one; false when
// cancelled.  outputFile in: the file printed to, out: the chosen one ("" for
// a printer queue).
using PrinterSetupRunner = std::function<bool(QWidget *parent, QString &printerName, QString &outputFile)>;
void SetPrinterSetupRunner(PrinterSetupRunner runner);
bool RunPrinterSetup(QWidget *parent, QString &printerName, QString &outputFile);

// The printer the program prints on, one value for all its windows as the
// system's printer list has one current entry; empty until one is chosen
// (the system's default printer).
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString &name);
// The queues the system offers, in its order.
QStringList SystemPrinterNames();
