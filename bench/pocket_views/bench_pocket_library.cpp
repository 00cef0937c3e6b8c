// The drawer library window over 10,000 items and 200 notes: opening it to
// its first painted frame (goal: under 150 ms), one search keystroke with its
// repaint (goal: under 16 ms), and a scroll through the whole list a page at
// a time, where no frame may take over 16 ms (the worst is reported). The
// library is built before any timing starts, and each benchmark prints its
// median (the worst frame for the scroll) against its goal.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketStore.h"
#include "pocket/views/PocketLibraryView.h"
#include "pocket/views/RowList.h"
#include "server/MokuNotes.h"
#include "vude/ZiboVudeApplications.h"

namespace {

using namespace tavlo;

constexpr int kItems = 10000;
constexpr int kNotes = 200;

QByteArray drawerFile() {
    pocket::PocketSnapshot snapshot;
    snapshot.drawers = {pocket::PocketDrawer::inbox()};
    for (int drawer = 0; drawer < 20; ++drawer)
        snapshot.drawers << pocket::PocketDrawer::named(QStringLiteral("Çekmece %1").arg(drawer));
    const QDateTime added(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    for (int index = 0; index < kItems; ++index) {
        const auto kind = static_cast<pocket::PocketItem::Kind>(index % 3);
        const QString value = kind == pocket::PocketItem::Kind::File
                                  ? QStringLiteral("/home/kullanıcı/Belgeler/Çekmece/rapor-%1.pdf").arg(index)
                              : kind == pocket::PocketItem::Kind::Url
                                  ? QStringLiteral("https://example.com/sayfa/%1").arg(index)
                                  : QStringLiteral("Not %1: toplantıdan sonra rapor gönderilecek").arg(index);
        pocket::PocketItem item = pocket::PocketItem::made(kind, value, added.addSecs(index));
        item.drawerID = snapshot.drawers.at(index % snapshot.drawers.size()).id;
        if (index % 7 == 0) item.pinned = true;
        snapshot.items << item;
    }
    snapshot.selectedFolder = QStringLiteral("inbox");
    snapshot.selectedSurface = QStringLiteral("pocket");
    return pocket::snapshotBytes(snapshot);
}

struct Library {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("pocket.json"));
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    pocket::NoPocketLibrary library;
    platform::MemoryWorkspace workspace;
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    std::unique_ptr<pocket::PocketStore> store;
    std::unique_ptr<pocket::PocketActions> actions;
    server::MokuNotes notes{[](QString, QString, std::optional<QJsonObject>) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("offline");
        co_return QByteArray();
    }};
    vude::ZiboVudeApplications applications{*preferences, workspace, platform::ApplicationFolders({})};

    Library() {
        core::writeFileAtomically(path, drawerFile());
        store = std::make_unique<pocket::PocketStore>(
            pocket::PocketStoreServices{path, folder.filePath(QStringLiteral("Zibo")), *preferences, clock, clock,
                                        platform::ApplicationFolders({}), library, pocket::FileMover()});
        actions = std::make_unique<pocket::PocketActions>(
            *store, pocket::PocketActionServices{workspace, clipboard, thumbnails});
        for (int index = 0; index < kNotes; ++index) {
            notes.accept({QStringLiteral("note-%1").arg(index), QStringLiteral("Toplantı notu %1").arg(index),
                          QStringLiteral("Rapor taslağı ve yapılacaklar %1").arg(index),
                          store->drawers().at(index % store->drawers().size()).id});
        }
    }
    std::unique_ptr<pocket::views::PocketLibraryView> open() {
        auto view = std::make_unique<pocket::views::PocketLibraryView>(
            pocket::views::LibraryServices{*store, *actions, notes, applications, workspace,
                                           QStringLiteral("/home/kullanıcı")},
            pocket::views::kAllID);
        view->resize(860, 560);
        return view;
    }
};

Library& library() {
    static Library shared;
    return shared;
}

void paint(QWidget& widget) {
    static QImage frame(QSize(860, 560), QImage::Format_ARGB32_Premultiplied);
    widget.render(&frame);
}

using Milliseconds = std::chrono::duration<double, std::milli>;

void BM_OpenLibraryWindow(benchmark::State& state) {
    Library& shared = library();
    std::vector<double> opens;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto view = shared.open();
        view->show();
        paint(*view);
        benchmark::DoNotOptimize(view->list()->model()->rowCount());
        opens.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    bench::reportGoal("opening the library to its first frame, median", bench::median(opens), bench::Bound::under, 150,
                      "ms");
}
// Fixed counts, so that each goal line is printed once.
BENCHMARK(BM_OpenLibraryWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SearchKeystroke(benchmark::State& state) {
    auto view = library().open();
    view->show();
    paint(*view);
    const QStringList typed = {QStringLiteral("r"),    QStringLiteral("ra"),    QStringLiteral("rap"),
                               QStringLiteral("rapo"), QStringLiteral("rapor"), QStringLiteral("rapor-1")};
    qsizetype next = 0;
    std::vector<double> keystrokes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view->setSearch(typed.at(next++ % typed.size()));
        paint(*view);
        keystrokes.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    bench::reportGoal("a search keystroke with its repaint, median", bench::median(keystrokes), bench::Bound::under, 16,
                      "ms");
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_ScrollWholeList(benchmark::State& state) {
    auto view = library().open();
    view->show();
    paint(*view);
    QScrollBar* bar = view->list()->verticalScrollBar();
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        bar->setValue(0);
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            const auto start = std::chrono::steady_clock::now();
            bar->setValue(value);
            paint(*view->list()->viewport());
            worst = std::max(worst, Milliseconds(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = frames;
    bench::reportGoal("the worst frame of a scroll through the whole list", worst, bench::Bound::atMost, 16, "ms");
}
BENCHMARK(BM_ScrollWholeList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
