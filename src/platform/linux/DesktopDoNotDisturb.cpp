#include "platform/linux/DesktopDoNotDisturb.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include "core/Logging.h"
#include "platform/linux/GioModule.h"

namespace tavlo::platform {
namespace {

const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kCallMilliseconds = 5000;
const QString kDBusProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDunstInterface = QStringLiteral("org.dunstproject.cmd0");

QDBusMessage notificationCall(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, interface, method);
    call.setArguments(arguments);
    // Only the server that runs is asked: a call that started one would start whichever server the bus has a file
    // for (dunst installed beside GNOME), before the desktop's own takes the name, and pause that one instead.
    call.setAutoStartService(false);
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

std::optional<bool> NotificationInhibition::switchOn(std::optional<bool>) {
    // An inhibition of a program that left the bus is gone: a resumed session holds a new one, and nothing of
    // the desktop's own is put back at the end.
    if (cookie_) return std::nullopt;
    const QDBusMessage reply =
        bus_.call(notificationCall(kNotificationsService, QStringLiteral("Inhibit"),
                                   {QStringLiteral("tavlo"), reason_, QVariant::fromValue(QVariantMap())}),
                  QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCWarning(lcPlatform) << "Notifications could not be held back:" << reply.errorMessage();
        return std::nullopt;
    }
    cookie_ = reply.arguments().constFirst().toUInt();
    return std::nullopt;
}

void NotificationInhibition::switchOff() {
    if (!cookie_) return;
    const QDBusMessage reply =
        bus_.call(notificationCall(kNotificationsService, QStringLiteral("UnInhibit"), {*cookie_}), QDBus::Block,
                  kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qCWarning(lcPlatform) << "Holding back notifications could not be ended:" << reply.errorMessage();
    // The cookie is spent either way: a server that lost it has no inhibition of ours left.
    cookie_.reset();
}

bool NotificationBannersSetting::available() {
    GioModule* gio = loadedGio();
    return gio && gio->bannersSettingAvailable();
}

std::optional<bool> NotificationBannersSetting::switchOn(std::optional<bool> wasOn) {
    if (!hiddenBefore_ && available()) {
        hiddenBefore_ = wasOn ? *wasOn : !loadedGio()->bannersShown();
        loadedGio()->showBanners(false);
    }
    return hiddenBefore_;
}

void NotificationBannersSetting::switchOff() {
    if (!hiddenBefore_ || !available()) return;
    loadedGio()->showBanners(!*hiddenBefore_);
    hiddenBefore_.reset();
}

bool NotificationBannersSetting::putBack(bool wasOn) {
    return available() && loadedGio()->showBanners(!wasOn);
}

DunstPause::DunstPause(QDBusConnection bus) : bus_(std::move(bus)) {}

std::optional<bool> DunstPause::paused() {
    const QDBusMessage reply =
        bus_.call(notificationCall(kDBusProperties, QStringLiteral("Get"), {kDunstInterface, QStringLiteral("paused")}),
                  QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

bool DunstPause::available() {
    return paused().has_value();
}

std::optional<bool> DunstPause::switchOn(std::optional<bool> wasOn) {
    if (pausedBefore_) return pausedBefore_;
    pausedBefore_ = wasOn ? wasOn : paused();
    if (!pausedBefore_) {
        qCWarning(lcPlatform) << "dunst did not tell whether it is paused";
        return std::nullopt;
    }
    setPaused(true);
    return pausedBefore_;
}

void DunstPause::switchOff() {
    if (!pausedBefore_) return;
    setPaused(*pausedBefore_);
    pausedBefore_.reset();
}

bool DunstPause::putBack(bool wasOn) {
    return setPaused(wasOn);
}

bool DunstPause::setPaused(bool pause) {
    const QDBusMessage reply = bus_.call(
        notificationCall(kDBusProperties, QStringLiteral("Set"),
                         {kDunstInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(pause))}),
        QDBus::Block, kCallMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    qCWarning(lcPlatform) << "dunst's pause could not be set:" << reply.errorMessage();
    return false;
}

DesktopDoNotDisturb::DesktopDoNotDisturb(QDBusConnection bus, QString reason)
    : bus_(bus),
      inhibition_(bus, std::move(reason)),
      dunst_(bus),
      serverWatcher_(kNotificationsService, bus, QDBusServiceWatcher::WatchForOwnerChange) {
    QObject::connect(&serverWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, &serverWatcher_, [this] {
        ownerChanged_ = true;
        if (changed_) changed_();
    });
}

void DesktopDoNotDisturb::watchAvailability(std::function<void()> changed) {
    changed_ = std::move(changed);
}

DoNotDisturbSwitch* DesktopDoNotDisturb::chosen() {
    const QDBusMessage reply =
        bus_.call(notificationCall(kNotificationsService, QStringLiteral("GetServerInformation")), QDBus::Block,
                  kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return nullptr;
    const QString server = reply.arguments().constFirst().toString();
    DoNotDisturbSwitch* candidate = nullptr;
    if (server.compare(QLatin1String("gnome-shell"), Qt::CaseInsensitive) == 0)
        candidate = &banners_;
    else if (server.compare(QLatin1String("Plasma"), Qt::CaseInsensitive) == 0)
        candidate = &inhibition_;
    else if (server.compare(QLatin1String("dunst"), Qt::CaseInsensitive) == 0)
        candidate = &dunst_;
    return candidate && candidate->available() ? candidate : nullptr;
}

bool DesktopDoNotDisturb::available() {
    return switchedOn_ != nullptr || chosen() != nullptr;
}

std::optional<bool> DesktopDoNotDisturb::switchOn(std::optional<bool> wasOn) {
    // Another server took the name (GNOME Shell after a dunst the bus had started, a server that started anew): the
    // switch made on the one before is ended, and the one that runs now is chosen again.
    if (ownerChanged_.exchange(false))
        if (DoNotDisturbSwitch* held = switchedOn_.exchange(nullptr)) held->switchOff();
    DoNotDisturbSwitch* target = switchedOn_ ? switchedOn_.load() : chosen();
    if (!target) return std::nullopt;
    if (!wasOn && target == lastHeld_) wasOn = heldBefore_;
    const std::optional<bool> before = target->switchOn(wasOn);
    switchedOn_ = target;
    lastHeld_ = target;
    heldBefore_ = before;
    return before;
}

void DesktopDoNotDisturb::switchOff() {
    lastHeld_ = nullptr;
    heldBefore_.reset();
    if (DoNotDisturbSwitch* target = switchedOn_.exchange(nullptr)) target->switchOff();
}

bool DesktopDoNotDisturb::putBack(bool wasOn) {
    DoNotDisturbSwitch* target = chosen();
    return target && target->putBack(wasOn);
}

}  // namespace tavlo::platform
