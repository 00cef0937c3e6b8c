#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

#include "FakeTools.h"
#include "assistant/AssistantTrace.h"
#include "assistant/FileChooser.h"
#include "assistant/SearchTools.h"
#include "assistant/VoiceCommandParser.h"
#include "assistant/ZiboAssistant.h"
#include "platform/memory/MemoryWorkspace.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {

struct TraceNote {
    QString kind;
    QJsonObject fields;
};

class RecordingTrace : public assistant::AssistantTrace {
public:
    void note(const QString& kind, const QJsonObject& fields) override { notes.append({kind, fields}); }
    void screenshot(const QString& base64Jpeg, const QString& window) override {
        screenshots.append({base64Jpeg, window});
    }
    QList<TraceNote> of(const QString& kind) const {
        QList<TraceNote> found;
        for (const auto& note : notes)
            if (note.kind == kind) found.append(note);
        return found;
    }
    QList<TraceNote> notes;
    QList<QPair<QString, QString>> screenshots;  // the Base64 JPEG and the window
};

// Keeps what the parser was given, then parses like the voice hub.
class RecordingParser : public assistant::VoiceCommandParser {
public:
    explicit RecordingParser(const core::Clock& clock) : VoiceCommandParser(clock) {}
    assistant::LocalCommand parse(const QByteArray& json) const override {
        parsed.append(QJsonDocument::fromJson(json).object());
        return VoiceCommandParser::parse(json);
    }
    mutable QList<QJsonObject> parsed;
};

// Answers each chooser with the paths a test queued, or dismisses it.
class ScriptedChooser : public assistant::FileChooser {
public:
    void choose(const Request& request, QObject*, std::function<void(std::optional<QStringList>)> done) override {
        requests.append(request);
        done(answer);
    }
    std::optional<QStringList> answer;
    QList<Request> requests;
};

// The assistant over the loopback server, fake tools, a fake clock and
// in-memory preferences; the server answers start and step by script.
class AssistantTest : public ServerTest {
protected:
    AssistantTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok-1"), origin());
    }
    ~AssistantTest() override {
        if (assistant->isRunning()) {
            assistant->cancel();
            QTest::qWait(0);
        }
    }

    std::unique_ptr<assistant::ZiboAssistant> makeAssistant() { return makeAssistant(workspace); }
    // Over another desktop than the in-memory one, such as the real one.
    std::unique_ptr<assistant::ZiboAssistant> makeAssistant(platform::Workspace& desktop) {
        return std::make_unique<assistant::ZiboAssistant>(assistant::AssistantEnvironment{
            *prefs, clock,
            [this](QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken token) {
                return api.request(std::move(path), std::move(method), std::move(json), std::nullopt, std::move(token));
            },
            tools, desktop, parser, trace, chooser, [] { return QStringLiteral("Europe/Istanbul"); }});
    }

    // Starts a run and lets it send its start request.
    void start(const QString& message = QStringLiteral("merhaba"), assistant::PerformLocalCommand perform = {},
               bool voice = false) {
        assistant->run(
            message, voice, std::move(perform), [this] { ++cancelledCalls; },
            [this](QString text) { completions.append(text); });
        clock.runNextTurns();
    }
    bool waitForEnd() {
        return QTest::qWaitFor([this] { return !completions.isEmpty() || cancelledCalls > 0; }, 20000);
    }

    static QJsonObject reply(qint64 step, const QJsonArray& calls, const QString& text = QStringLiteral("tamam"),
                             const QJsonArray& sources = {}) {
        return QJsonObject{
            {"runId", "srv-run"}, {"step", step}, {"reply", text}, {"calls", calls}, {"sources", sources}};
    }
    static QJsonObject call(const QString& id, const QString& name,
                            const QJsonValue& arguments = QStringLiteral("{}")) {
        return QJsonObject{{"id", id}, {"name", name}, {"arguments", arguments}};
    }
    static QString json(const QJsonObject& object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    // Answers the start request with `first` and every step with `step`.
    void script(const QJsonObject& first, std::function<QJsonObject(int stepRequest)> step = {}) {
        server.route("POST", "/api/assistant/start", Response::json(200, first));
        server.route("POST", "/api/assistant/step",
                     [this, step](const RecordedRequest&) { return Response::json(200, step(++stepRequests)); });
    }
    QList<QJsonObject> stepBodies() const {
        QList<QJsonObject> bodies;
        for (const auto& request : server.requests("POST", "/api/assistant/step"))
            bodies.append(request.json().object());
        return bodies;
    }
    // The next search reports `name`, an empty file inside a search folder, as "F1".
    void searchWillFind(const QString& name) {
        const QString folder = environment.path() + "/found";
        QDir().mkpath(folder);
        QFile(folder + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
        assistant->addSearchFolder(folder);
        tools.foundFiles = {{"F1", folder + QLatin1Char('/') + name}};
    }
    QJsonObject startBody() const { return server.requests("POST", "/api/assistant/start").value(0).json().object(); }

    std::unique_ptr<core::Preferences> prefs = core::Preferences::inMemory();
    server::MokuWorkspaceAPI api{clock};
    FakeTools tools;
    platform::MemoryWorkspace workspace;
    RecordingParser parser{clock};
    RecordingTrace trace;
    ScriptedChooser chooser;
    std::unique_ptr<assistant::ZiboAssistant> assistant = makeAssistant();
    QStringList completions;
    int cancelledCalls = 0;
    int stepRequests = 0;
};

}  // namespace tavlo::test
