#include "platform/linux/DesktopDoNotDisturb.h"

#include <QDBusMessage>
#include <QVariantMap>

#include "core/Logging.h"

// GLib's headers use a name Qt defines as a keyword.
#undef signals
#include <gio/gio.h>

namespace tavlo::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kCallMilliseconds = 5000;
constexpr char kBannersSchema[] = "org.gnome.desktop.notifications";
constexpr char kBannersKey[] = "show-banners";

QDBusMessage notificationCall(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    call.setArguments(arguments);
    return call;
}

}  // namespace

NotificationInhibition::NotificationInhibition(QDBusConnection bus, QString reason)
    : bus_(std::move(bus)), reason_(std::move(reason)) {}

bool NotificationInhibition::available() {
    const QDBusMessage reply =
        bus_.call(notificationCall(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")),
                  QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().constFirst().toString().contains(QLatin1String("<method name=\"Inhibit\">"));
}

void NotificationInhibition::setOn(bool on) {
    if (on == cookie_.has_value()) return;
    const QString interface = kService;
    if (on) {
        const QDBusMessage reply =
            bus_.call(notificationCall(interface, QStringLiteral("Inhibit"),
                                       {QStringLiteral("tavlo"), reason_, QVariant::fromValue(QVariantMap())}),
                      QDBus::Block, kCallMilliseconds);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qCWarning(lcPlatform) << "Notifications could not be held back:" << reply.errorMessage();
            return;
        }
        cookie_ = reply.arguments().constFirst().toUInt();
        return;
    }
    const QDBusMessage reply = bus_.call(notificationCall(interface, QStringLiteral("UnInhibit"), {*cookie_}),
                                         QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qCWarning(lcPlatform) << "Holding back notifications could not be ended:" << reply.errorMessage();
    // The cookie is spent either way: a server that lost it has no inhibition of ours left.
    cookie_.reset();
}

bool NotificationBannersSetting::available() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kBannersSchema, TRUE);
    if (!schema) return false;
    const bool hasKey = g_settings_schema_has_key(schema, kBannersKey);
    g_settings_schema_unref(schema);
    return hasKey;
}

void NotificationBannersSetting::setOn(bool on) {
    if (!available()) return;
    GSettings* settings = g_settings_new(kBannersSchema);
    if (!g_settings_set_boolean(settings, kBannersKey, !on))
        qCWarning(lcPlatform) << "The notification banners setting is not writable";
    g_settings_sync();
    g_object_unref(settings);
}

DesktopDoNotDisturb::DesktopDoNotDisturb(QDBusConnection bus, QString reason)
    : inhibition_(std::move(bus), std::move(reason)) {}

DoNotDisturbSwitch* DesktopDoNotDisturb::chosen() {
    if (inhibition_.available()) return &inhibition_;
    if (banners_.available()) return &banners_;
    return nullptr;
}

bool DesktopDoNotDisturb::available() {
    return chosen() != nullptr;
}

void DesktopDoNotDisturb::setOn(bool on) {
    if (DoNotDisturbSwitch* target = chosen()) target->setOn(on);
}

}  // namespace tavlo::platform
