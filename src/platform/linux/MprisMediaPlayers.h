#pragma once

#include <QDBusConnection>

#include "platform/MediaPlayers.h"

namespace tavlo::platform {

// MPRIS2 players on the session bus: each owns a name beginning with
// "org.mpris.MediaPlayer2." and serves /org/mpris/MediaPlayer2.
class MprisMediaPlayers : public MediaPlayers {
public:
    static constexpr char prefix[] = "org.mpris.MediaPlayer2.";

    explicit MprisMediaPlayers(QDBusConnection bus = QDBusConnection::sessionBus()) : bus_(std::move(bus)) {}
    static MprisMediaPlayers& shared();

    QStringList running() const override;
    std::optional<MediaPlayerState> state(const QString& player) const override;
    void send(const QString& player, MediaCommand command) override;
    void raise(const QString& player) override;

private:
    QDBusConnection bus_;
};

}  // namespace tavlo::platform
