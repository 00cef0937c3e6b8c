#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

#include "platform/MediaPlayers.h"

namespace tavlo::platform {

// MPRIS2 players on the session bus: each owns a name beginning with
// "org.mpris.MediaPlayer2." and serves /org/mpris/MediaPlayer2. Changes come
// from the bus's NameOwnerChanged for those names and every player's
// PropertiesChanged of its player interface.
class MprisMediaPlayers : public MediaPlayers {
public:
    static constexpr char prefix[] = "org.mpris.MediaPlayer2.";

    explicit MprisMediaPlayers(QDBusConnection bus = QDBusConnection::sessionBus()) : bus_(std::move(bus)) {}
    static MprisMediaPlayers& shared();

    QStringList running() const override;
    std::optional<MediaPlayerState> state(const QString& player) const override;
    void send(const QString& player, MediaCommand command) override;
    void raise(const QString& player) override;
    void watchChanges(std::function<void()> onChange) override;

private:
    QDBusConnection bus_;
    std::unique_ptr<QObject> listener_;  // the receiver of the bus signals while watching
};

}  // namespace tavlo::platform
