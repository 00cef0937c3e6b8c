#include "assistant/RunLoop.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "assistant/AssistantError.h"
#include "assistant/AssistantRequests.h"
#include "assistant/AssistantTrace.h"
#include "assistant/ErrorText.h"
#include "assistant/ToolLabels.h"
#include "assistant/ToolTable.h"
#include "assistant/ZiboAssistantResponse.h"
#include "core/Localization.h"
#include "core/Text.h"
#include "server/ServerError.h"

namespace tavlo::assistant {
namespace {

// Thrown at a cancellation check; the failure path then calls `cancelled`.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

void checkCancellation(const RunValues& run) {
    if (run.cancellation.isCancelled()) throw RunCancelled();
}

QString finalText(const ZiboAssistantResponse& reply) {
    if (reply.sources.isEmpty()) return reply.reply;
    QStringList lines;
    for (const auto& source : reply.sources) lines.append(QStringLiteral("[%1](%2)").arg(source.title, source.url));
    return reply.reply + QStringLiteral("\n\n") + core::localized("Kaynaklar:") + QLatin1Char('\n') +
           lines.join(QLatin1Char('\n'));
}

// A call's arguments as an object; anything else reads as no arguments.
QJsonObject argumentMap(const QString& arguments) {
    const QJsonDocument document = QJsonDocument::fromJson(arguments.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

QCoro::Task<ZiboAssistantResponse> exchange(const QPointer<ZiboAssistant>& assistant, const RunValues& run,
                                            QString path, QJsonObject body) {
    AssistantRequest request = alive(assistant).environment().request;
    const QByteArray reply =
        co_await request(std::move(path), QStringLiteral("POST"), std::move(body), run.cancellation);
    alive(assistant);
    co_return ZiboAssistantResponse::decode(reply);
}

QCoro::Task<QJsonObject> runCall(const QPointer<ZiboAssistant>& assistant, const RunValues& run,
                                 const ZiboAssistantCall& call) {
    alive(assistant).setStatus(toolLabel(call.name));
    QJsonObject output{{QStringLiteral("callId"), call.id}, {QStringLiteral("text"), QString()}};
    try {
        co_await runTool(assistant, call, argumentMap(call.arguments), output, run);
    } catch (const AssistantGone&) {
        throw;
    } catch (const PartlyDoneError& error) {
        output.insert(QStringLiteral("text"), error.english());
    } catch (...) {
        output.insert(QStringLiteral("text"),
                      QStringLiteral("Tool failed: ") + toolFailureText(std::current_exception()));
    }
    const QJsonValue text = output.value(QStringLiteral("text"));
    alive(assistant).environment().trace.note(
        QStringLiteral("task_step"),
        QJsonObject{
            {QStringLiteral("tool"), call.name},
            {QStringLiteral("actions"), describeActions(call.actions.value_or(QList<ZiboComputerAction>()))},
            {QStringLiteral("result"), text.isString() ? core::graphemePrefix(text.toString(), 400) : QString()}});
    co_return output;
}

// The run up to its answer or the limit text; throws on failure and cancellation.
QCoro::Task<QString> answer(const QPointer<ZiboAssistant>& assistant, const RunValues& run) {
    checkCancellation(run);
    alive(assistant).setStatus(core::localized("İsteğini inceliyorum"));
    const QString timeZone = alive(assistant).environment().timeZone();
    ZiboAssistantResponse reply =
        co_await exchange(assistant, run, kStartPath,
                          startBody(run.requestId, run.message, timeZone, run.attachments, run.computer, run.voice));
    int stepReplies = 0;
    checkCancellation(run);

    while (!reply.calls.isEmpty()) {
        QJsonArray outputs;
        for (const ZiboAssistantCall& call : reply.calls) {
            checkCancellation(run);
            outputs.append(co_await runCall(assistant, run, call));
        }
        checkCancellation(run);
        alive(assistant).setStatus(core::localized("Sonuçları değerlendiriyorum"));
        ZiboAssistantResponse next =
            co_await exchange(assistant, run, kStepPath, stepBody(run.requestId, reply.step, outputs));
        if (stepReplies == kStepReplyLimit) {
            co_return core::localized("İşlem sınırına ulaştım. Devam etmek için yeni bir mesaj yazabilirsin.");
        }
        ++stepReplies;
        checkCancellation(run);
        reply = std::move(next);
    }
    co_return finalText(reply);
}

}  // namespace

ZiboAssistant& alive(const QPointer<ZiboAssistant>& assistant) {
    if (!assistant) throw AssistantGone();
    return *assistant;
}

QCoro::Task<> runAssistantRequest(QPointer<ZiboAssistant> assistant, RunValues values) {
    if (!assistant) co_return;
    std::exception_ptr failure;
    try {
        const QString text = co_await answer(assistant, values);
        if (!assistant) co_return;
        if (values.completion) values.completion(text);
    } catch (const AssistantGone&) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!assistant) co_return;
    if (failure) {
        if (values.cancellation.isCancelled()) {
            if (values.cancelled) values.cancelled();
        } else {
            assistant->environment().trace.note(QStringLiteral("task_failed"),
                                                QJsonObject{{QStringLiteral("error"), diagnosticText(failure)}});
            assistant->setAttachments(values.attachments);
            if (values.completion) values.completion(failureText(failure));
        }
    }
    if (assistant) assistant->endRun(values.requestId);
}

}  // namespace tavlo::assistant
