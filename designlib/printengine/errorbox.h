#pragma once

#include <QString>

class QObject;

// The print engine's error box: an information box with one OK button
// reading the sender's class name, " Error...", two carriage returns and
// the message.  A widget sender owns the box.
void VLPShowError(const QObject *sender, const QString &msg);
// For senders that are not QObjects (or whose class has no meta-object of
// its own): the class name given explicitly.
void VLPShowError(const QString &senderClassName, const QString &msg);
