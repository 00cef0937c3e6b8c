// Processing of MokuMeeting: a finished recording becomes a transcript, a
// summary note on the maker's server and the note's attached recordings.
#include <QDir>
#include <QFile>

#include "core/Localization.h"
#include "core/StrictJson.h"
#include "core/Text.h"
#include "meetings/MeetingError.h"
#include "meetings/MeetingErrors.h"
#include "meetings/MokuMeeting.h"
#include "server/MokuNotes.h"

namespace tavlo::meetings {
namespace {

constexpr int kTitleLimit = 120;

struct AudioFile {
    QString fileName;
    QString label;      // heads the file's part of the transcript
    QString sourceKey;  // names the recording on the server
};

const AudioFile kApplicationFile{QStringLiteral("meeting.m4a"), QStringLiteral("Toplantı uygulaması"),
                                 QStringLiteral("app")};
const AudioFile kMicrophoneFile{QStringLiteral("microphone.m4a"), QStringLiteral("Benim mikrofonum"),
                                QStringLiteral("microphone")};

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw MeetingError(core::localized("Ses dosyası okunamadı: %1").arg(file.errorString()));
    }
    return file.readAll();
}

QString transcriptText(const QByteArray& reply) {
    return core::JsonObjectReader(core::requireObject(core::parseJsonStrict(reply))).string(QStringLiteral("text"));
}

}  // namespace

QCoro::Task<> MokuMeeting::process() {
    // Two overlapping runs would post the summary and upload the files twice.
    const quint64 generation = generation_.current();
    if (processGeneration_ == generation) co_return;
    processGeneration_ = generation;
    QPointer<MokuMeeting> self(this);
    co_await runProcess();
    if (self && processGeneration_ == generation) processGeneration_.reset();
}

QCoro::Task<> MokuMeeting::runProcess() {
    if (!directory_) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuMeeting> self(this);
    const auto stale = [&] { return !self || !generation_.isCurrent(generation); };
    setPhase(Phase::Processing);
    const QDir folder(*directory_);
    QList<AudioFile> taken;
    if (capturedAudio_) taken.append(kApplicationFile);
    if (microphoneHasSound_) taken.append(kMicrophoneFile);

    std::exception_ptr failure;
    std::optional<server::MokuNote> last;
    try {
        if (transcript_.isEmpty()) {
            QStringList parts;
            for (const AudioFile& file : taken) {
                const QByteArray audio = readWhole(folder.filePath(file.fileName));
                const QByteArray reply = co_await services_.request(QStringLiteral("/api/meetings/transcription"),
                                                                    QStringLiteral("POST"), std::nullopt, audio);
                if (stale()) co_return;
                parts.append(file.label + QStringLiteral(":\n") + transcriptText(reply));
            }
            transcript_ = parts.join(QStringLiteral("\n\n"));
            if (transcript_.isEmpty()) throw MeetingError(core::localized("Anlaşılır konuşma alınamadı."));
        }

        setMessage(core::localized("Özet, kararlar ve aksiyonlar hazırlanıyor…"));
        QString transcript = transcript_;
        if (!manualNotes_.isEmpty()) transcript += QStringLiteral("\n\nBenim notlarım:\n") + manualNotes_;
        const QJsonObject summary{
            {QStringLiteral("id"), requestID_},
            {QStringLiteral("title"),
             title_.isEmpty() ? core::localized("Yeni toplantı") : core::graphemePrefix(title_, kTitleLimit)},
            {QStringLiteral("transcript"), transcript},
            {QStringLiteral("drawerId"), QStringLiteral("inbox")},
            {QStringLiteral("durationSeconds"), elapsed_},
        };
        const QByteArray reply = co_await services_.request(QStringLiteral("/api/meetings/summary"),
                                                            QStringLiteral("POST"), summary, std::nullopt);
        services_.refreshUsage();
        if (stale()) co_return;
        last = server::MokuNotes::SaveResponse::fromJson(reply).note;
        services_.notes.accept(*last);
        setMessage(core::localized("Ses kaydı kaydediliyor…"));

        for (const AudioFile& file : taken) {
            const QByteArray audio = readWhole(folder.filePath(file.fileName));
            const QByteArray uploaded = co_await services_.request(
                QStringLiteral("/api/meetings/") + requestID_ + QStringLiteral("/audio/") + file.sourceKey,
                QStringLiteral("PUT"), std::nullopt, audio);
            if (stale()) co_return;
            last = server::MokuNotes::SaveResponse::fromJson(uploaded).note;
            services_.notes.accept(*last);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (stale()) co_return;
    // A recording cut short keeps saying why, beside what became of it.
    const QString stopped = stopReason_ ? core::localized("Kayıt durdu: %1").arg(*stopReason_) + u' ' : QString();
    if (failure) {
        setPhase(Phase::Failed);
        setMessage(stopped +
                   core::localized("Not oluşturulamadı. Kaydı saklıyorum, Zibo’yu yeniden başlatsan da kalır; yeniden "
                                   "deneyebilirsin. %1")
                       .arg(meetingErrorText(failure)));
        co_return;
    }
    setPhase(Phase::Complete);
    setMessage(stopped + (capturedAudio_ ? core::localized("Toplantı kaydedildi.")
                                         : core::localized("Yalnızca mikrofon sesi kaydedildi.")));
    setSelectedMeetingID(last->id);
    setShowingRecorder(false);
    cleanup();
    transcript_.clear();
    emit changed();
    services_.showReply(
        stopped + core::localized("Toplantın hazır. Ses kaydını, özeti ve yapılacakları Zibo Meet’ten açabilirsin."));
}

}  // namespace tavlo::meetings
