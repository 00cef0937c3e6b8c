#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <chrono>
#include <optional>

#include "core/Clock.h"
#include "core/CoalescedTurn.h"
#include "platform/MediaPlayers.h"

class QNetworkAccessManager;

namespace tavlo::island {

// The track the island and the surface views show.
struct MokuTrack {
    // "Spotify" or "Music".
    QString app;
    // The player's bus name, which commands and the raise request go to.
    QString bundleID;
    QString title;
    QString artist;
    bool playing = false;
    double position = 0;  // seconds
    double duration = 0;  // seconds

    friend bool operator==(const MokuTrack&, const MokuTrack&) = default;
};

// The current music track of the desktop's players, with its cover. While
// running it asks the running players again whenever one starts, quits or
// announces a change (once for all the announcements of one main-loop turn),
// one query at a time on a queue of its own; Spotify wins over any other player (standing for "Music")
// unless only the other one is playing. Main thread only.
class MokuNowPlaying : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<MokuTrack> track READ track NOTIFY trackChanged)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)

public:
    enum class Command { playPause, next, previous };

    static constexpr std::chrono::milliseconds followUpDelay{250};
    static constexpr char spotifyPlayer[] = "org.mpris.MediaPlayer2.spotify";

    // What a control that sends `command` is called, while the track is `playing` or not.
    static QString commandTitle(Command command, bool playing);

    static MokuNowPlaying& shared();

    MokuNowPlaying(platform::MediaPlayers& players, core::Scheduler& scheduler, QObject* parent = nullptr);
    ~MokuNowPlaying() override;

    const std::optional<MokuTrack>& track() const { return track_; }
    // Null while there is no cover.
    const QImage& artwork() const { return artwork_; }
    bool isRunning() const { return running_; }

    // Asks at once, then on every change; nothing when already running.
    void start();
    // Ends watching and forgets the track; a query still on its way is dropped.
    void stop();
    // Sends the command to the current track's player; play/pause flips the
    // shown state at once, and a poll follows shortly after.
    void send(Command command);
    // Brings the current track's player forward.
    void openPlayer();

signals:
    void trackChanged();
    void artworkChanged();

private:
    struct Result {
        std::optional<MokuTrack> track;
        QString artUrl;
    };
    static Result query(const platform::MediaPlayers& players);

    void poll();
    void apply(const std::optional<MokuTrack>& track, const QString& artUrl);
    void loadCover(const QUrl& address, const QString& key);
    void setTrack(const std::optional<MokuTrack>& track);
    void setArtwork(const QImage& image);
    // Runs `work` on the serial queue and hands its result to `done` on the
    // main thread, unless this instance is gone by then.
    template <typename Work, typename Done>
    void onQueue(Work work, Done done);

    platform::MediaPlayers& players_;
    core::Scheduler& scheduler_;
    QThreadPool queue_;
    QNetworkAccessManager* network_ = nullptr;
    bool running_ = false;
    // The players' change notices, asked about once a turn.
    core::CoalescedTurn changePoll_{scheduler_, [this] {
                                        if (running_) poll();
                                    }};
    std::optional<MokuTrack> track_;
    QImage artwork_;
    QString artworkKey_;
    // Bumped by stop(), so that a query started before it publishes nothing.
    quint64 generation_ = 0;
};

}  // namespace tavlo::island

Q_DECLARE_METATYPE(tavlo::island::MokuTrack)
