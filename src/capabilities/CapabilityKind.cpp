#include "capabilities/CapabilityKind.h"

#include "core/Localization.h"

namespace tavlo::capabilities {

const QList<CapabilityKind>& allCapabilityKinds() {
    static const QList<CapabilityKind> kinds{CapabilityKind::calendar, CapabilityKind::reminders,
                                             CapabilityKind::battery,  CapabilityKind::network,
                                             CapabilityKind::wake,     CapabilityKind::appNotifications};
    return kinds;
}

QString rawValue(CapabilityKind kind) {
    switch (kind) {
        case CapabilityKind::calendar:
            return QStringLiteral("calendar");
        case CapabilityKind::reminders:
            return QStringLiteral("reminders");
        case CapabilityKind::battery:
            return QStringLiteral("battery");
        case CapabilityKind::network:
            return QStringLiteral("network");
        case CapabilityKind::wake:
            return QStringLiteral("wake");
        case CapabilityKind::appNotifications:
            return QStringLiteral("appNotifications");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<CapabilityKind> capabilityKindFromRawValue(const QString& text) {
    for (CapabilityKind kind : allCapabilityKinds()) {
        if (rawValue(kind) == text) return kind;
    }
    return std::nullopt;
}

QString title(CapabilityKind kind) {
    switch (kind) {
        case CapabilityKind::calendar:
            return core::localized("Takvim");
        case CapabilityKind::reminders:
            return core::localized("Anımsatıcılar");
        case CapabilityKind::battery:
            return core::localized("Pil ve güç");
        case CapabilityKind::network:
            return core::localized("Ağ bağlantısı");
        case CapabilityKind::wake:
            return core::localized("Uyanınca özet");
        case CapabilityKind::appNotifications:
            return core::localized("Uygulama bildirimleri");
    }
    Q_UNREACHABLE();
    return {};
}

QString symbol(CapabilityKind kind) {
    switch (kind) {
        case CapabilityKind::calendar:
            return QStringLiteral("calendar");
        case CapabilityKind::reminders:
            return QStringLiteral("checklist");
        case CapabilityKind::battery:
            return QStringLiteral("battery.25percent");
        case CapabilityKind::network:
            return QStringLiteral("wifi");
        case CapabilityKind::wake:
            return QStringLiteral("sun.horizon");
        case CapabilityKind::appNotifications:
            return QStringLiteral("app.badge");
    }
    Q_UNREACHABLE();
    return {};
}

core::PreferenceKey<bool> switchPreference(CapabilityKind kind) {
    return {QStringLiteral("capability.") + rawValue(kind) + QStringLiteral(".enabled"), false};
}

CapabilityEntity entity(CapabilityKind kind) {
    return kind == CapabilityKind::reminders ? CapabilityEntity::reminder : CapabilityEntity::event;
}

QString accessText(CapabilityAccess access) {
    switch (access) {
        case CapabilityAccess::notRequested:
            return QStringLiteral("notRequested");
        case CapabilityAccess::allowed:
            return QStringLiteral("allowed");
        case CapabilityAccess::denied:
            return QStringLiteral("denied");
        case CapabilityAccess::restricted:
            return QStringLiteral("restricted");
    }
    Q_UNREACHABLE();
    return {};
}

}  // namespace tavlo::capabilities
