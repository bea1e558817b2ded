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
// The queue a job goes to when chosen is the program's choice: chosen itself,
// else the system's default, else (a system without a default sends jobs
// there) its first queue; empty without any queue.
QString PrinterInUse(const QString &chosen);
QString PrinterInUse();
// What an error box names as the job's target: the file when one was printed
// to, else the queue in use for the chosen one ("프린터: <name>"), or that
// there is none; then why the job failed, as its device said (without a
// reason from the device, a file's folder that cannot be written is said).
QString PrintTargetText(const QString &file, const QString &chosenQueue, const QString &reason = QString());
