#pragma once

#include <QDialog>

class QPrinter;
class QPushButton;
class QTextEdit;

// The end-user agreement, read-only, with a button to print it.
class TfrmLegal : public QDialog
{
    Q_OBJECT

public:
    static const QString kJobTitle;

    explicit TfrmLegal(QWidget *parent = nullptr);

    // The print dialog, then the agreement onto the printer chosen.
    void btnPrintClick();
    void btnOKClick();
    // The agreement under the job title onto printer.
    void PrintTo(QPrinter &printer);

    // The agreement text the window shows.
    static QString AgreementText();

    QTextEdit *memLegal = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnOK = nullptr;
};
