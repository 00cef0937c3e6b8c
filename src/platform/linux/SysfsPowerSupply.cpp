#include "platform/linux/SysfsPowerSupply.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/Logging.h"

namespace tavlo::platform {

namespace {

std::optional<QString> readValue(const QDir& supply, const QString& name) {
    QFile file(supply.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll()).trimmed();
}

std::optional<qint64> readNumber(const QDir& supply, const QString& name) {
    const std::optional<QString> text = readValue(supply, name);
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 number = text->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

// Energy (µWh) where the battery reports it, else charge (µAh).
std::optional<std::pair<qint64, qint64>> readCharge(const QDir& supply) {
    for (const char* unit : {"energy", "charge"}) {
        const QString prefix = QString::fromLatin1(unit);
        const std::optional<qint64> now = readNumber(supply, prefix + QStringLiteral("_now"));
        const std::optional<qint64> full = readNumber(supply, prefix + QStringLiteral("_full"));
        if (now && full) return std::pair{*now, *full};
    }
    return std::nullopt;
}

std::optional<BatteryReading> readBattery(const QDir& supply) {
    if (readValue(supply, QStringLiteral("type")) != QStringLiteral("Battery")) return std::nullopt;
    if (readValue(supply, QStringLiteral("scope")) == QStringLiteral("Device")) return std::nullopt;
    if (readValue(supply, QStringLiteral("present")) == QStringLiteral("0")) return std::nullopt;
    const auto charge = readCharge(supply);
    if (!charge || charge->second <= 0) return std::nullopt;
    const QString status = readValue(supply, QStringLiteral("status")).value_or(QString());
    BatteryReading reading;
    reading.now = charge->first;
    reading.full = charge->second;
    reading.onBattery = status == QStringLiteral("Discharging");
    reading.charging = status == QStringLiteral("Charging");
    return reading;
}

}  // namespace

SysfsPowerSupply::SysfsPowerSupply(QString root, QDBusConnection systemBus, QObject* parent)
    : PowerSupply(parent), root_(std::move(root)) {
    if (!systemBus.isConnected()) {
        qCWarning(lcPlatform) << "No system bus: battery changes are seen only by polling";
        return;
    }
    const QString upower = QStringLiteral("org.freedesktop.UPower");
    // Any device's property, and devices coming and going.
    systemBus.connect(upower, QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this, SLOT(upowerChanged()));
    for (const QString& signal : {QStringLiteral("DeviceAdded"), QStringLiteral("DeviceRemoved")}) {
        systemBus.connect(upower, QStringLiteral("/org/freedesktop/UPower"), upower, signal, this,
                          SLOT(upowerChanged()));
    }
}

SysfsPowerSupply& SysfsPowerSupply::shared() {
    static auto* instance = new SysfsPowerSupply(QStringLiteral("/sys/class/power_supply"),
                                                 QDBusConnection::systemBus(), QCoreApplication::instance());
    return *instance;
}

std::optional<BatteryReading> SysfsPowerSupply::internalBattery() const {
    const QDir root(root_);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        if (auto reading = readBattery(QDir(root.filePath(name)))) return reading;
    }
    return std::nullopt;
}

void SysfsPowerSupply::upowerChanged() {
    emit changed();
}

}  // namespace tavlo::platform
