#include "platform/printing/printersetup.h"

#include "platform/ui/dialogkit.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

PrinterSetupRunner &runner()
{
    static PrinterSetupRunner r;
    return r;
}

QString &currentPrinter()
{
    static QString name;
    return name;
}

// Qt's print dialog: the chosen printer becomes the one the program prints on.
bool runQtPrinterSetup(QWidget *parent, QString &printerName, QString &outputFile)
{
    QPrinter printer;
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    if (!outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
    }
    QPrintDialog dialog(&printer, parent);
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return false;
    // "Print to File" leaves no queue but a file name.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    outputFile = toFile ? printer.outputFileName() : QString();
    printerName = toFile ? QString() : printer.printerName();
    return true;
}

} // namespace

void SetPrinterSetupRunner(PrinterSetupRunner r)
{
    runner() = std::move(r);
}

bool RunPrinterSetup(QWidget *parent, QString &printerName, QString &outputFile)
{
    return runner() ? runner()(parent, printerName, outputFile)
                    : runQtPrinterSetup(parent, printerName, outputFile);
}

QString CurrentPrinterName()
{
    return currentPrinter();
}

void SetCurrentPrinterName(const QString &name)
{
    currentPrinter() = name;
}

QStringList SystemPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}
