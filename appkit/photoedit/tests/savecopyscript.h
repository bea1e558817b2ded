#pragma once

#include "platform/testmain/fulldisk.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// An editor's own save button clicked as its user would: the real save
// dialog opens, takes the target and is accepted; the disk holds no file
// larger than fullAt bytes meanwhile.
inline void SaveCopyOntoFullDisk(QToolButton *button, const QString &target, rlim_t fullAt)
{
    QTimer::singleShot(0, [target] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible()) {
                dialog->selectFile(target);
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
            }
    });
    const FullDisk disk(fullAt);
    QTest::mouseClick(button, Qt::LeftButton);
}
