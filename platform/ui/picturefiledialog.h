#pragma once

#include <QList>
#include <QQueue>
#include <QString>

class QWidget;

// The open-picture dialog every picture object asks for a file through, so
// tests can script the choice and never block on a window.
class PictureFileDialog
{
public:
    struct Request
    {
        QWidget *owner = nullptr;
        QString startFolder; // empty: the dialog's own default
        QString filter;      // Qt's form: "Name (*.a *.b);;Name (*.c)"
    };

    virtual ~PictureFileDialog() = default;
    // The chosen file, or an empty string when the user cancelled.
    virtual QString choose(const Request &request) = 0;

    // The filter offering every picture kind a design holds.
    static QString pictureFilter();

    static PictureFileDialog &current();          // a QFileDialog unless replaced
    static void setCurrent(PictureFileDialog *d); // nullptr restores the QFileDialog
};

// A modal QFileDialog that opens an existing file.
class QtPictureFileDialog : public PictureFileDialog
{
public:
    QString choose(const Request &request) override;
};

// For tests: answers from a queue (an empty answer cancels), records every
// request, and cancels when the queue is empty.  Installs itself for its
// lifetime and puts the previous dialog back when it ends.
class ScriptedPictureFileDialog : public PictureFileDialog
{
public:
    ScriptedPictureFileDialog();
    ~ScriptedPictureFileDialog() override;
    ScriptedPictureFileDialog(const ScriptedPictureFileDialog &) = delete;
    ScriptedPictureFileDialog &operator=(const ScriptedPictureFileDialog &) = delete;

    void enqueue(const QString &fileName) { m_answers.enqueue(fileName); }
    const QList<Request> &requests() const { return m_requests; }
    QString choose(const Request &request) override;

private:
    QQueue<QString> m_answers;
    QList<Request> m_requests;
    PictureFileDialog *m_previous = nullptr;
};
