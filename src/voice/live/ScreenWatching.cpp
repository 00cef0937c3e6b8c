#include <QCoreApplication>
#include <QPointer>

#include "platform/ApplicationProcesses.h"
#include "voice/live/RealtimeEvents.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

constexpr auto kAfterActivation = 700ms;
constexpr auto kAfterOpening = 800ms;
constexpr double kUnforcedInterval = 1.0;
constexpr int kPicturesKept = 2;

}  // namespace

QCoro::Task<QString> ZiboLiveSession::startWatching(bool announce) {
    const QPointer<ZiboLiveSession> self(this);
    if (watching_) co_return QStringLiteral("Ekranı zaten izliyorsun.");
    // Asked for by the model, the capture itself refuses while screen help is off.
    if (!announce && !env_.tools.screenEnabled()) co_return QString();
    watching_ = true;
    emit watchingChanged(true);
    QObject::disconnect(appObserver_);
    appObserver_ = QObject::connect(&env_.applications, &platform::ApplicationProcesses::applicationActivated, this,
                                    [this](const platform::ApplicationProcess& app) { applicationActivated(app); });
    const std::optional<QString> failure = co_await sendScreen(true);
    if (!self) co_return QString();
    if (!failure)
        co_return QStringLiteral(
            "Ekran izleme açık. Kullanıcı konuştukça ve uygulama değiştikçe öndeki pencereyi göreceksin. Ekranı "
            "anlatma; yalnızca “İzliyorum, ne yapalım?” gibi birkaç kelime söyle.");
    stopWatching();
    co_return QStringLiteral("Ekranı izleyemiyorum: ") + *failure + QStringLiteral(" Bunu kullanıcıya kısaca söyle.");
}

void ZiboLiveSession::applicationActivated(const platform::ApplicationProcess& application) {
    if (application.pid == QCoreApplication::applicationPid() || !application.regular) return;
    env_.scheduler.singleShot(kAfterActivation, this, [this] { sendScreen(true); });
}

void ZiboLiveSession::stopWatching() {
    QObject::disconnect(appObserver_);
    appObserver_ = {};
    if (!watching_) return;
    watching_ = false;
    lastScreenData_.reset();
    screenItems_.clear();
    env_.tools.endScreenGlow();
    emit watchingChanged(false);
}

QCoro::Task<std::optional<QString>> ZiboLiveSession::sendScreen(bool force) {
    const QPointer<ZiboLiveSession> self(this);
    if (!watching_ || phase_ == Phase::idle || capturing_) co_return std::nullopt;
    if (!force && uptimeSeconds() - lastScreenAt_ <= kUnforcedInterval) co_return std::nullopt;
    if (env_.tools.frontIsPrivate()) co_return std::nullopt;
    capturing_ = true;
    LiveTools::Picture picture;
    try {
        picture = co_await env_.tools.capture();
    } catch (const LiveToolFailure& failure) {
        if (self) capturing_ = false;
        co_return failure.text();
    }
    if (!self) co_return std::nullopt;
    capturing_ = false;
    if (!watching_ || phase_ == Phase::idle) co_return std::nullopt;
    lastScreenAt_ = uptimeSeconds();
    // An identical picture adds nothing: no item, so no id that a later trim
    // would delete while a real picture stays in the conversation.
    if (picture.base64 == lastScreenData_) co_return std::nullopt;
    lastScreenData_ = picture.base64;
    sendPicture(QStringLiteral("[Ekran izleme] Öndeki pencere şimdi: ") + picture.name +
                    QStringLiteral(". Bu otomatik bir görüntü; kullanıcı sormadıkça anlatma, sorularını buna göre "
                                   "yanıtla."),
                picture);
    env_.trace.note(QStringLiteral("screen_sent"),
                    {{QStringLiteral("window"), picture.name}, {QStringLiteral("force"), force}});
    co_return std::nullopt;
}

void ZiboLiveSession::sendPicture(const QString& caption, const LiveTools::Picture& picture) {
    const QString id = events::newItemID(QStringLiteral("scr"));
    wire_->send(events::pictureItem(id, caption, picture.mimeType, picture.base64));
    screenItems_.append(id);
    while (screenItems_.size() > kPicturesKept) wire_->send(events::itemDelete(screenItems_.takeFirst()));
}

void ZiboLiveSession::watchScreenAfterOpening() {
    env_.scheduler.singleShot(kAfterOpening, this, [this] {
        if (phase_ != Phase::idle) env_.tools.beginConversationGlow();
    });
}

}  // namespace tavlo::voice::live
