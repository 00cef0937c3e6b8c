#include "platform/EntryLanguages.h"

#include "core/ZiboLanguage.h"

namespace tavlo::platform {
namespace {

// Only the C locale proper turns translations off, as in glibc: "C.UTF-8" is
// a locale of its own, under which LANGUAGE still chooses.
bool meansNoTranslation(const QString& locale) {
    return locale.isEmpty() || locale == u"C" || locale == u"POSIX";
}

}  // namespace

QStringList desktopEntryLanguages() {
    QString locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty()) break;
    }
    if (meansNoTranslation(locale)) return {};
    QStringList languages;
    for (const QString& language : qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
        if (!meansNoTranslation(language)) languages << language;
    }
    return languages.isEmpty() ? QStringList{locale} : languages;
}

QStringList preferredEntryLanguages() {
    QStringList languages = desktopEntryLanguages();
    if (core::ZiboLanguage::choice() != core::ZiboLanguage::System) languages.prepend(core::ZiboLanguage::code());
    return languages;
}

}  // namespace tavlo::platform
