// Loading and saving a launcher items file of 5,000 entries.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "LauncherBenchData.h"
#include "core/AtomicFile.h"
#include "launcher/ItemCoding.h"

namespace {

using namespace tavlo;

const QList<launcher::Item>& items() {
    static const QList<launcher::Item> list = [] {
        QStringList paths;
        for (int index = 0; index < bench::kInstalledCount; ++index) {
            paths << QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(index);
        }
        return bench::savedItems(paths);
    }();
    return list;
}

void BM_SaveItemsFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("items.json"));
    for (auto _ : state) {
        const auto bytes = launcher::encodeItems(items(), nullptr);
        if (!bytes || !core::writeFileAtomically(path, *bytes)) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_SaveItemsFile)->Unit(benchmark::kMillisecond);

void BM_LoadItemsFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("items.json"));
    core::writeFileAtomically(path, *launcher::encodeItems(items(), nullptr));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("read failed");
        const QList<launcher::Item> loaded = launcher::decodeItems(file.readAll());
        if (loaded.size() != bench::kSavedCount) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadItemsFile)->Unit(benchmark::kMillisecond);

}  // namespace
