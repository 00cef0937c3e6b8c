// Reading a window of about 300 elements over AT-SPI: the fixture program
// with 297 extra buttons (301 accessible elements with the window, 300 listed), read
// whole by the window reader with the limit the screen tools use. The goal
// is under 300 ms per read.
// Without an accessibility bus the program runs itself again under
// tests/support/with-accessibility, which provides one.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/BuildPaths.h"

namespace {

bool accessibilityBusReachable() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    return reply.type() == QDBusMessage::ReplyMessage;
}

void BM_ReadWindowOfThreeHundredElements(benchmark::State& state) {
    QProcess fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    fixture.setProcessEnvironment(environment);
    fixture.start(QString::fromUtf8(tavlo::build_paths::kAccessibleFixture),
                  {QStringLiteral("--many"), QStringLiteral("297")});
    if (!fixture.waitForStarted() || !fixture.waitForReadyRead(20000)) {
        state.SkipWithError("the fixture did not start");
        return;
    }
    auto& accessibility = tavlo::platform::AtSpiAccessibility::shared();
    tavlo::assistant::tools::WindowReader reader(accessibility, tavlo::assistant::tools::WindowReader::sleep);
    const qint64 pid = fixture.processId();
    for (int attempt = 0; attempt < 200 && !accessibility.application(pid); ++attempt) QThread::msleep(100);
    int listed = 0;
    for (auto _ : state) {
        const QString text = reader.read(pid, QStringLiteral("Erişim"), 300);
        listed = int(reader.table().entries.size());
        benchmark::DoNotOptimize(text);
    }
    state.counters["listed"] = listed;
    if (listed < 300) state.SkipWithError("the window was not read whole");
    fixture.terminate();
    fixture.waitForFinished(5000);
}
BENCHMARK(BM_ReadWindowOfThreeHundredElements)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(accessibilityBusReachable, tavlo::build_paths::kAccessibilityWrapper,
                                        "TAVLO_BENCH_UNDER_ACCESSIBILITY", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
