#include "server/MokuMemory.h"

#include "core/Dates.h"
#include "core/Localization.h"
#include "core/StrictJson.h"
#include "core/ZiboLanguage.h"

namespace tavlo::server {

MokuMemory MokuMemory::fromJson(const QJsonObject& object, const QString& path) {
    const core::JsonObjectReader reader(object, path);
    return MokuMemory{reader.string(QStringLiteral("id")),        reader.string(QStringLiteral("kind")),
                      reader.string(QStringLiteral("content")),   reader.boolean(QStringLiteral("pinned")),
                      reader.string(QStringLiteral("createdAt")), reader.string(QStringLiteral("updatedAt"))};
}

QJsonObject MokuMemory::toJson() const {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("content"), content},
        {QStringLiteral("pinned"), pinned},
        {QStringLiteral("createdAt"), createdAt},
        {QStringLiteral("updatedAt"), updatedAt},
    };
}

QString MokuMemory::kindLabel() const {
    if (kind == QLatin1String("preference")) return core::localized("Tercih");
    if (kind == QLatin1String("fact")) return core::localized("Bilgi");
    if (kind == QLatin1String("decision")) return core::localized("Karar");
    if (kind == QLatin1String("event")) return core::localized("Anı");
    return core::localized("Senin eklediğin");
}

QString MokuMemory::updatedLabel() const {
    const std::optional<QDateTime> updated = core::parseIso8601(updatedAt, core::FractionalSeconds::Required);
    if (!updated) return core::localized("Yakın zamanda güncellendi");
    const QLocale locale = core::ZiboLanguage::locale();
    const QString format =
        locale.language() == QLocale::Turkish ? QStringLiteral("d MMM yyyy") : QStringLiteral("MMM d, yyyy");
    return core::localized("Son güncelleme %@")
        .replace(QStringLiteral("%@"), locale.toString(updated->toLocalTime().date(), format));
}

}  // namespace tavlo::server
