#include "platform/printing/printersetup.h"

#include "platform/ui/dialogkit.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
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

// The file last chosen with "Print to File" while the program runs.
QString &lastPrintFile()
{
    static QString name;
    return name;
}

// Qt's print dialog opens on a queue whatever its printer prints to, and
// pressing Print there would switch back to that queue.  Once the dialog is
// up (its list is filled as it shows) the file printed to is put in view:
// the "Print to File" entry, the list's last after the queues, selected and
// the file in its field.  Without one, the field still holds the file
// printed to last, for a switch to "Print to File".
class FileChoiceShown : public QObject
{
public:
    FileChoiceShown(QPrintDialog &dialog, const QString &file, bool select)
        : QObject(&dialog), m_file(file), m_select(select)
    {
        if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            field->setText(file);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = static_cast<QWidget *>(watched);
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        const int last = list ? list->count() - 1 : -1;
        if (m_select && last >= 0 && !QPrinterInfo::availablePrinterNames().contains(list->itemText(last)))
            list->setCurrentIndex(last);
        if (field)
            field->setText(m_file);
        return false;
    }

private:
    QString m_file;
    bool m_select;
};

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
    const QString shownFile = outputFile.isEmpty() ? lastPrintFile() : outputFile;
    if (!shownFile.isEmpty())
        new FileChoiceShown(dialog, shownFile, !outputFile.isEmpty());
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
    const bool chosen = runner() ? runner()(parent, printerName, outputFile)
                                 : runQtPrinterSetup(parent, printerName, outputFile);
    if (chosen && !outputFile.isEmpty())
        lastPrintFile() = outputFile;
    return chosen;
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

QString PrinterInUse(const QString &chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString fallback = QPrinterInfo::defaultPrinterName();
    return fallback.isEmpty() ? SystemPrinterNames().value(0) : fallback;
}

QString PrinterInUse()
{
    return PrinterInUse(CurrentPrinterName());
}

QString PrintTargetText(const QString &file, const QString &chosenQueue, const QString &reason)
{
    QString text;
    if (!file.isEmpty()) {
        text = QStringLiteral("파일: %1").arg(QDir::toNativeSeparators(file));
        const QFileInfo folder(QFileInfo(file).absolutePath());
        if (reason.isEmpty() && (!folder.isDir() || !folder.isWritable()))
            text += QStringLiteral("\n폴더에 쓸 수 없습니다.");
    } else {
        const QString queue = PrinterInUse(chosenQueue);
        text = queue.isEmpty() ? QStringLiteral("설치된 프린터가 없습니다.")
                               : QStringLiteral("프린터: %1").arg(queue);
    }
    return reason.isEmpty() ? text : text + u'\n' + reason;
}
