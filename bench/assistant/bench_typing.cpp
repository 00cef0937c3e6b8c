// Typing through XTest: 200 Turkish characters as the assistant types them
// (pieces of 16 UTF-16 units with 12 ms between pieces) and as the keyboard
// facility alone sends them. Needs an X display: without one the program runs
// itself again under tests/support/with-xvfb.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "support/BuildPaths.h"

#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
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

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_typing";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

std::unique_ptr<X11SyntheticKeyboard> keyboardOrSkip(benchmark::State& state) {
    application();
    auto keyboard = X11SyntheticKeyboard::connect(tavlo::core::systemScheduler());
    if (!keyboard) state.SkipWithError("needs an X display with XTest: run under tests/support/with-xvfb");
    return keyboard;
}

void BM_AssistantTypes200TurkishCharacters(benchmark::State& state) {
    const auto keyboard = keyboardOrSkip(state);
    if (!keyboard) return;
    ZiboKeyboard typing(*keyboard);
    const QString text = turkishText();
    for (auto _ : state) typing.type(text);
    state.counters["characters_per_second"] =
        benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssistantTypes200TurkishCharacters)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyboardFacilityTypes200TurkishCharacters(benchmark::State& state) {
    const auto keyboard = keyboardOrSkip(state);
    if (!keyboard) return;
    const QString text = turkishText();
    for (auto _ : state) keyboard->type(text);
    state.counters["characters_per_second"] =
        benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyboardFacilityTypes200TurkishCharacters)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_BENCH_UNDER_XVFB", argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
