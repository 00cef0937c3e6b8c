#include "launcher/Item.h"

namespace tavlo::launcher {

Item::Item(QUuid id, QString name, QString type, std::optional<QString> value, std::optional<QString> icon)
    : id(id), name(std::move(name)), type(std::move(type)), value(std::move(value)), icon(std::move(icon)) {}

Item::Item(QString name, QString type, std::optional<QString> value, std::optional<QString> icon)
    : Item(QUuid::createUuid(), std::move(name), std::move(type), std::move(value), std::move(icon)) {}

QString Item::groupName() const {
    if (!group) return kDefaultFolder;
    const QString trimmed = group->trimmed();
    return trimmed.isEmpty() ? kDefaultFolder : trimmed;
}

bool Item::usageMatchesTarget() const {
    return usage && value && usage->target == *value && usage->type == type;
}

qint64 Item::launchCount() const {
    if (!usageMatchesTarget()) return 0;
    return std::max<qint64>(usage->count, 0);
}

std::optional<QDateTime> Item::lastOpened() const {
    if (!usageMatchesTarget() || usage->count <= 0) return std::nullopt;
    return usage->lastOpened;
}

}  // namespace tavlo::launcher
