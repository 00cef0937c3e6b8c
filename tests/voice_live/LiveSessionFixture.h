#pragma once

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "platform/memory/MemoryApplicationProcesses.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"
#include "support/WebSocketScript.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"
#include "voice_live/LiveFakes.h"

namespace tavlo::test {

inline QString jsonText(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A live session on fakes for the chat, the audio and the clock, with the
// real start request against the loopback server and the real socket
// against a websocket script playing the realtime service.
class LiveSessionTest : public ServerTest {
protected:
    using Phase = voice::live::ZiboLiveSession::Phase;
    static constexpr const char* kSecret = "ek_live_SECRET_4711";
    static constexpr qint64 kNotesPid = 4100;

    LiveSessionTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
        startReply(QJsonObject{{"secret", kSecret}, {"model", "gpt-rt"}, {"sessionId", "s1"}, {"maxSeconds", 600}});
        server.route("POST", "/api/ai/live/end", answer(200, "{}"));
        // "Notlar" is in front with its window ready.
        applications.add({kNotesPid, QStringLiteral("Notlar"), true});
        applications.bringToFront(kNotesPid);
    }
    // Requests still on the way (the end report nobody waits for) end before the server and the clock go.
    ~LiveSessionTest() override {
        session.reset();
        waitUntil([&] { return inFlight == 0; });
    }

    void startReply(const QJsonObject& reply) {
        server.route("POST", "/api/ai/live/start", Response::json(200, reply));
    }

    voice::live::LiveEnvironment environmentFor(const QUrl& realtime) {
        server::ServerRequest request = [this](QString path, QString method, std::optional<QJsonObject> json) {
            return counted(api, inFlight, std::move(path), std::move(method), std::move(json));
        };
        return {clock, clock, std::move(request), realtime, neighbours, audio, trace, tools, applications};
    }
    static QCoro::Task<QByteArray> counted(const server::MokuWorkspaceAPI& api, int& inFlight, QString path,
                                           QString method, std::optional<QJsonObject> json) {
        ++inFlight;
        struct Done {
            int& count;
            ~Done() { --count; }
        } done{inFlight};
        co_return co_await api.request(std::move(path), std::move(method), std::move(json));
    }

    // Starts and waits until the script holds the connection and the configuration.
    void connectSession() {
        const int connections = int(script.handshakes().size());
        const int updates = int(eventsOf("session.update").size());
        session->start();
        ASSERT_TRUE(script.waitForConnections(connections + 1));
        ASSERT_TRUE(waitForEvent("session.update", updates + 1));
    }
    // Connected, created and ready: the phase is listening.
    // Connected, created and ready: the phase is listening and the screen-off note is in.
    void readySession(const QJsonObject& created = {}) {
        const int items = int(eventsOf("conversation.item.create").size());
        connectSession();
        serverSends({{"type", "session.created"}, {"session", created}});
        serverSends({{"type", "session.updated"}});
        ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::listening; }));
        ASSERT_TRUE(waitForEvent("conversation.item.create", items + 1));
    }

    void serverSends(const QJsonObject& event) { script.send(jsonText(event)); }
    // For what must not happen: lets the socket's thread and the main loop run a while.
    static void settle() { QTest::qWait(150); }

    QList<QJsonObject> received() const {
        QList<QJsonObject> result;
        for (const QString& text : script.receivedTexts())
            result.append(QJsonDocument::fromJson(text.toUtf8()).object());
        return result;
    }
    QList<QJsonObject> eventsOf(const QString& type) const {
        QList<QJsonObject> result;
        for (const QJsonObject& event : received())
            if (event["type"].toString() == type) result.append(event);
        return result;
    }
    QStringList types() const {
        QStringList result;
        for (const QJsonObject& event : received())
            if (event["type"] != "input_audio_buffer.append") result.append(event["type"].toString());
        return result;
    }
    bool waitForEvent(const QString& type, int count = 1) {
        return waitUntil([&] { return eventsOf(type).size() >= count; });
    }

    QList<RecordedRequest> endReports() const { return server.requests("POST", "/api/ai/live/end"); }

    QList<QJsonObject> traceLines() {
        trace.waitForWrites();
        QList<QJsonObject> lines;
        QDirIterator files(traceFolder(), {"live-*.jsonl"}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty()) lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }
    QList<QJsonObject> traceLinesOf(const QString& kind) {
        QList<QJsonObject> found;
        for (const QJsonObject& line : traceLines())
            if (line["kind"] == kind) found.append(line);
        return found;
    }
    QString traceFolder() const { return environment.path() + QStringLiteral("/state/tavlo"); }

    core::FakeClock clock;
    server::MokuWorkspaceAPI api{clock};
    int inFlight = 0;
    FakeLiveNeighbours neighbours;
    FakeLiveAudio audio;
    FakeLiveTools tools;
    platform::MemoryApplicationProcesses applications;
    voice::live::ZiboLiveTrace trace{{true, traceFolder(), clock}};
    WebSocketScript script;
    std::unique_ptr<voice::live::ZiboLiveSession> session =
        std::make_unique<voice::live::ZiboLiveSession>(environmentFor(script.url()));
};

}  // namespace tavlo::test
