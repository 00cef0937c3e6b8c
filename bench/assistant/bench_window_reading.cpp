// Reading a window of about 300 elements over AT-SPI: the fixture program
// with 280 extra buttons (about 300 accessible elements, all listed), read
// whole by the window reader with the limit the screen tools use. The goal
// is under 300 ms per read.
// Without an accessibility bus the program runs itself again under
// tests/support/with-accessibility, which provides one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QThread>
#include <vector>

#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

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
    fixture.start(QStringLiteral(TAVLO_ACCESSIBLE_FIXTURE), {QStringLiteral("--many"), QStringLiteral("280")});
    if (!fixture.waitForStarted() || !fixture.waitForReadyRead(20000)) {
        state.SkipWithError("the fixture did not start");
        return;
    }
    auto& accessibility = tavlo::platform::AtSpiAccessibility::shared();
    tavlo::assistant::tools::WindowReader reader(
        accessibility, [](std::chrono::milliseconds pause) { QThread::msleep(pause.count()); });
    const qint64 pid = fixture.processId();
    QTest::qWaitFor([&] { return accessibility.application(pid).has_value(); }, 20000);
    int listed = 0;
    for (auto _ : state) {
        const QString text = reader.read(pid, QStringLiteral("Erişim"), 300);
        listed = int(reader.table().entries.size());
        benchmark::DoNotOptimize(text);
    }
    state.counters["listed"] = listed;
    if (listed < 280) state.SkipWithError("the window was not read whole");
    fixture.terminate();
    fixture.waitForFinished(5000);
}
BENCHMARK(BM_ReadWindowOfThreeHundredElements)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAVLO_BENCH_UNDER_ACCESSIBILITY")) {
        QCoreApplication probe(argc, argv);
        if (!accessibilityBusReachable()) {
            qputenv("TAVLO_BENCH_UNDER_ACCESSIBILITY", "1");
            QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
            std::vector<char*> arguments{const_cast<char*>(TAVLO_ACCESSIBILITY_WRAPPER), self.data()};
            for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
            arguments.push_back(nullptr);
            execv(TAVLO_ACCESSIBILITY_WRAPPER, arguments.data());
            return 1;
        }
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
