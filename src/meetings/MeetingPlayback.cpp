#include "meetings/MeetingPlayback.h"

#include <QPointer>

#include "core/Localization.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingErrors.h"

namespace tavlo::meetings {

MeetingPlayback::MeetingPlayback(MeetingRequest request, std::function<std::optional<QString>()> credential,
                                 core::Scheduler& scheduler, const MeetingActivity& activity,
                                 AudioPlayerFactory makePlayer, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      credential_(std::move(credential)),
      scheduler_(scheduler),
      activity_(activity),
      makePlayer_(std::move(makePlayer)) {}

MeetingPlayback::~MeetingPlayback() {
    timer_.cancel();
    if (player_) player_->stop();
}

QCoro::Task<> MeetingPlayback::toggle(QString meetingID, QString source) {
    if (activity_.isActive()) co_return;
    if (source_ == source && player_) {
        if (player_->isPlaying()) {
            player_->pause();
        } else {
            player_->play();
        }
        playing_ = player_->isPlaying();
        emit changed();
        co_return;
    }
    stop();
    const quint64 generation = generation_.current();
    const std::optional<QString> token = credential_();
    loading_ = true;
    source_ = source;
    error_.reset();
    emit changed();
    QPointer<MeetingPlayback> self(this);
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    try {
        bytes = co_await request_(QStringLiteral("/api/meetings/") + meetingID + QStringLiteral("/audio/") + source,
                                  QStringLiteral("GET"), std::nullopt, std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        fail(meetingErrorText(failure));
        co_return;
    }
    // Another account, or a recording that started meanwhile, may not hear it.
    if (credential_() != token || activity_.isActive()) co_return;
    std::unique_ptr<AudioPlayer> player;
    try {
        player = makePlayer_(*bytes);
    } catch (...) {
        fail(meetingErrorText(std::current_exception()));
        co_return;
    }
    if (!player->prepareToPlay() || !player->play()) {
        fail(core::localized("Ses kaydı oynatılamadı."));
        co_return;
    }
    player_ = std::move(player);
    duration_ = player_->duration();
    playing_ = true;
    loading_ = false;
    emit changed();
    timer_ = scheduler_.repeating(kPositionInterval, this, [this] {
        if (!player_) return;
        time_ = player_->currentTime();
        playing_ = player_->isPlaying();
        emit changed();
    });
}

void MeetingPlayback::fail(const QString& text) {
    loading_ = false;
    error_ = text;
    emit changed();
}

void MeetingPlayback::stop() {
    generation_.advance();
    if (player_) player_->stop();
    player_.reset();
    timer_.cancel();
    playing_ = false;
    loading_ = false;
    time_ = 0;
    duration_ = 0;
    source_.clear();
    emit changed();
}

void MeetingPlayback::seek(double seconds) {
    if (player_) player_->setCurrentTime(seconds);
    time_ = seconds;
    emit changed();
}

}  // namespace tavlo::meetings
