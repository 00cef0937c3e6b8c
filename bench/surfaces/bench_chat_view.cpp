// The chat view opened on a long conversation: 2,000 messages of one to
// three lines, built, laid out and painted once at 680 × 440 points on the
// offscreen platform. Rows are painted only where they are in view, so the
// cost should not grow with the history. Goal: the first paint under 50 ms.
#include <benchmark/benchmark.h>

#include <QImage>

#include "../TimeGoals.h"
#include "core/Preferences.h"
#include "surfaces/ChatFakes.h"
#include "surfaces/MokuIslandChatView.h"
#include "surfaces/SurfaceFixture.h"

namespace {

const bool kGoalOpenChat = tavlo::bench::timeGoal("openChat", tavlo::bench::IterationClock::wall, 50,
                                                  benchmark::kMillisecond, "opening the chat up to its first paint");

using namespace tavlo::surfaces;

QList<ChatMessage> conversation(int count) {
    QList<ChatMessage> messages;
    for (int i = 0; i < count; ++i) {
        QString text = QStringLiteral("Mesaj %1: **önemli** bir not ve `kod` parçası").arg(i);
        if (i % 3 == 1) text += QStringLiteral("\nikinci satır, biraz daha uzun bir açıklama ile birlikte");
        if (i % 5 == 2) text += QStringLiteral("\nüçüncü satır");
        messages << ChatMessage{QString::number(i), text, i % 2 == 0};
    }
    return messages;
}

void openChat(benchmark::State& state) {
    test::SurfaceFixture fixture;
    QStringList log;
    test::FakeChatVoice voice(log);
    test::FakeChatAssistant assistant(log);
    test::FakeChatLive live(log);
    test::FakeChatCreation creation;
    voice.messages = conversation(int(state.range(0)));
    QImage frame(QSize(680, 440), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MokuIslandChatView view({fixture.environment, voice, assistant, live, creation, [](const QString&) {}});
        view.resize(680, 440);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        QCoreApplication::processEvents();
        frame.fill(Qt::transparent);
        view.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(openChat)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
