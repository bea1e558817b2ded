#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

// The texts Qt itself puts on a program's windows, read the way a user sees
// them: the box or dialog is laid out and painted (grabbed) first, and the
// keyboard marks ("예(&Y)", "&Open") are left out.
namespace qttexts {

inline QString seen(QString text)
{
    static const QRegularExpression mark(QStringLiteral("\\(&.\\)"));
    return text.remove(mark).remove(u'&');
}

// The standard buttons of a message box owned by parent, in sorted order.
inline QStringList messageBoxButtons(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("질의"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok, parent);
    box.grab();
    QStringList texts;
    for (QAbstractButton *b : box.findChild<QDialogButtonBox *>()->buttons())
        texts.append(seen(b->text()));
    texts.sort();
    return texts;
}

// The accept and reject buttons and the labels, in sorted order, of the open-file dialog
// Qt draws itself, owned by parent.
inline QStringList openDialogTexts(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.grab();
    QStringList texts;
    for (QAbstractButton *b : dialog.findChild<QDialogButtonBox *>()->buttons())
        texts.append(seen(b->text()));
    for (const char *name : {"fileNameLabel", "fileTypeLabel", "lookInLabel"})
        if (auto *label = dialog.findChild<QLabel *>(QLatin1String(name)))
            texts.append(seen(label->text()));
    texts.sort();
    return texts;
}

inline QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// What a Korean screen shows for both.
inline const QStringList kMessageBoxButtons = sorted({"예", "아니요", "취소", "확인"});
inline const QStringList kOpenDialogTexts =
    sorted({"열기", "취소", "파일 이름:", "파일 형식:", "다음에서 찾기:"});

} // namespace qttexts
