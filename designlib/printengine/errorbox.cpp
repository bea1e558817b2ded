/*
 * Shows the print engine's error notices through the current Prompter as an information box with
 * one OK button. The body is the sender's class name, " Error...", two carriage returns and the
 * message. A widget sender's top-level window owns the box, and the string overload shows it
 * without an owner.
 */
#include "designlib/printengine/errorbox.h"

#include "platform/ui/prompter.h"

#include <QMetaObject>
#include <QWidget>

namespace {

// The library's notices are all captioned "안내".
const QString kCaption = QStringLiteral("안내");

QString errorText(const QString &className, const QString &msg)
{
    return className + QStringLiteral(" Error...") + QChar(13) + QChar(13) + msg;
}

} // namespace

void VLPShowError(const QObject *sender, const QString &msg)
{
    // A null sender gives an empty class name, so the text starts with " Error...".
    const QString className = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    QWidget *owner = nullptr;
    if (auto *widget = qobject_cast<const QWidget *>(sender))
        owner = widget->window();
    Prompter::current().ask(owner, kCaption, errorText(className, msg), Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}

void VLPShowError(const QString &senderClassName, const QString &msg)
{
    Prompter::current().ask(nullptr, kCaption, errorText(senderClassName, msg), Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}
