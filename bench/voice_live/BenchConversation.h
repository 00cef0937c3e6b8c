#pragma once

#include <QApplication>
#include <QJsonObject>
#include <QRegularExpression>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "core/Clock.h"
#include "platform/linux/PulseDuplexAudio.h"
#include "platform/memory/MemoryApplicationProcesses.h"
#include "support/BuildPaths.h"
#include "support/WebSocketScript.h"
#include "voice/live/DuplexLiveAudio.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/trace/ZiboLiveTrace.h"
#include "voice_live/LiveFakes.h"

namespace tavlo::bench {

// The realtime service's script: it makes the conversation ready once the configuration that sets noise
// reduction arrives.
inline void playTheService(test::WebSocketScript& script) {
    script.replyToText(QRegularExpression(QStringLiteral("noise_reduction")),
                       {R"({"type":"session.created","session":{}})", R"({"type":"session.updated"})"});
}

// A live session with the real microphone and speaker (DuplexLiveAudio over PulseAudio) against the
// realtime script at `realtime`; the maker's server hands out a conversation and nothing else.
struct BenchConversation {
    explicit BenchConversation(const QUrl& realtime)
        : session({core::systemClock(), core::systemScheduler(), request, realtime, neighbours, audio, trace, tools,
                   applications}) {}

    platform::PulseDuplexAudio devices;
    voice::live::DuplexLiveAudio audio{devices};
    test::FakeLiveNeighbours neighbours;
    test::FakeLiveTools tools;
    platform::MemoryApplicationProcesses applications;
    voice::live::ZiboLiveTrace trace{{false, QString(), core::systemClock()}};
    server::ServerRequest request = [](QString path, QString, std::optional<QJsonObject>) -> QCoro::Task<QByteArray> {
        if (path.endsWith(u"/start")) co_return R"({"secret":"ek_bench","model":"gpt-rt","sessionId":"bench"})";
        co_return "{}";
    };
    voice::live::ZiboLiveSession session;
};

// A live benchmark's whole program: without a sound server it runs itself again under the test wrapper,
// which provides a private one.
inline int runLiveBenchmarks(int argc, char** argv) {
    runUnderWrapperUnless(soundServerReachable, build_paths::kPulseWrapper, "TAVLO_BENCH_UNDER_PULSE", argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}

}  // namespace tavlo::bench
