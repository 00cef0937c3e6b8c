#include "core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "core/Logging.h"

namespace tavlo::core {

bool useQtTranslations(const QString& languageCode) {
    // "qt" is the catalogue that pulls in the ones of each Qt module (qtbase, qtmultimedia, ...).
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(languageCode), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        qCWarning(lcApp) << "Qt's own texts stay English: no catalogue for" << languageCode << "in" << folder;
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace tavlo::core
