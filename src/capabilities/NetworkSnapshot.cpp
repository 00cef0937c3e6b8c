#include "capabilities/NetworkSnapshot.h"

#include "core/Localization.h"
#include "platform/NetworkPath.h"

namespace tavlo::capabilities {

QString NetworkSnapshot::label() const {
    QString name;
    switch (connection) {
        case Connection::offline:
            return core::localized("Kullanılabilir ağ bağlantısı yok");
        case Connection::wifi:
            name = QStringLiteral("Wi-Fi");
            break;
        case Connection::ethernet:
            name = QStringLiteral("Ethernet");
            break;
        case Connection::other:
            name = core::localized("Ağ");
            break;
    }
    QString text = core::localized("%1 bağlı").arg(name);
    if (expensive) text += QStringLiteral(" · ") + core::localized("Veri kullanımı maliyetli");
    if (constrained) text += QStringLiteral(" · ") + core::localized("Düşük Veri Modu");
    return text;
}

NetworkSnapshot NetworkSnapshot::from(const platform::NetworkPath& path) {
    if (!path.satisfied) return {};
    NetworkSnapshot snapshot;
    switch (path.medium) {
        case platform::NetworkPath::Medium::wifi:
            snapshot.connection = Connection::wifi;
            break;
        case platform::NetworkPath::Medium::ethernet:
            snapshot.connection = Connection::ethernet;
            break;
        case platform::NetworkPath::Medium::other:
            snapshot.connection = Connection::other;
            break;
    }
    snapshot.expensive = path.expensive;
    snapshot.constrained = path.constrained;
    return snapshot;
}

}  // namespace tavlo::capabilities
