#include "platform/linux/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "core/Logging.h"
#include "platform/linux/DBusMenuExport.h"

namespace tavlo::platform {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

QString nextServiceName() {
    static int instances = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++instances);
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(Identity identity, DBusMenuExport& menu, QObject* parent)
    : QObject(parent),
      identity_(std::move(identity)),
      serviceName_(nextServiceName()),
      watcher_(kWatcherService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration) {
    registerStatusNotifierTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    constexpr auto exported =
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties;
    if (!bus.registerObject(kItemPath, this, exported) || !bus.registerObject(kMenuPath, &menu, exported))
        qCWarning(lcPlatform) << "The status item could not be put on the session bus:" << bus.lastError().message();
    if (!bus.registerService(serviceName_))
        qCWarning(lcPlatform) << "The status item's name was refused:" << bus.lastError().message();
    // A panel that starts later, or starts again, finds the item only when it is told of it.
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { registerWithWatcher(); });
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Giving the name up is what tells the watcher that the item is gone.
    bus.unregisterService(serviceName_);
    bus.unregisterObject(kMenuPath);
    bus.unregisterObject(kItemPath);
}

bool StatusNotifierItem::watcherPresent() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kWatcherService);
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
    pixmaps_ = statusNotifierPixmaps(icon);
    emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& toolTip) {
    if (toolTip == toolTip_) return;
    toolTip_ = toolTip;
    emit NewToolTip();
}

StatusNotifierToolTip StatusNotifierItem::toolTip() const {
    return {identity_.iconName, {}, toolTip_, QString()};
}

QDBusObjectPath StatusNotifierItem::menu() const {
    return QDBusObjectPath(kMenuPath);
}

void StatusNotifierItem::Activate(int x, int y) {
    emit menuRequested(x, y);
}

void StatusNotifierItem::SecondaryActivate(int x, int y) {
    emit menuRequested(x, y);
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    emit menuRequested(x, y);
}

void StatusNotifierItem::Scroll(int, const QString&) {}

void StatusNotifierItem::registerWithWatcher() {
    if (!watcherPresent()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                       kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        pending->deleteLater();
        const QDBusPendingReply<> reply = *pending;
        if (reply.isError()) {
            qCWarning(lcPlatform) << "The panel did not take the status item:" << reply.error().message();
            return;
        }
        qCInfo(lcPlatform) << "The status item is registered with the panel as" << serviceName_;
        emit registered();
    });
}

}  // namespace tavlo::platform
