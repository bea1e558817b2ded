#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

// Drives Qt's own print dialog as the code under test opens it (no modal
// runner in place): once the dialog is up, what it shows is noted; with a
// file to choose, its "Print to File" entry (the list's last, after the
// queues) is selected and the file typed in; then its Print button is
// pressed, as a user would.
class RealPrintDialog
{
public:
    struct Shown
    {
        bool opened = false;
        int entry = -1;  // the list's current entry
        int entries = 0; // entries in the list
        QString entryText;
        QString file; // the file field
    };

    explicit RealPrintDialog(const QString &chooseFile = QString()) : m_chooseFile(chooseFile)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { pressPrintOnceUp(); });
        m_poll.start(10);
    }
    const Shown &shown() const { return m_shown; }

private:
    void pressPrintOnceUp()
    {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        m_poll.stop();
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        m_shown.opened = true;
        m_shown.entry = list ? list->currentIndex() : -1;
        m_shown.entries = list ? list->count() : 0;
        m_shown.entryText = list ? list->currentText() : QString();
        m_shown.file = field ? field->text() : QString();
        if (!m_chooseFile.isEmpty() && list && field) {
            list->setCurrentIndex(list->count() - 1);
            field->setText(m_chooseFile);
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (QPushButton *print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            print->click();
        else
            dialog->reject();
    }

    QString m_chooseFile;
    QTimer m_poll;
    Shown m_shown;
};
