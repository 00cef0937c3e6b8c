#include "platform/linux/MprisMediaPlayers.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include "core/Logging.h"

namespace tavlo::platform {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr int callTimeoutMs = 1000;

QVariantMap asMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// MPRIS gives times in microseconds, as any integer type.
double seconds(const QVariant& microseconds) {
    bool ok = false;
    const double value = microseconds.toDouble(&ok);
    return ok && value > 0 ? value / 1'000'000 : 0;
}

QString artists(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QStringList>(value.value<QDBusArgument>()).join(", ");
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(", ");
    return value.toString();
}

// Hands the bus's signals about players to one callback.
class PlayerChanges : public QObject {
    Q_OBJECT
public:
    explicit PlayerChanges(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

public slots:
    void nameOwnerChanged(const QString& name, const QString&, const QString&) {
        if (name.startsWith(QLatin1String(MprisMediaPlayers::prefix))) onChange_();
    }
    void propertiesChanged(const QString& interface, const QVariantMap&, const QStringList&) {
        if (interface == playerInterface) onChange_();
    }

private:
    std::function<void()> onChange_;
};

}  // namespace

void MprisMediaPlayers::watchChanges(std::function<void()> onChange) {
    // Destroying the receiver ends its subscriptions.
    listener_.reset();
    if (!onChange || !bus_.isConnected()) return;
    auto listener = std::make_unique<PlayerChanges>(std::move(onChange));
    const QString bus = QStringLiteral("org.freedesktop.DBus");
    if (!bus_.connect(bus, QStringLiteral("/org/freedesktop/DBus"), bus, QStringLiteral("NameOwnerChanged"),
                      listener.get(), SLOT(nameOwnerChanged(QString, QString, QString))) ||
        !bus_.connect(QString(), objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), listener.get(),
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)))) {
        qCWarning(lcPlatform) << "Cannot follow the music players on the session bus";
    }
    listener_ = std::move(listener);
}

MprisMediaPlayers& MprisMediaPlayers::shared() {
    static MprisMediaPlayers players;
    return players;
}

QStringList MprisMediaPlayers::running() const {
    QStringList players;
    if (!bus_.isConnected()) return players;
    const QDBusReply<QStringList> names = bus_.interface()->registeredServiceNames();
    if (!names.isValid()) return players;
    for (const QString& name : names.value())
        if (name.startsWith(QLatin1String(prefix))) players.append(name);
    players.sort();
    return players;
}

std::optional<MediaPlayerState> MprisMediaPlayers::state(const QString& player) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        player, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << playerInterface;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariantMap properties = asMap(reply.arguments().constFirst());
    const QVariantMap metadata = asMap(properties.value(QStringLiteral("Metadata")));
    MediaPlayerState state;
    state.status = properties.value(QStringLiteral("PlaybackStatus")).toString();
    state.title = metadata.value(QStringLiteral("xesam:title")).toString();
    state.artist = artists(metadata.value(QStringLiteral("xesam:artist")));
    state.position = seconds(properties.value(QStringLiteral("Position")));
    state.duration = seconds(metadata.value(QStringLiteral("mpris:length")));
    state.artUrl = metadata.value(QStringLiteral("mpris:artUrl")).toString();
    return state;
}

void MprisMediaPlayers::send(const QString& player, MediaCommand command) {
    const QString method = command == MediaCommand::playPause ? QStringLiteral("PlayPause")
                           : command == MediaCommand::next    ? QStringLiteral("Next")
                                                              : QStringLiteral("Previous");
    bus_.call(QDBusMessage::createMethodCall(player, objectPath, playerInterface, method), QDBus::Block, callTimeoutMs);
}

void MprisMediaPlayers::raise(const QString& player) {
    bus_.call(QDBusMessage::createMethodCall(player, objectPath, QStringLiteral("org.mpris.MediaPlayer2"),
                                             QStringLiteral("Raise")),
              QDBus::Block, callTimeoutMs);
}

}  // namespace tavlo::platform

#include "MprisMediaPlayers.moc"
