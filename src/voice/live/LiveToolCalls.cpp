#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QPointer>

#include "core/Text.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/RealtimeEvents.h"
#include "voice/live/ToolLink.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

constexpr int kTracedOutput = 600;

// Malformed text, or anything but an object, gives no arguments at all.
QJsonObject parseArguments(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

}  // namespace

void ZiboLiveSession::runTool(const QString& callID, const QString& name, const QString& arguments) {
    const quint64 token = generation_;
    const quint64 toolToken = toolGeneration_;
    QJsonObject args = parseArguments(arguments);
    if (name == u"zibo_task") {
        runBeside(callID, name, std::move(args), token, toolToken);
        return;
    }
    ++runningTools_;
    auto link = std::make_shared<ToolLink>();
    std::shared_ptr<ToolLink> previous = std::exchange(toolChain_, link);
    runQueued(callID, name, std::move(args), token, toolToken, std::move(previous), std::move(link));
}

QCoro::Task<> ZiboLiveSession::runBeside(QString callID, QString name, QJsonObject args, quint64 token,
                                         quint64 toolToken) {
    const QPointer<ZiboLiveSession> self(this);
    const QString output = co_await executeWith(std::move(name), std::move(args), core::CancellationToken());
    if (!self || toolGeneration_ != toolToken) co_return;
    deliver(callID, output, token);
    requestFollowUpIfReady();
}

bool ZiboLiveSession::toolStillWanted(quint64 token, quint64 toolToken, const ToolLink& link) const {
    return generation_ == token && toolGeneration_ == toolToken && !link.cancellation.isCancelled() &&
           phase_ != Phase::idle;
}

QCoro::Task<> ZiboLiveSession::runQueued(QString callID, QString name, QJsonObject args, quint64 token,
                                         quint64 toolToken, std::shared_ptr<ToolLink> previous,
                                         std::shared_ptr<ToolLink> link) {
    const QPointer<ZiboLiveSession> self(this);
    if (previous && !previous->done()) co_await qCoro(previous.get(), &ToolLink::finished);
    previous.reset();
    // Whatever happens below, the next call in the chain may go on afterwards.
    struct Finally {
        std::shared_ptr<ToolLink> link;
        ~Finally() { link->markDone(); }
    } finally{link};
    if (!self || !toolStillWanted(token, toolToken, *link)) co_return;
    const auto started = env_.clock.uptime();
    const QString output = co_await executeWith(name, std::move(args), toolCancellation_);
    if (!self) co_return;
    const double seconds = double((env_.clock.uptime() - started).count()) / 1000.0;
    env_.trace.note(QStringLiteral("tool_result"),
                    {{QStringLiteral("name"), name},
                     {QStringLiteral("seconds"), std::round(seconds * 10) / 10},
                     {QStringLiteral("output"), core::graphemePrefix(output, kTracedOutput)}});
    if (!toolStillWanted(token, toolToken, *link)) co_return;
    --runningTools_;
    deliver(callID, output, token);
    if (watching_ && screenChanging().contains(name)) {
        co_await sendScreen(true);
        if (!self) co_return;
    }
    requestFollowUpIfReady();
}

QCoro::Task<QString> ZiboLiveSession::execute(QString name, QJsonObject args) {
    return executeWith(std::move(name), std::move(args), core::CancellationToken());
}

const QSet<QString>& ZiboLiveSession::screenChanging() {
    static const QSet<QString> tools{QStringLiteral("ui_action"),  QStringLiteral("open_app"),
                                     QStringLiteral("open_url"),   QStringLiteral("open_folder"),
                                     QStringLiteral("press_keys"), QStringLiteral("scroll"),
                                     QStringLiteral("close_app")};
    return tools;
}

void ZiboLiveSession::deliver(const QString& callID, const QString& output, quint64 token) {
    if (generation_ != token || phase_ == Phase::idle) return;
    wire_->send(events::functionCallOutput(callID, output));
    needsFollowUp_ = true;
}

void ZiboLiveSession::requestFollowUpIfReady() {
    if (!needsFollowUp_ || runningTools_ != 0 || !responseDone_ || phase_ == Phase::idle) return;
    needsFollowUp_ = false;
    wire_->send(events::responseCreate());
}

}  // namespace tavlo::voice::live
