#include <QPointer>

#include "core/OneShot.h"
#include "core/Text.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

constexpr int kTranscriptWaits = 20;
constexpr auto kTranscriptPause = 100ms;
constexpr int kRecentLines = 6;
constexpr int kUserLines = 2;
constexpr int kTracedRequest = 1200;
constexpr int kReplyLimit = 4000;

}  // namespace

QCoro::Task<QString> ZiboLiveSession::delegate(QString request) {
    const QPointer<ZiboLiveSession> self(this);
    const QString message = co_await withSpokenWords(std::move(request));
    if (!self) co_return QString();
    env_.trace.note(QStringLiteral("task_request"),
                    {{QStringLiteral("request"), core::graphemePrefix(message, kTracedRequest)}});
    // Each run completes once, through whichever callback comes first; a run
    // superseded by a newer one ends on its own and leaves the newer one counted.
    const core::OneShot<QString> result;
    ++activeDelegations_;
    env_.tools.runAssistant(
        message, [result] { result.resolve(QStringLiteral("Görev durduruldu.")); },
        [result](QString reply) {
            result.resolve(QStringLiteral("Görev sonucu. Kullanıcıya kısaca, doğal bir dille ve dürüstçe aktar; görev "
                                          "bitmediyse ya da sonuç bulunamadıysa bunu açıkça söyle, asla “bitirdim” "
                                          "deme. Bağlantı ve kaynak okuma: ") +
                           core::graphemePrefix(reply, kReplyLimit));
        });
    const QString text = co_await result;
    if (self) --activeDelegations_;
    co_return text;
}

QCoro::Task<QString> ZiboLiveSession::withSpokenWords(QString request) {
    const QPointer<ZiboLiveSession> self(this);
    for (int wait = 0; wait < kTranscriptWaits && awaitingUserTranscript_; ++wait) {
        co_await core::sleep(env_.scheduler, kTranscriptPause);
        if (!self) co_return request;
    }
    QStringList said;
    for (const auto& [role, text] : spokenLines_.mid(std::max<qsizetype>(0, spokenLines_.size() - kRecentLines)))
        if (role == u"user") said.append(text);
    QStringList words;
    for (const QString& text : said.mid(std::max<qsizetype>(0, said.size() - kUserLines)))
        if (!text.isEmpty()) words.append(u'«' + text + u'»');
    if (words.isEmpty()) co_return request;
    co_return request + QStringLiteral("\n\nThe user's own spoken words (speech-to-text, most recent last): ") +
        words.join(u' ') +
        QStringLiteral(
            "\nPrefer names and message text from these words over the request above. Names heard by "
            "voice can still be misspelled: on screen, pick the person whose name is closest to what was "
            "said; if several people are similarly close, ask which one.");
}

QString ZiboLiveSession::stopTask() {
    if (!delegating()) return QStringLiteral("No task is running.");
    env_.neighbours.cancelAssistant();
    return QStringLiteral("The task was stopped. Confirm it in a few words.");
}

}  // namespace tavlo::voice::live
