#include "platform/EntryLanguages.h"

#include "core/ZiboLanguage.h"

namespace tavlo::platform {
namespace {

bool meansNoTranslation(const QString& locale) {
    const QString name = locale.section(u'.', 0, 0).section(u'@', 0, 0);
    return name.isEmpty() || name == u"C" || name == u"POSIX";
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
