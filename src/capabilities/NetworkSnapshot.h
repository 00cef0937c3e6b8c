#pragma once

#include <QString>

namespace tavlo::platform {
struct NetworkPath;
}

namespace tavlo::capabilities {

// One reading of the network path.
struct NetworkSnapshot {
    enum class Connection { offline, wifi, ethernet, other };

    Connection connection = Connection::offline;
    bool expensive = false;
    bool constrained = false;

    bool connected() const { return connection != Connection::offline; }
    // "Wi-Fi bağlı · Veri kullanımı maliyetli", or "Kullanılabilir ağ bağlantısı yok".
    QString label() const;

    // A path without a usable route is offline with both flags off.
    static NetworkSnapshot from(const platform::NetworkPath& path);

    friend bool operator==(const NetworkSnapshot&, const NetworkSnapshot&) = default;
};

}  // namespace tavlo::capabilities
