// Typing through XTest into another program's focused text field, a Qt one
// (the input fixture) and a GTK 3 one (tests/support/gtk-window-fixture.py):
// 194 Turkish characters and 6 emoji as the assistant types them (pieces of
// 16 UTF-16 units with 12 ms between pieces) beside its peer, `xdotool type`
// with its own defaults, alternately in one run. What arrives is counted for
// both; the goals are that every character of the assistant's typing arrives
// as itself, and that the assistant's median time is at most its peer's.
// Needs an X display with a window manager: without one the program runs
// itself again under tests/support/with-xvfb. The fields' programs draw on
// that display whatever platform this program's environment names.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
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
#include "support/GtkWindowProcess.h"
#include "support/InputFixtureProcess.h"

#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"

namespace {

using tavlo::assistant::tools::ZiboKeyboard;
using tavlo::platform::X11SyntheticKeyboard;

constexpr int kCharacters = 200;
constexpr int kEmojiEvery = 33;

// Turkish words with an emoji (outside the Basic Multilingual Plane, two
// UTF-16 units each) as every 33rd character: 194 and 6.
QString typedText() {
    const QString words = QStringLiteral("Işık ğüşçö İÇÖŞĞÜ ılık ");
    const char32_t emoji[] = {U'😀', U'🎉', U'👍', U'🚀', U'🌙', U'🍎'};
    QString text;
    qsizetype word = 0;
    for (int index = 0; index < kCharacters; ++index) {
        if (index % kEmojiEvery == kEmojiEvery - 1) {
            const char32_t one = emoji[index / kEmojiEvery];
            text += QString::fromUcs4(&one, 1);
        } else {
            text += words.at(word++ % words.size());
        }
    }
    return text;
}

// The characters of `received` that arrived as typed, up to the first one
// missing or garbled: a typing with anything wrong or added counts short of
// the whole.
qsizetype arrivedAsTyped(const QString& typed, const QString& received) {
    const QList<uint> sent = typed.toUcs4();
    const QList<uint> got = received.toUcs4();
    if (got == sent) return sent.size();
    const auto differ = std::mismatch(sent.cbegin(), sent.cend(), got.cbegin(), got.cend());
    return std::min<qsizetype>(differ.first - sent.cbegin(), sent.size() - 1);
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

// The focused field of another program's window (`Fixture`: a test program
// that reports its field's text), emptied before each typing.
template <typename Fixture>
class FocusedField {
public:
    template <typename... Arguments>
    explicit FocusedField(Arguments&&... arguments) : fixture_(std::forward<Arguments>(arguments)...) {}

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
    Fixture fixture_;
};

template <typename Fixture, typename... Arguments>
void typeBesideXdotool(benchmark::State& state, const char* toolkit, Arguments... arguments) {
    auto keyboard = X11SyntheticKeyboard::connect(tavlo::core::systemScheduler());
    if (!keyboard) {
        state.SkipWithError("needs an X display with XTest: run under tests/support/with-xvfb");
        return;
    }
    FocusedField<Fixture> field(arguments...);
    if (!field.ready()) {
        state.SkipWithError("the field's window did not become active");
        return;
    }
    ZiboKeyboard assistant(*keyboard);
    const QString text = typedText();
    const qsizetype characters = text.toUcs4().size();
    std::vector<double> assistantTimes, peerTimes;
    qsizetype sent = 0, assistantArrived = 0, peerArrived = 0;
    bool peerRan = true;
    for (auto _ : state) {
        const auto assistantTime = typeOnWorker([&] { assistant.type(text); });
        state.SetIterationTime(std::chrono::duration<double>(assistantTime).count());
        assistantArrived += arrivedAsTyped(text, field.received(text));
        const bool assistantEmptied = field.empty(*keyboard);
        const auto peerTime = typeOnWorker([&] {
            peerRan = peerRan && QProcess::execute(QStringLiteral("xdotool"), {"type", "--", text}) == 0;
        });
        peerArrived += arrivedAsTyped(text, field.received(text));
        const bool peerEmptied = field.empty(*keyboard);
        sent += characters;
        if (!peerRan) {
            state.SkipWithError("xdotool type failed");
            return;
        }
        if (!assistantEmptied || !peerEmptied) {
            state.SkipWithError("the field could not be emptied between typings");
            return;
        }
        assistantTimes.push_back(assistantTime.count());
        peerTimes.push_back(peerTime.count());
    }
    const double assistantMedian = tavlo::bench::median(assistantTimes);
    const double peerMedian = tavlo::bench::median(peerTimes);
    state.counters["assistant_median_ms"] = assistantMedian;
    state.counters["peer_median_ms"] = peerMedian;
    state.counters["characters_sent"] = double(sent);
    state.counters["characters_arrived"] = double(assistantArrived);
    state.counters["peer_characters_arrived"] = double(peerArrived);
    std::printf(
        "%s field: assistant typing median %.0f ms, %lld of %lld characters arrived; peer xdotool type median "
        "%.0f ms, %lld of %lld arrived\n",
        toolkit, assistantMedian, qlonglong(assistantArrived), qlonglong(sent), peerMedian, qlonglong(peerArrived),
        qlonglong(sent));
    const std::string kind = std::string(toolkit) + " field";
    tavlo::bench::reportGoal(("typing into a " + kind + ", the assistant's median time to xdotool type's").c_str(),
                             assistantMedian / peerMedian, tavlo::bench::Bound::atMost, 1, "times");
    if (!tavlo::bench::reportGoal(("characters that arrived in the focused " + kind + " as typed").c_str(),
                                  double(assistantArrived), tavlo::bench::Bound::atLeast, double(sent), "characters")) {
        state.SkipWithError("characters were lost or garbled on the way to the focused field");
    }
}

void BM_AssistantTypesBesideXdotoolIntoQt(benchmark::State& state) {
    typeBesideXdotool<tavlo::test::InputFixtureProcess>(
        state, "Qt", QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Klavye"),
        QRect(100, 100, 420, 300), QColor(0xf0, 0xe0, 0xc0));
}
void BM_AssistantTypesBesideXdotoolIntoGtk3(benchmark::State& state) {
    typeBesideXdotool<tavlo::test::GtkWindowProcess>(state, "GTK 3", 3, QStringLiteral("org.example.Typing"),
                                                     QStringLiteral("Klavye"));
}
// A fixed count, so the lines are printed once.
BENCHMARK(BM_AssistantTypesBesideXdotoolIntoQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AssistantTypesBesideXdotoolIntoGtk3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_BENCH_UNDER_XVFB", argc, argv);
    // The fields' programs inherit these: real windows on the X display, even where the benchmarks are run
    // off screen or the desktop also offers Wayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("GDK_BACKEND", "x11");
    QGuiApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
