#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavlo::platform {

// One player's state as it reports it.
struct MediaPlayerState {
    // "Playing", "Paused" or "Stopped".
    QString status;
    QString title;
    QString artist;
    double position = 0;  // seconds
    double duration = 0;  // seconds
    // The cover's address, empty when it has none.
    QString artUrl;

    friend bool operator==(const MediaPlayerState&, const MediaPlayerState&) = default;
};

enum class MediaCommand { playPause, next, previous };

// The desktop's music players. Every call blocks on the player and may be
// made from any thread; a player that does not answer gives nothing.
class MediaPlayers {
public:
    virtual ~MediaPlayers() = default;
    // Names of the players running now.
    virtual QStringList running() const = 0;
    virtual std::optional<MediaPlayerState> state(const QString& player) const = 0;
    virtual void send(const QString& player, MediaCommand command) = 0;
    // Brings the player's window forward.
    virtual void raise(const QString& player) = 0;
    // Calls `onChange` on the main thread whenever a player starts or quits or
    // announces a change of its state, from now on; an empty function ends
    // the calls. The position moves on without an announcement.
    virtual void watchChanges(std::function<void()> onChange) = 0;
};

}  // namespace tavlo::platform
