#pragma once

#include <QDialog>

class QPrinter;
class QPushButton;
class QTextEdit;

// A program's end-user agreement, read-only, with a button to print it.
class TfrmLegal : public QDialog
{
    Q_OBJECT

public:
    static const QString kJobTitle;

    // agreementFile: the text (a file or resource).
    explicit TfrmLegal(const QString &agreementFile, QWidget *parent = nullptr);

    // The print dialog, then the agreement onto the printer chosen.
    void btnPrintClick();
    void btnOKClick();
    // The agreement under the job title onto printer.
    void PrintTo(QPrinter &printer);

    // The agreement text of the file; empty when it cannot be read.
    static QString AgreementText(const QString &agreementFile);

    QTextEdit *memLegal = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnOK = nullptr;
};
