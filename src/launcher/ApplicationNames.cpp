#include "launcher/ApplicationNames.h"

#include <QFileInfo>

#include "platform/EntryLanguages.h"

namespace tavlo::launcher::ApplicationNames {

QStringList preferredLanguages() {
    return platform::preferredEntryLanguages();
}

Names names(const QString& desktopFilePath, const QStringList& preferences) {
    const auto entry = platform::DesktopEntry::load(desktopFilePath);
    return names(desktopFilePath, entry ? &*entry : nullptr, preferences);
}

Names names(const QString& desktopFilePath, const platform::DesktopEntry* entry, const QStringList& preferences) {
    QString fallback = QFileInfo(desktopFilePath).fileName();
    if (fallback.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) fallback.chop(8);

    Names result;
    const QString plainName = entry ? entry->string(QStringLiteral("Name")).value_or(QString()) : QString();
    const QString localized =
        entry ? entry->localeString(QStringLiteral("Name"), preferences).value_or(QString()) : QString();
    // An empty translation ("Name[tr]=") names nothing; the next name stands in.
    result.name = !localized.isEmpty() ? localized : !plainName.isEmpty() ? plainName : fallback;
    for (const QString& alias : {fallback, plainName}) {
        if (!alias.isEmpty()) result.aliases.append(alias);
    }
    return result;
}

}  // namespace tavlo::launcher::ApplicationNames
