// Thumbnails for a drawer of 200 mixed pictures and PDFs, drawn while the
// drawer view keeps asking for its icons (goal: the main thread never blocks
// more than 16 ms at a time). Counters: the longest main-thread stretch (the
// longest event handled, or the first pass of icons) in wall and thread
// processor time, the longest event that was not a redraw (thumbnail
// deliveries), the longest gap of a 1 ms heartbeat (which also counts time
// the system gave to others), the first pass of icons, one redraw once all
// thumbnails are in, and the time until every thumbnail has arrived.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <memory>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/linux/FileThumbnails.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/memory/MemoryClipboard.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketStore.h"

namespace {

using namespace tavlo;

constexpr int kPictures = 100;
constexpr int kPdfs = 100;

// A photograph-sized picture with enough detail that decoding costs what a real one does.
void writePicture(const QString& path, QSize size, const char* format, quint32 seed) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 200, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 180, 200, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(int(random.bounded(size.width())), int(random.bounded(size.height()))),
                            int(random.bounded(20, 200)), int(random.bounded(20, 200)));
    }
    painter.end();
    image.save(path, format, 90);
}

// A three-page A4 report with a heading, text and a chart.
void writePdf(const QString& path, int number) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < 3; ++page) {
        if (page > 0) writer.newPage();
        painter.fillRect(QRect(0, 0, 595, 80), QColor(40, 90, 160));
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans"), 24, QFont::Bold));
        painter.drawText(QRect(30, 15, 540, 50), Qt::AlignVCenter,
                         QStringLiteral("Rapor %1 — sayfa %2").arg(number).arg(page + 1));
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Sans"), 10));
        for (int line = 0; line < 40; ++line) {
            painter.drawText(30, 120 + line * 16,
                             QStringLiteral("Satır %1: çeyrek sonuçları, gelirler ve giderler özetlendi.").arg(line));
        }
        for (int bar = 0; bar < 12; ++bar)
            painter.fillRect(QRect(40 + bar * 40, 800 - bar * 8, 30, bar * 8), Qt::darkCyan);
    }
}

// Times every event the main thread handles: the longest one is the longest
// stretch the main thread was held by our work.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        const bool handled = QApplication::notify(receiver, event);
        longestEventMs = std::max(longestEventMs, timer.nsecsElapsed() / 1e6);
        longestEventCpuMs = std::max(longestEventCpuMs, threadCpuMs() - cpuBefore);
        // The view's redraws are posted to the actions object; thumbnail deliveries and the rest come elsewhere.
        if (!qobject_cast<tavlo::pocket::PocketActions*>(receiver)) {
            longestDeliveryMs = std::max(longestDeliveryMs, timer.nsecsElapsed() / 1e6);
        }
        --depth_;
        return handled;
    }

    double longestEventMs = 0;
    double longestEventCpuMs = 0;
    double longestDeliveryMs = 0;

    // The main thread's own processor time, which other busy programs do not inflate.
    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }

private:
    int depth_ = 0;
};

TimedApplication& application() {
    return *static_cast<TimedApplication*>(QCoreApplication::instance());
}

void BM_ThumbnailsOfAMixedDrawer(benchmark::State& state) {
    TimedApplication& app = application();
    QTemporaryDir folder;
    QList<pocket::PocketItem> items;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < kPictures; ++i) {
        const bool photo = i % 2 == 0;
        const QString path = folder.filePath(QStringLiteral("resim-%1.%2").arg(i).arg(photo ? "jpg" : "png"));
        writePicture(path, photo ? QSize(3000, 2000) : QSize(1600, 1200), photo ? "JPG" : "PNG", quint32(i));
        items.append(pocket::PocketItem::made(pocket::PocketItem::Kind::File, path, now));
    }
    for (int i = 0; i < kPdfs; ++i) {
        const QString path = folder.filePath(QStringLiteral("rapor-%1.pdf").arg(i));
        writePdf(path, i);
        items.append(pocket::PocketItem::made(pocket::PocketItem::Kind::File, path, now));
    }

    const auto preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    pocket::NoPocketLibrary library;
    pocket::PocketStore store({folder.filePath(QStringLiteral("pocket.json")), folder.filePath(QStringLiteral("Zibo")),
                               *preferences, clock, clock, platform::ApplicationFolders({}), library,
                               pocket::FileMover()});
    platform::MemoryClipboard clipboard;

    double longest = 0;
    double longestCpu = 0;
    double longestGap = 0;
    double quietRedraw = 0;
    double longestDelivery = 0;
    double firstPass = 0;
    double total = 0;
    for (auto _ : state) {
        platform::FileThumbnails thumbnails;
        pocket::PocketActions actions(store, {platform::LinuxWorkspace::shared(), clipboard, thumbnails});
        int arrived = 0;
        bool redrawPending = false;
        // The drawer view: every published change asks for a redraw, and one redraw asks for every icon.
        const auto redraw = [&] {
            redrawPending = false;
            for (const pocket::PocketItem& item : items) benchmark::DoNotOptimize(actions.icon(item));
        };
        QObject::connect(&actions, &pocket::PocketActions::filePreviewsChanged, [&] {
            ++arrived;
            if (!redrawPending) {
                redrawPending = true;
                QTimer::singleShot(0, &actions, redraw);
            }
        });
        // A 1 ms heartbeat: the gap between two beats is how long the main thread was held.
        QElapsedTimer sinceBeat;
        double runLongest = 0;
        QTimer heartbeat;
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            runLongest = std::max(runLongest, sinceBeat.nsecsElapsed() / 1e6);
            sinceBeat.restart();
        });

        app.processEvents();
        app.longestEventMs = 0;
        app.longestEventCpuMs = 0;
        app.longestDeliveryMs = 0;
        QElapsedTimer clockRun;
        clockRun.start();
        redraw();
        const double pass = clockRun.nsecsElapsed() / 1e6;
        runLongest = std::max(runLongest, pass);
        heartbeat.start();
        sinceBeat.start();
        while (arrived < items.size()) app.processEvents(QEventLoop::WaitForMoreEvents);
        app.processEvents();
        const double run = clockRun.nsecsElapsed() / 1e6;
        heartbeat.stop();
        state.SetIterationTime(run / 1e3);
        const double quietStart = TimedApplication::threadCpuMs();
        redraw();
        quietRedraw = std::max(quietRedraw, TimedApplication::threadCpuMs() - quietStart);
        longestGap = std::max(longestGap, runLongest);
        longest = std::max({longest, app.longestEventMs, pass});
        longestCpu = std::max(longestCpu, app.longestEventCpuMs);
        longestDelivery = std::max(longestDelivery, app.longestDeliveryMs);
        firstPass = std::max(firstPass, pass);
        total += run;
    }
    state.counters["longest_main_ms"] = longest;
    state.counters["longest_main_cpu_ms"] = longestCpu;
    // The longest event that was not one of the view's redraws: thumbnail deliveries above all.
    state.counters["longest_delivery_ms"] = longestDelivery;
    // Includes the time the system gave other threads and programs.
    state.counters["longest_beat_gap_ms"] = longestGap;
    state.counters["first_pass_ms"] = firstPass;
    state.counters["total_ms"] = total / double(state.iterations());
    state.counters["files"] = double(items.size());
    // One pass of the view's icons once every thumbnail is in, with no drawing going on.
    state.counters["quiet_redraw_cpu_ms"] = quietRedraw;
    tavlo::bench::reportGoal("the longest main-thread stretch while thumbnails are drawn", longest,
                             tavlo::bench::Bound::atMost, 16, "ms");
}
BENCHMARK(BM_ThumbnailsOfAMixedDrawer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
