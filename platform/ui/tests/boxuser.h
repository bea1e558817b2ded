#pragma once

#include "platform/ui/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

// The user in front of the program's real message boxes (QMessageBox, the
// Prompter the program has), for as long as the object lives: every 100 ms
// the box that is up is answered as a person would, by Return or by a click
// on its first button.  A box still up after the limit is closed by the
// test itself and counted as unanswered, so a box nobody can answer fails
// the test instead of holding it for ever.
class BoxUser
{
public:
    enum class Answer { Key, Click };

    explicit BoxUser(Answer how, int limitMs = 2000) : m_how(how), m_limitMs(limitMs)
    {
        m_previous = &Prompter::current();
        Prompter::setCurrent(nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(100);
    }
    ~BoxUser() { Prompter::setCurrent(m_previous); }
    BoxUser(const BoxUser &) = delete;
    BoxUser &operator=(const BoxUser &) = delete;

    // The texts of the boxes seen, in order.
    const QStringList &texts() const { return m_texts; }
    int unanswered() const { return m_unanswered; }

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != m_box) {
            m_box = box;
            m_texts.append(box->text());
            m_since.start();
        }
        if (m_since.elapsed() > m_limitMs) {
            ++m_unanswered;
            box->done(0);
            return;
        }
        if (m_how == Answer::Key)
            QTest::keyClick(box, Qt::Key_Return);
        else if (!box->buttons().isEmpty())
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    }

    Answer m_how;
    int m_limitMs;
    Prompter *m_previous = nullptr;
    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    QElapsedTimer m_since;
    QStringList m_texts;
    int m_unanswered = 0;
};
