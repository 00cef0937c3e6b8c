// Screen watching beyond its 0.7 s delay: how long after another application
// is asked to the front the activation reaches the conversation (the window
// manager's PropertyNotify, read through the desktop's windows), and how long
// the picture of its window then takes (the assistant's capture: pixels and
// JPEG). Two windows of two child processes (this program started again with
// "--window") take turns in front. Needs an X display and a window manager:
// without them the program runs itself again under tests/support/with-xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include "../RunUnderWrapper.h"
#include "WidgetsBenchmark.h"
#include "support/BuildPaths.h"

#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "platform/ApplicationEntryNames.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11ApplicationProcesses.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11WindowCapture.h"

namespace {

using namespace tavlo;

QList<QRect> screenFrames() {
    QList<QRect> frames;
    for (QScreen* screen : QGuiApplication::screens()) frames.append(screen->geometry());
    return frames;
}

// A child that shows one window and prints its id.
struct WindowProcess {
    QProcess process;
    quint32 window = 0;
    WindowProcess(const QString& program, const QString& colour) {
        process.start(program, {QStringLiteral("--window"), colour});
        process.waitForReadyRead(20000);
        window = process.readLine().trimmed().toUInt();
    }
    ~WindowProcess() {
        process.kill();
        process.waitForFinished(5000);
    }
};

template <typename T>
T awaitTask(QCoro::Task<T> task) {
    std::optional<T> result;
    [](QCoro::Task<T> task, std::optional<T>& result) -> QCoro::Task<> { result.emplace(co_await task); }(
                                                          std::move(task), result);
    while (!result) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return std::move(*result);
}

void activationToPicture(benchmark::State& state) {
    platform::X11DesktopWindows desktop;
    platform::X11ActiveWindowWatch watch;
    platform::X11ApplicationProcesses processes(desktop, watch,
                                                platform::ApplicationEntryNames(platform::ApplicationFolders({}), {}));
    platform::X11WindowCapture capture;
    assistant::tools::ZiboScreenAura glow({core::systemClock(), core::systemScheduler(), desktop,
                                           platform::X11ClickThrough::shared(), screenFrames, [] { return false; },
                                           [] {}});
    assistant::tools::TargetWindow target(
        {desktop, watch, capture, glow, QCoreApplication::applicationPid(), [] { return true; }});
    target.follow();
    const QString program = QCoreApplication::applicationFilePath();
    WindowProcess first(program, QStringLiteral("darkseagreen"));
    WindowProcess second(program, QStringLiteral("indianred"));
    if (first.window == 0 || second.window == 0) {
        state.SkipWithError("the child windows did not show");
        return;
    }
    // Let the window manager map and manage both windows.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    int activations = 0;
    QObject::connect(&processes, &platform::ApplicationProcesses::applicationActivated,
                     [&activations](const platform::ApplicationProcess&) { ++activations; });
    double activationSeconds = 0;
    double captureSeconds = 0;
    bool useFirst = true;
    for (auto _ : state) {
        const quint32 window = (useFirst ? first : second).window;
        useFirst = !useFirst;
        const int before = activations;
        QElapsedTimer timer;
        timer.start();
        desktop.activate(window);
        while (activations == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double activated = double(timer.nsecsElapsed()) / 1e9;
        const assistant::AssistantTools::Capture picture = awaitTask(target.capture());
        benchmark::DoNotOptimize(picture.image.data.size());
        const double total = double(timer.nsecsElapsed()) / 1e9;
        activationSeconds += activated;
        captureSeconds += total - activated;
        state.SetIterationTime(total);
    }
    glow.end();
    state.counters["activation_ms"] = activationSeconds * 1000 / double(state.iterations());
    state.counters["picture_ms"] = captureSeconds * 1000 / double(state.iterations());
}
BENCHMARK(activationToPicture)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int showWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 420);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(QString::fromLocal8Bit(argv[2])));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--window") == 0) return showWindow(argc, argv);
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_BENCH_UNDER_XVFB", argc, argv);
    // Real windows on the X server, for this program and the children it starts.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return tavlo::bench::runBenchmarksWithWidgets(argc, argv);
}
