// Typing through XTest into another program's focused text field (the input
// fixture): 200 Turkish characters as the assistant types them (pieces of 16
// UTF-16 units with 12 ms between pieces) beside the keyboard facility alone,
// its peer, alternately in one run. The goal is that every character arrives
// as itself; the assistant's time against its peer's is reported beside it.
// Needs an X display with a window manager: without one the program runs
// itself again under tests/support/with-xvfb.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"

namespace {

using tavlo::assistant::tools::ZiboKeyboard;
using tavlo::platform::X11SyntheticKeyboard;

QString turkishText() {
    const QString words = QStringLiteral("Işık ğüşçö İÇÖŞĞÜ ılık ");
    QString text;
    while (text.size() < 200) text += words;
    return text.left(200);
}

// Runs `typing` on a worker, as the assistant does, while this thread reads
// what the field reports; returns how long `typing` took.
std::chrono::duration<double, std::milli> typeOnWorker(const std::function<void()>& typing) {
    std::chrono::duration<double, std::milli> took{};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const auto start = std::chrono::steady_clock::now();
        typing();
        took = std::chrono::steady_clock::now() - start;
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    return took;
}

// The field of another program, focused, emptied before each typing.
class FocusedField {
public:
    bool ready() { return fixture_.waitUntilReady() && fixture_.activate(windows_); }

    // Waits until `expected` has arrived, or no more arrives for a while; returns what the field holds.
    QString received(const QString& expected) {
        (void)QTest::qWaitFor([&] { return fixture_.text() == expected; }, 10000);
        return fixture_.text();
    }

    bool empty(X11SyntheticKeyboard& keyboard) {
        keyboard.press(tavlo::platform::keys::A, tavlo::platform::KeyModifier::Control);
        keyboard.press(tavlo::platform::keys::BackSpace, {});
        return QTest::qWaitFor([&] { return fixture_.text().isEmpty(); }, 10000);
    }

private:
    tavlo::platform::X11DesktopWindows windows_;
    tavlo::test::InputFixtureProcess fixture_{QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                              QStringLiteral("Klavye"), QRect(100, 100, 420, 300),
                                              QColor(0xf0, 0xe0, 0xc0)};
};

void BM_AssistantTypesBesideKeyboardFacility(benchmark::State& state) {
    auto keyboard = X11SyntheticKeyboard::connect(tavlo::core::systemScheduler());
    if (!keyboard) {
        state.SkipWithError("needs an X display with XTest: run under tests/support/with-xvfb");
        return;
    }
    FocusedField field;
    if (!field.ready()) {
        state.SkipWithError("the input fixture's window did not become active");
        return;
    }
    ZiboKeyboard assistant(*keyboard);
    const QString text = turkishText();
    std::vector<double> assistantTimes, facilityTimes;
    qsizetype sent = 0, arrived = 0;
    // Counts the characters of one typing that arrived as typed, up to the first
    // one missing or garbled (a typing with anything wrong or added counts short
    // of the whole), then empties the field.
    const auto tally = [&](const QString& received) {
        sent += text.size();
        const auto differ = std::mismatch(text.cbegin(), text.cend(), received.cbegin(), received.cend());
        arrived += received == text ? text.size() : std::min<qsizetype>(differ.first - text.cbegin(), text.size() - 1);
        return field.empty(*keyboard);
    };
    for (auto _ : state) {
        const auto assistantTime = typeOnWorker([&] { assistant.type(text); });
        state.SetIterationTime(std::chrono::duration<double>(assistantTime).count());
        const bool assistantEmptied = tally(field.received(text));
        const auto facilityTime = typeOnWorker([&] { keyboard->type(text); });
        const bool facilityEmptied = tally(field.received(text));
        if (!assistantEmptied || !facilityEmptied) {
            state.SkipWithError("the field could not be emptied between typings");
            return;
        }
        assistantTimes.push_back(assistantTime.count());
        facilityTimes.push_back(facilityTime.count());
    }
    const double assistantMedian = tavlo::bench::median(assistantTimes);
    const double facilityMedian = tavlo::bench::median(facilityTimes);
    state.counters["assistant_median_ms"] = assistantMedian;
    state.counters["facility_median_ms"] = facilityMedian;
    state.counters["characters_sent"] = double(sent);
    state.counters["characters_arrived"] = double(arrived);
    std::printf("assistant typing median %.0f ms, peer keyboard facility alone %.0f ms: ratio %.2f\n", assistantMedian,
                facilityMedian, assistantMedian / facilityMedian);
    if (!tavlo::bench::reportGoal("characters that arrived in the focused field as typed", double(arrived),
                                  tavlo::bench::Bound::atLeast, double(sent), "characters")) {
        state.SkipWithError("characters were lost or garbled on the way to the focused field");
    }
}
// A fixed count, so the lines are printed once.
BENCHMARK(BM_AssistantTypesBesideKeyboardFacility)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_BENCH_UNDER_XVFB", argc, argv);
    QGuiApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
