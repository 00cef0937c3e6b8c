#include "platform/linux/PortalDesktopSettings.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");

// Read answers a variant inside a variant; the signal carries one.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

}  // namespace

PortalDesktopSettings::PortalDesktopSettings(QDBusConnection bus, QObject* parent)
    : DesktopSettings(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) {
        qCWarning(lcPlatform) << "No session bus for the desktop's appearance";
        return;
    }
    if (!bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(settingChanged(QDBusMessage)))) {
        qCWarning(lcPlatform) << "The desktop's appearance changes cannot be followed:" << bus_.lastError().message();
    }
    read(kAppearance, kColorScheme);
    read(kInterfaceGroup, kAnimations);
}

PortalDesktopSettings& PortalDesktopSettings::shared() {
    static auto* settings = new PortalDesktopSettings(QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *settings;
}

void PortalDesktopSettings::read(const QString& group, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, group, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcPlatform) << "The desktop portal gives no" << key << ':' << reply.error().message();
            return;
        }
        take(group, key, reply.argumentAt(0));
    });
}

void PortalDesktopSettings::settingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3) return;
    take(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

void PortalDesktopSettings::take(const QString& group, const QString& key, const QVariant& value) {
    const QVariant plain = unwrapped(value);
    if (group == kAppearance && key == kColorScheme) {
        if (!plain.canConvert<uint>()) return;
        const uint code = plain.toUInt();
        const ColorSchemePreference scheme = code == 1   ? ColorSchemePreference::dark
                                             : code == 2 ? ColorSchemePreference::light
                                                         : ColorSchemePreference::none;
        if (scheme == scheme_) return;
        scheme_ = scheme;
        emit colorSchemeChanged();
    } else if (group == kInterfaceGroup && key == kAnimations) {
        if (plain.metaType() != QMetaType::fromType<bool>()) return;
        if (plain.toBool() == animations_) return;
        animations_ = plain.toBool();
        emit animationsEnabledChanged();
    }
}

}  // namespace tavlo::platform
