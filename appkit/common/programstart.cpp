/*
 * Names the application on each call and prepares the heap, font substitutes and Korean Qt texts
 * once per process.
 */
#include "appkit/common/programstart.h"

#include "appkit/common/translations.h"
#include "platform/core/fonts.h"
#include "platform/core/heap.h"

#include <QCoreApplication>

void PrepareProgram(const QString &name)
{
    QCoreApplication::setApplicationName(name);
    // A function-local static runs its initializer exactly once, even under concurrent calls.
    static const bool prepared = [] {
        // Where main() has not already.
        PrepareHeap();
        installFontSubstitutes();
        if (!InstallKoreanTranslations())
            qWarning("Qt's Korean texts are missing: its own buttons and dialogs stay in English");
        return true;
    }();
    Q_UNUSED(prepared);
}
