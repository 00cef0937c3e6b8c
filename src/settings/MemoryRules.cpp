#include "settings/MemoryRules.h"

#include "core/Localization.h"
#include "core/Text.h"
#include "core/ZiboLanguage.h"

namespace tavlo::settings {

QList<server::MokuMemory> filteredMemories(const QList<server::MokuMemory>& memories, const QString& search) {
    const QString needle = search.trimmed();
    if (needle.isEmpty()) return memories;
    const QLocale locale = core::ZiboLanguage::locale();
    const QString lowered = locale.toLower(needle);
    QList<server::MokuMemory> found;
    for (const server::MokuMemory& memory : memories) {
        if (locale.toLower(memory.content).contains(lowered) || locale.toLower(memory.kindLabel()).contains(lowered))
            found.append(memory);
    }
    return found;
}

bool fitsMemoryLimit(const QString& text) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && core::graphemeCount(trimmed) <= kMemoryLimit;
}

QString memoryCounter(const QString& text) {
    return core::localized("%1/1.200").arg(core::graphemeCount(text));
}

bool overMemoryLimit(const QString& text) {
    return core::graphemeCount(text) > kMemoryLimit;
}

QString memoryKindSymbol(const QString& kind) {
    if (kind == u"preference") return QStringLiteral("slider.horizontal.3");
    if (kind == u"fact") return QStringLiteral("lightbulb");
    if (kind == u"decision") return QStringLiteral("checkmark.seal");
    if (kind == u"event") return QStringLiteral("calendar");
    return QStringLiteral("plus.bubble");
}

}  // namespace tavlo::settings
