/*
 * Shows an end-user agreement, read as UTF-8 from a file or resource, in a read-only text box,
 * with a print button and an OK button that accepts the dialog. Printing goes through a print
 * dialog run by DialogKit and then PrintTo, which sends the text box's document to the chosen
 * printer under kJobTitle.
 */
#include "appkit/about/legal.h"

#include "platform/ui/dialogkit.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

const QString TfrmLegal::kJobTitle = QStringLiteral("Velmora 소프트웨어 최종 사용자 사용권 계약");

QString TfrmLegal::AgreementText(const QString &agreementFile)
{
    QFile file(agreementFile);
    // A file that cannot be opened gives an empty text, and the dialog then shows an empty box.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Qt::Tool gives the dialog a tool window's frame.
TfrmLegal::TfrmLegal(const QString &agreementFile, QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmLegal"));
    setWindowTitle(QStringLiteral(" Velmora 소프트웨어 최종 사용자 사용권 계약"));
    resize(508, 378);
    auto *lay = new QVBoxLayout(this);
    memLegal = new QTextEdit(this);
    memLegal->setObjectName(QStringLiteral("memLegal"));
    memLegal->setReadOnly(true);
    // No wrapping, with both scroll bars always on, keeps the agreement's lines as they are in the
    // file.
    memLegal->setLineWrapMode(QTextEdit::NoWrap);
    memLegal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLegal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLegal->setPlainText(AgreementText(agreementFile));
    lay->addWidget(memLegal, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPrint = new QPushButton(QStringLiteral("인쇄"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnOK = new QPushButton(QStringLiteral("확인"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnOK);
    lay->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmLegal::btnPrintClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmLegal::btnOKClick);
}

void TfrmLegal::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kJobTitle);
    QPrintDialog dialog(&printer, this);
    // Only an accepted print dialog prints; a cancel sends nothing.
    if (DialogKit::runModal(dialog) == QDialog::Accepted)
        PrintTo(printer);
}

void TfrmLegal::PrintTo(QPrinter &printer)
{
    // The name is set again so that PrintTo gives the same job title when it is called without the
    // dialog.
    printer.setDocName(kJobTitle);
    memLegal->document()->print(&printer);
}

void TfrmLegal::btnOKClick()
{
    accept();
}
