#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>

#include "core/Localization.h"
#include "core/OneShot.h"
#include "core/Text.h"
#include "platform/ApplicationProcesses.h"
#include "voice/live/ZiboLiveSession.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

constexpr int kFrontAttempts = 30;
constexpr auto kFrontPause = 100ms;
constexpr int kShortestTimer = 1;
constexpr int kLongestTimer = 180;

// Both names fold to something and one holds the other.
bool namesOverlap(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && (a.contains(b) || b.contains(a));
}

// Spaces only: a line break around the name stays part of it.
QString withoutOuterSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ') ++start;
    while (end > start && text[end - 1] == u' ') --end;
    return text.mid(start, end - start);
}

}  // namespace

QCoro::Task<QString> ZiboLiveSession::localCommand(QString action, QString target, int minutes) {
    const QJsonObject command{{QStringLiteral("action"), action},
                              {QStringLiteral("reply"), QString()},
                              {QStringLiteral("target"), target},
                              {QStringLiteral("minutes"), minutes},
                              {QStringLiteral("enabled"), false}};
    const core::OneShot<std::optional<QString>> reply;
    const bool handled = env_.tools.performLocalCommand(command, [reply](QString text) {
        // The handler may answer from any thread; it answers once.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reply, text = std::move(text)] { reply.resolve(text); },
            Qt::QueuedConnection);
    });
    if (handled) {
        // Abandoned tools stop waiting: their outputs are dropped anyway.
        const QMetaObject::Connection onCancel =
            toolCancellation_.onCancelled(nullptr, [reply] { reply.resolve(std::nullopt); });
        const std::optional<QString> text = co_await reply;
        QObject::disconnect(onCancel);
        co_return text.value_or(QString());
    }
    if (action == u"timer" && (minutes < kShortestTimer || minutes > kLongestTimer))
        co_return QStringLiteral("Sayaç 1 ile 180 dakika arasında olabilir; kullanıcıya bunu söyle.");
    co_return QStringLiteral("Bu komut şu an çalışmıyor.");
}

QCoro::Task<QString> ZiboLiveSession::openApp(QString name) {
    const QPointer<ZiboLiveSession> self(this);
    const std::optional<platform::ApplicationProcess> before = env_.applications.frontmost();
    const QString opening = co_await localCommand(QStringLiteral("open"), name, 0);
    if (!self) co_return opening;
    const std::optional<QString> front = co_await frontApp(before ? std::optional(before->pid) : std::nullopt, name);
    if (!self) co_return opening;
    if (!front)
        co_return opening +
            QStringLiteral(" Nothing new came to the front, so do not say it is open; tell the user what happened.");
    watchScreenAfterOpening();
    co_return opening + u' ' + *front +
        QStringLiteral(
            " is now in front with its window ready. For follow-ups inside it, call read_ui and act with "
            "ui_action; use zibo_task only for long multi-step jobs.");
}

QCoro::Task<std::optional<QString>> ZiboLiveSession::frontApp(std::optional<qint64> changedFrom, QString named) {
    const QPointer<ZiboLiveSession> self(this);
    const QString wanted = core::fold(named);
    const qint64 own = QCoreApplication::applicationPid();
    for (int attempt = 0; attempt < kFrontAttempts; ++attempt) {
        if (attempt > 0) {
            co_await core::sleep(env_.scheduler, kFrontPause);
            if (!self) co_return std::nullopt;
        }
        const std::optional<platform::ApplicationProcess> front = env_.applications.frontmost();
        if (!front || front->pid == own) continue;
        const bool asked = !changedFrom || front->pid != *changedFrom || namesOverlap(wanted, core::fold(front->name));
        if (!asked || !env_.applications.hasReadyWindow(front->pid)) continue;
        co_return front->name.isEmpty() ? named : front->name;
    }
    co_return std::nullopt;
}

QString ZiboLiveSession::listApps() const {
    QStringList names = env_.tools.installedApplications();
    names.removeAll(QString());
    if (names.isEmpty()) return QStringLiteral("Uygulama listesi henüz hazır değil.");
    return QStringLiteral("Kurulu uygulamalar: ") + names.join(QStringLiteral(", "));
}

QCoro::Task<QString> ZiboLiveSession::closeApp(QString named) {
    return closeAppWith(std::move(named), core::CancellationToken());
}

QCoro::Task<QString> ZiboLiveSession::closeAppWith(QString named, core::CancellationToken cancellation) {
    const QPointer<ZiboLiveSession> self(this);
    const QString request = withoutOuterSpaces(core::fold(named));
    if (request.isEmpty()) co_return QStringLiteral("Hangi uygulamayı kapatayım, kullanıcıya sor.");
    const qint64 own = QCoreApplication::applicationPid();
    const std::optional<qint64> desktop = env_.applications.desktopOwner();
    QList<platform::ApplicationProcess> candidates;
    for (const platform::ApplicationProcess& application : env_.applications.running())
        if (application.regular && application.pid != own && application.pid != desktop) candidates.append(application);
    QList<platform::ApplicationProcess> matches;
    for (const platform::ApplicationProcess& application : candidates)
        if (!application.name.isEmpty() && core::fold(application.name) == request) matches.append(application);
    if (matches.isEmpty()) {
        for (const platform::ApplicationProcess& application : candidates)
            if (namesOverlap(core::fold(application.name), request)) matches.append(application);
    }
    if (matches.isEmpty()) co_return named + QStringLiteral(" açık değil.");
    if (matches.size() > 1) {
        QStringList names;
        for (const platform::ApplicationProcess& application : matches)
            if (!application.name.isEmpty()) names.append(application.name);
        co_return QStringLiteral("Birden çok eşleşme var: ") + names.join(QStringLiteral(", ")) +
            QStringLiteral(". Hangisi, kullanıcıya sor.");
    }
    const platform::ApplicationProcess match = matches.first();
    const QString name = match.name.isEmpty() ? named : match.name;
    const bool approved = co_await env_.tools.approved(core::localized("Uygulamayı kapat"),
                                                       core::localized("%1 kapatılacak.").arg(name), cancellation);
    if (!self || !approved) co_return QStringLiteral("Kullanıcı vazgeçti.");
    if (!env_.applications.requestQuit(match.pid)) co_return name + QStringLiteral(" kapatılamadı.");
    co_return name + QStringLiteral(" kapatılıyor.");
}

}  // namespace tavlo::voice::live
