/*
 * Completes the menu bar and pop-ups from actions that must already exist. completeMenus first
 * builds an Image menu placed before the Print menu, whose entries mirror the image commands and
 * follow their enabled state. It then adds save and close to the designer pop-up, the paper-change
 * command to the File menu, and FilePrnMFB to the Print menu.
 */
#include "photosheet/mainwindow/mainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>

namespace {

// Matches a top-level menu by its exact caption and returns null when none has it.
QMenu *topMenu(QMenuBar *bar, const QString &title)
{
    for (QAction *top : bar->actions())
        if (top->menu() && top->text() == title)
            return top->menu();
    return nullptr;
}

} // namespace

void TfrmPhotoEdit::buildImageMenu()
{
    auto *image = new QMenu(QStringLiteral("이미지"), menuBar());
    image->setObjectName(QStringLiteral("mmImage"));
    QMenu *print = topMenu(menuBar(), QStringLiteral("인쇄"));
    // When no Print menu is found, the null position appends the Image menu at the end of the bar.
    menuBar()->insertMenu(print ? print->menuAction() : nullptr, image);
    QAction *edit = image->addAction(Action(QStringLiteral("ImageEditCmd"))->text());
    edit->setObjectName(QStringLiteral("mmImage1"));
    // The entry is a separate action that copies only the caption; triggering it triggers
    // ImageEditCmd.
    connect(edit, &QAction::triggered, this, [this] { Action(QStringLiteral("ImageEditCmd"))->trigger(); });
    image->addSeparator();
    // The menu's own captions; each item runs its command with the sender
    // whose Tag picks the direction, and is enabled with that command.
    const struct
    {
        const char *name, *action, *text;
    } items[] = {
        {"N17", "ImageHFlipCmd", "수평 뒤집기"},
        {"N9", "ImageVFlipCmd", "수직 뒤집기"},
        {"N901", "Image90CWCmd", "오른쪽으로 90도 회전"},
        {"N902", "Image90CRWCmd", "왼쪽으로 90도 회전"},
    };
    // The edit entry comes first, so mirrors[i] lines up with names[i]. For example, i = 3 pairs
    // Image90CWCmd with the N901 entry.
    QList<QAction *> mirrors{edit};
    for (const auto &item : items) {
        QAction *command = Action(QLatin1String(item.action));
        QAction *entry = image->addAction(QString::fromUtf8(item.text));
        entry->setObjectName(QLatin1String(item.name));
        // The handlers get the entry as sender, so the command's Tag is copied onto it.
        entry->setProperty("Tag", command->property("Tag"));
        connect(entry, &QAction::triggered, this, [this, entry, command] {
            guarded([&] {
                // Both rotations go to Image90CWCmdExecute, and both flips go to
                // ImageVFlipCmdExecute; the entry's Tag tells them apart.
                if (command->objectName().startsWith(QLatin1String("Image90")))
                    Image90CWCmdExecute(entry);
                else
                    ImageVFlipCmdExecute(entry);
            });
        });
        mirrors << entry;
    }
    const QStringList names = {QStringLiteral("ImageEditCmd"), QStringLiteral("ImageHFlipCmd"),
                               QStringLiteral("ImageVFlipCmd"), QStringLiteral("Image90CWCmd"),
                               QStringLiteral("Image90CRWCmd")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QAction *command = Action(names[i]);
        QAction *entry = mirrors[i];
        // This sets the starting state; the connection below keeps each entry in step afterwards.
        entry->setEnabled(command->isEnabled());
        connect(command, &QAction::enabledChanged, entry, &QAction::setEnabled);
    }
}

void TfrmPhotoEdit::completeMenus()
{
    buildImageMenu();

    // The designer's pop-up also saves and closes the design.
    pmDesigner->addSeparator();
    for (const char *name : {"FileSaveCmd", "FileSaveAsCmd", "FileCloseCmd"})
        pmDesigner->addAction(Action(QLatin1String(name)));

    if (QMenu *file = topMenu(menuBar(), QStringLiteral("파일"))) {
        QAction *change = Action(QStringLiteral("ChangeSheetCmd"));
        // If FileEnvironmentCmd is not in the File menu, Qt appends the action instead.
        file->insertAction(Action(QStringLiteral("FileEnvironmentCmd")), change);
        connect(change, &QAction::triggered, this, [this] { guarded([this] { ChangeSheetCmdExecute(); }); });
    }
    // The check keeps a repeated call from adding FilePrnMFB twice.
    if (QMenu *print = topMenu(menuBar(), QStringLiteral("인쇄"));
        print && !print->actions().contains(Action(QStringLiteral("FilePrnMFB")))) {
        print->addSeparator();
        print->addAction(Action(QStringLiteral("FilePrnMFB")));
    }
}

void TfrmPhotoEdit::ChangeSheetCmdExecute()
{
    // Another paper for the open design: the paper page, with the design
    // kept when a paper is chosen.
    if (!HasDesignOnPaper())
        return;
    // The check box is enabled before it is checked, so the paper page offers the change as an
    // active choice.
    chkChangeSheet->setEnabled(true);
    chkChangeSheet->setChecked(true);
    pnTool->setCurrentWidget(npgSelectSheet);
}
