#include "island/MokuNowPlaying.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "core/Localization.h"
#include "core/Logging.h"
#include "platform/BoundedReply.h"

namespace tavlo::island {

namespace {

// A cover file larger than this is not a cover.
constexpr qint64 maxCoverBytes = 20 * 1024 * 1024;

QImage readCoverFile(const QString& path) {
    QFile file(path);
    if (file.size() > maxCoverBytes || !file.open(QIODevice::ReadOnly)) return {};
    return QImage::fromData(file.readAll());
}

}  // namespace

MokuNowPlaying::MokuNowPlaying(platform::MediaPlayers& players, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), players_(players), scheduler_(scheduler) {
    queue_.setMaxThreadCount(1);
}

MokuNowPlaying::~MokuNowPlaying() {
    if (running_) players_.watchChanges({});
    queue_.waitForDone();
}

template <typename Work, typename Done>
void MokuNowPlaying::onQueue(Work work, Done done) {
    QPointer<MokuNowPlaying> self(this);
    queue_.start([self, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, done = std::move(done), result = std::move(result)]() mutable {
                if (self) done(*self, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void MokuNowPlaying::start() {
    if (running_) return;
    running_ = true;
    poll();
    players_.watchChanges([this] { changePoll_.request(); });
}

void MokuNowPlaying::stop() {
    ++generation_;
    if (running_) players_.watchChanges({});
    running_ = false;
    artworkKey_.clear();
    setTrack(std::nullopt);
    setArtwork({});
}

MokuNowPlaying::Result MokuNowPlaying::query(const platform::MediaPlayers& players) {
    QStringList running = players.running();
    // Spotify first; the others keep the order they were listed in.
    if (running.removeAll(QLatin1String(spotifyPlayer)) > 0) running.prepend(QLatin1String(spotifyPlayer));
    Result result;
    for (const QString& player : running) {
        const std::optional<platform::MediaPlayerState> state = players.state(player);
        if (!state || state->status.isEmpty() || state->status == QLatin1String("Stopped")) continue;
        if (state->title.isEmpty() && state->artist.isEmpty()) continue;
        MokuTrack track{player == QLatin1String(spotifyPlayer) ? QStringLiteral("Spotify") : QStringLiteral("Music"),
                        player,
                        state->title,
                        state->artist,
                        state->status == QLatin1String("Playing"),
                        state->position,
                        state->duration};
        if (track.playing) return {std::move(track), state->artUrl};
        if (!result.track) result = {std::move(track), state->artUrl};
    }
    return result;
}

void MokuNowPlaying::poll() {
    const quint64 generation = generation_;
    const platform::MediaPlayers* players = &players_;
    onQueue([players] { return query(*players); },
            [generation](MokuNowPlaying& self, Result result) {
                if (generation != self.generation_) return;
                self.apply(result.track, result.artUrl);
            });
}

void MokuNowPlaying::apply(const std::optional<MokuTrack>& track, const QString& artUrl) {
    setTrack(track);
    if (!track) {
        artworkKey_.clear();
        setArtwork({});
        return;
    }
    const QString key = track->bundleID + track->title + track->artist;
    if (key == artworkKey_) return;
    artworkKey_ = key;
    setArtwork({});
    loadCover(QUrl(artUrl), key);
}

void MokuNowPlaying::loadCover(const QUrl& address, const QString& key) {
    if (address.scheme() == QLatin1String("file")) {
        const QString path = address.toLocalFile();
        onQueue([path] { return readCoverFile(path); },
                [key](MokuNowPlaying& self, QImage image) {
                    if (self.artworkKey_ == key) self.setArtwork(image);
                });
        return;
    }
    if (address.scheme() != QLatin1String("https") || !address.isValid()) return;
    if (network_ == nullptr) network_ = new QNetworkAccessManager(this);
    QNetworkReply* reply = network_->get(QNetworkRequest(address));
    // A larger body is refused as it arrives, before it is held in memory whole.
    platform::boundReplySize(reply, maxCoverBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        if (platform::replyWasTooLarge(reply))
            qCInfo(lcApp) << "A cover over" << maxCoverBytes << "bytes was refused:" << reply->url().host();
        if (reply->error() != QNetworkReply::NoError || artworkKey_ != key) return;
        const QImage image = QImage::fromData(reply->readAll());
        if (!image.isNull()) setArtwork(image);
    });
}

QString MokuNowPlaying::commandTitle(Command command, bool playing) {
    switch (command) {
        case Command::playPause:
            return playing ? core::localized("Duraklat") : core::localized("Oynat");
        case Command::next:
            return core::localized("Sonraki parça");
        case Command::previous:
            return core::localized("Önceki parça");
    }
    return {};
}

void MokuNowPlaying::send(Command command) {
    if (!track_) return;
    const QString player = track_->bundleID;
    const platform::MediaCommand verb = command == Command::playPause ? platform::MediaCommand::playPause
                                        : command == Command::next    ? platform::MediaCommand::next
                                                                      : platform::MediaCommand::previous;
    const quint64 generation = generation_;
    platform::MediaPlayers* players = &players_;
    onQueue(
        [players, player, verb] {
            players->send(player, verb);
            return true;
        },
        [generation](MokuNowPlaying& self, bool) {
            self.scheduler_.singleShot(followUpDelay, &self, [&self, generation] {
                if (generation == self.generation_) self.poll();
            });
        });
    if (command == Command::playPause) {
        MokuTrack flipped = *track_;
        flipped.playing = !flipped.playing;
        setTrack(flipped);
    }
}

void MokuNowPlaying::openPlayer() {
    if (!track_) return;
    const QString player = track_->bundleID;
    platform::MediaPlayers* players = &players_;
    onQueue(
        [players, player] {
            players->raise(player);
            return true;
        },
        [](MokuNowPlaying&, bool) {});
}

void MokuNowPlaying::setTrack(const std::optional<MokuTrack>& track) {
    if (track == track_) return;
    track_ = track;
    emit trackChanged();
}

void MokuNowPlaying::setArtwork(const QImage& image) {
    if (image.isNull() && artwork_.isNull()) return;
    artwork_ = image;
    emit artworkChanged();
}

}  // namespace tavlo::island
