#include "platform/linux/SessionBusNotificationCalls.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>
#include <atomic>
#include <deque>
#include <utility>

#include "core/Logging.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gio.h>

namespace tavlo::platform {
namespace {

constexpr char kNotifications[] = "org.freedesktop.Notifications";

QString fromUtf8(const gchar* text) {
    return QString::fromUtf8(text ? text : "");
}

// A map that forgets its oldest keys beyond a capacity.
template <typename Key, typename Value>
class BoundedMap {
public:
    explicit BoundedMap(int capacity) : capacity_(capacity) {}

    void insert(const Key& key, Value value) {
        if (!values_.contains(key)) order_.push_back(key);
        values_.insert(key, std::move(value));
        while (int(order_.size()) > capacity_) {
            values_.remove(order_.front());
            order_.pop_front();
        }
    }
    std::optional<Value> value(const Key& key) const {
        const auto found = values_.constFind(key);
        return found == values_.cend() ? std::nullopt : std::optional<Value>(*found);
    }
    // Left in the order list until it comes round; a later insert of the key counts from then.
    std::optional<Value> take(const Key& key) {
        std::optional<Value> taken = value(key);
        values_.remove(key);
        return taken;
    }

private:
    int capacity_;
    QHash<Key, Value> values_;
    std::deque<Key> order_;
};

// A Notify call waiting for its answer.
struct Unanswered {
    NotificationCalls::Call call;
    quint32 replacesId = 0;
};

// The caller's unique name and the call's serial: what its answer refers to.
using CallKey = QPair<QString, quint32>;

// A connection of its own to the session bus, not shared with Qt or GIO; null with the error set when there is none.
GDBusConnection* privateSessionConnection(GError** error) {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error);
    if (!address) return nullptr;
    GDBusConnection* connection =
        g_dbus_connection_new_for_address_sync(address,
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, error);
    g_free(address);
    return connection;
}

void closeConnection(GDBusConnection* connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

// Asks the bus to make the connection a monitor of the messages the rules match; false with the error set when refused.
bool becomeMonitor(GDBusConnection* connection, const QStringList& rules, GError** error) {
    GVariantBuilder ruleList;
    g_variant_builder_init(&ruleList, G_VARIANT_TYPE("as"));
    for (const QString& rule : rules) g_variant_builder_add(&ruleList, "s", rule.toUtf8().constData());
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
        g_variant_new("(asu)", &ruleList, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, error);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace

struct SessionBusNotificationCalls::Monitor {
    // Set while installing, before the filter exists; read-only afterwards.
    GDBusConnection* connection = nullptr;
    guint filterId = 0;
    QString uniqueName;
    std::atomic<bool> installed{false};

    // The connection's worker thread only.
    BoundedMap<CallKey, Unanswered> unanswered{kPendingCapacity};
    // The service's notification id to the identifier of the call it answered.
    BoundedMap<quint32, QString> identifiers{kPendingCapacity};

    // The connection on which a refused monitor is asked for again, kept while the bus refuses, so that
    // checking again opens no new connection and logs the refusal once. Guarded by probeMutex.
    QMutex probeMutex;
    GDBusConnection* probe = nullptr;
    bool refusalLogged = false;

    mutable QMutex mutex;
    // Guarded by mutex.
    SessionBusNotificationCalls* owner = nullptr;
    QList<Call> recent;
    QList<Call> queue;

    // The connection's filter: runs on its worker thread.
    static GDBusMessage* filter(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data);
    void received(GDBusMessage* message);
    void called(GDBusMessage* message);
    void answered(Unanswered unanswered, quint32 id);
};

GDBusMessage* SessionBusNotificationCalls::Monitor::filter(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                                           gpointer data) {
    auto& monitor = **static_cast<std::shared_ptr<Monitor>*>(data);
    if (!incoming) return message;
    const GDBusMessageType type = g_dbus_message_get_message_type(message);
    const bool answer = type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR;
    // The answer to this connection's own BecomeMonitor goes on to its caller.
    if (answer && fromUtf8(g_dbus_message_get_destination(message)) == monitor.uniqueName) return message;
    // Everything else is consumed here: GDBus would answer a monitored call itself, and a monitor must not send.
    monitor.received(message);
    g_object_unref(message);
    return nullptr;
}

void SessionBusNotificationCalls::Monitor::received(GDBusMessage* message) {
    switch (g_dbus_message_get_message_type(message)) {
        case G_DBUS_MESSAGE_TYPE_METHOD_CALL:
            called(message);
            return;
        case G_DBUS_MESSAGE_TYPE_METHOD_RETURN: {
            std::optional<Unanswered> call = unanswered.take(
                {fromUtf8(g_dbus_message_get_destination(message)), g_dbus_message_get_reply_serial(message)});
            GVariant* body = g_dbus_message_get_body(message);
            if (call && body && g_variant_is_of_type(body, G_VARIANT_TYPE("(u)"))) {
                quint32 id = 0;
                g_variant_get(body, "(u)", &id);
                answered(std::move(*call), id);
            }
            return;
        }
        case G_DBUS_MESSAGE_TYPE_ERROR:
            // Refused by the bus (no notification service) or by the service: never shown, so never counted.
            unanswered.take(
                {fromUtf8(g_dbus_message_get_destination(message)), g_dbus_message_get_reply_serial(message)});
            return;
        default:
            return;
    }
}

void SessionBusNotificationCalls::Monitor::called(GDBusMessage* message) {
    if (qstrcmp(g_dbus_message_get_member(message), "Notify") != 0 ||
        qstrcmp(g_dbus_message_get_interface(message), kNotifications) != 0)
        return;
    GVariant* body = g_dbus_message_get_body(message);
    if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(susssasa{sv}i)"))) return;
    const gchar *application = nullptr, *summary = nullptr, *text = nullptr, *desktopEntry = nullptr;
    quint32 replacesId = 0;
    GVariant* hints = nullptr;
    g_variant_get(body, "(&su&s&s&s@as@a{sv}i)", &application, &replacesId, nullptr, &summary, &text, nullptr, &hints,
                  nullptr);
    g_variant_lookup(hints, "desktop-entry", "&s", &desktopEntry);
    Unanswered waiting{
        {QString(), false, fromUtf8(application), fromUtf8(desktopEntry), fromUtf8(summary), fromUtf8(text)},
        replacesId};
    g_variant_unref(hints);
    // A sender that asks for no answer gets none, not even an error: its call counts as it is seen.
    if (g_dbus_message_get_flags(message) & G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED) {
        answered(std::move(waiting), 0);
        return;
    }
    unanswered.insert({fromUtf8(g_dbus_message_get_sender(message)), g_dbus_message_get_serial(message)},
                      std::move(waiting));
}

void SessionBusNotificationCalls::Monitor::answered(Unanswered unanswered, quint32 id) {
    Call call = std::move(unanswered.call);
    const std::optional<QString> earlier =
        unanswered.replacesId != 0 ? identifiers.value(unanswered.replacesId) : std::nullopt;
    call.replacing = earlier.has_value();
    call.identifier = earlier.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (id != 0) identifiers.insert(id, call.identifier);

    QMutexLocker lock(&mutex);
    recent.append(call);
    if (recent.size() > kRecentCapacity) recent.removeFirst();
    queue.append(std::move(call));
    if (queue.size() > kQueueCapacity) queue.removeFirst();
    if (SessionBusNotificationCalls* calls = owner)
        QMetaObject::invokeMethod(
            calls, [calls] { emit calls->called(); }, Qt::QueuedConnection);
}

const QStringList& SessionBusNotificationCalls::rules() {
    static const QStringList rules{
        QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'"),
        QStringLiteral("type='method_return',sender='org.freedesktop.Notifications'"),
        QStringLiteral("type='error',sender='org.freedesktop.Notifications'"),
        // The bus itself refuses a call when no notification service runs.
        QStringLiteral("type='error',sender='org.freedesktop.DBus'"),
    };
    return rules;
}

SessionBusNotificationCalls::SessionBusNotificationCalls(QObject* parent)
    : NotificationCalls(parent), monitor_(std::make_shared<Monitor>()) {
    monitor_->owner = this;
}

void SessionBusNotificationCalls::install() const {
    Monitor& monitor = *monitor_;
    GError* error = nullptr;
    monitor.connection = privateSessionConnection(&error);
    if (!monitor.connection) {
        qCWarning(lcPlatform) << "No session bus for the notification monitor:" << error->message;
        g_error_free(error);
        return;
    }
    monitor.uniqueName = fromUtf8(g_dbus_connection_get_unique_name(monitor.connection));
    monitor.filterId =
        g_dbus_connection_add_filter(monitor.connection, Monitor::filter, new std::shared_ptr<Monitor>(monitor_),
                                     [](gpointer data) { delete static_cast<std::shared_ptr<Monitor>*>(data); });
    if (!becomeMonitor(monitor.connection, rules(), &error)) {
        qCWarning(lcPlatform) << "The session bus refused the notification monitor:" << error->message;
        g_error_free(error);
        return;
    }
    monitor.installed = true;
}

SessionBusNotificationCalls::~SessionBusNotificationCalls() {
    {
        QMutexLocker lock(&monitor_->mutex);
        monitor_->owner = nullptr;
    }
    if (monitor_->probe) closeConnection(monitor_->probe);
    GDBusConnection* connection = monitor_->connection;
    if (!connection) return;
    if (monitor_->filterId) g_dbus_connection_remove_filter(connection, monitor_->filterId);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

SessionBusNotificationCalls& SessionBusNotificationCalls::shared() {
    static auto* calls = new SessionBusNotificationCalls();  // lives as long as the process, like its bus thread
    return *calls;
}

bool SessionBusNotificationCalls::observing() const {
    std::call_once(installOnce_, [this] { install(); });
    return monitor_->installed && !g_dbus_connection_is_closed(monitor_->connection);
}

bool SessionBusNotificationCalls::observingAllowed() const {
    if (monitor_->installed) return !g_dbus_connection_is_closed(monitor_->connection);
    QMutexLocker lock(&monitor_->probeMutex);
    GDBusConnection*& probe = monitor_->probe;
    if (probe && g_dbus_connection_is_closed(probe)) closeConnection(std::exchange(probe, nullptr));
    GError* error = nullptr;
    if (!probe) probe = privateSessionConnection(&error);
    // A signal the bus never sends: the probe sees nothing before it closes.
    const bool accepted =
        probe &&
        becomeMonitor(probe, {QStringLiteral("type='signal',sender='org.freedesktop.DBus',member='TavloTrustCheck'")},
                      &error);
    if (!accepted) {
        if (!std::exchange(monitor_->refusalLogged, true))
            qCInfo(lcPlatform) << "The session bus would refuse the notification monitor:" << error->message;
        g_error_free(error);
        return false;
    }
    // A monitor may send nothing more, so an accepting probe is done; a refused one stays for the next check.
    monitor_->refusalLogged = false;
    closeConnection(std::exchange(probe, nullptr));
    return true;
}

QList<NotificationCalls::Call> SessionBusNotificationCalls::recentCalls() const {
    QMutexLocker lock(&monitor_->mutex);
    return monitor_->recent;
}

QList<NotificationCalls::Call> SessionBusNotificationCalls::takeCalls() {
    QMutexLocker lock(&monitor_->mutex);
    return std::exchange(monitor_->queue, {});
}

QStringList SessionBusNotificationCalls::eventRules() const {
    // The one listener: the calls. The rules for their answers only decide which calls count.
    return observing() ? QStringList{rules().first()} : QStringList();
}

}  // namespace tavlo::platform
