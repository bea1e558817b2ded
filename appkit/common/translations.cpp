/*
 * Qt's own Korean catalogue is loaded from Qt's translations folder and installed on the
 * application once; the installed translator is remembered for later calls.
 */
#include "appkit/common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

bool InstallKoreanTranslations()
{
    // Set only after a successful install, so a failed load is tried again on the next call.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // "qt_ko" names the catalogues of every Qt module the desktop has.
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Released only after installing; on a failed load the unique_ptr deletes it.
    installed = translator.release();
    return true;
}
