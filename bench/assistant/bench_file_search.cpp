// The assistant's file search over a generated home of 50,000 files, 200 of
// them text files and 20 PDFs (goal: with the default budgets the search ends
// in under 500 ms warm). Also the raw walk, to report entries visited per second,
// beside find(1) over the same tree (goal: the whole walk in at most twice find's time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "assistant/tools/PdfTexts.h"
#include "assistant/tools/ZiboFileSearch.h"
#include "support/BuildPaths.h"

namespace {

// The search looks for its PDF text program beside the running program; the benchmark names the built one.
const bool kPdfTextProgramNamed =
    qputenv(tavlo::assistant::kPdfTextProgramVariable, tavlo::build_paths::kPdfTextProgram);

using tavlo::assistant::ZiboFileSearch;

constexpr int kFiles = 50'000;
constexpr int kTextFiles = 200;
constexpr int kPdfFiles = 20;
constexpr int kFilesPerFolder = 50;

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(content);
}

void setModified(const QString& path, const QDateTime& modified) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(modified, QFileDevice::FileModificationTime))
        std::abort();
}

void writePdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    const QString line = QStringLiteral("Toplantı notları ve yıllık plan üzerine ayrıntılar, sayfa ");
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        for (int row = 0; row < 60; ++row) painter.drawText(QPointF(20, 20 + 12 * row), line + QString::number(page));
    }
    painter.drawText(QPointF(20, 760), QStringLiteral("bütçe onayı"));
}

// "Belgeler" holds the documents among 1,000 files; "Arsiv" the other 49,000
// in folders of 50, two levels deep.
struct Home {
    QTemporaryDir dir;
    QString documents = dir.filePath(QStringLiteral("Belgeler"));
    QString archive = dir.filePath(QStringLiteral("Arsiv"));

    Home() {
        QDir().mkpath(documents);
        const QByteArray filler(1'000, 'x');
        QByteArray longText = QByteArray("Toplantı notları\n").repeated(15'000);
        longText.append("bütçe onayı bekleniyor\n");
        // One text file a minute; the newest PDFs fall among the newest texts,
        // so that the content phase reads both and meets the PDF budget.
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
        for (int index = 0; index < kTextFiles; ++index) {
            const QString path = documents + QStringLiteral("/not-%1.txt").arg(index);
            writeFile(path, index % 2 ? longText : QByteArray("kısa not, bütçe onayı yok"));
            setModified(path, start.addSecs(60 * index));
        }
        for (int index = 0; index < kPdfFiles; ++index) {
            const QString path = documents + QStringLiteral("/rapor-%1.pdf").arg(index);
            writePdf(path, 20);
            setModified(path, start.addSecs(60 * (kTextFiles - 1 - 3 * index) + 30));
        }
        for (int index = kTextFiles + kPdfFiles; index < 1'000; ++index) {
            writeFile(documents + QStringLiteral("/resim-%1.jpg").arg(index), filler);
        }
        for (int index = 1'000; index < kFiles; ++index) {
            const QString folder = archive + QStringLiteral("/%1/%2").arg(index / 2'500).arg(index / kFilesPerFolder);
            if (index % kFilesPerFolder == 0) QDir().mkpath(folder);
            writeFile(folder + QStringLiteral("/kayit-%1.dat").arg(index), filler);
        }
    }
};

Home& home() {
    static int argc = 1;
    static char name[] = "bench_file_search";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    static Home generated;
    (void)offscreen;
    return generated;
}

void report(benchmark::State& state, qint64 visited, qint64 read, bool limited) {
    state.counters["entries_visited"] = double(visited) / double(state.iterations());
    state.counters["contents_read"] = double(read) / double(state.iterations());
    state.counters["entries_per_second"] = benchmark::Counter(double(visited), benchmark::Counter::kIsRate);
    state.counters["limited"] = limited;
}

// The processor time of the children this process has waited for.
double childrenProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval& time) {
        return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// The tool's own bounds: 4 s, 2,000 entries, 24 content candidates.
void BM_ToolSearch(benchmark::State& state, const char* query) {
    Home& generated = home();
    const QStringList roots{generated.documents, generated.archive};
    qint64 visited = 0, read = 0;
    bool limited = false;
    std::vector<double> searches;
    const double childrenStart = childrenProcessorMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto output = ZiboFileSearch::search(roots, QString::fromUtf8(query), QStringLiteral("all"), std::nullopt,
                                                   std::nullopt, 4.0);
        searches.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        visited += output.visited;
        read += output.contentChecked;
        limited = output.limited;
        benchmark::DoNotOptimize(output.matches.size());
    }
    report(state, visited, read, limited);
    // The PDF text program's own work, which the benchmark's CPU column leaves out.
    state.counters["pdf_program_cpu_ms"] =
        (childrenProcessorMilliseconds() - childrenStart) / double(state.iterations());
    tavlo::bench::reportGoal(("a search for \"" + std::string(query) + "\" with the tool's bounds, median").c_str(),
                             tavlo::bench::median(searches), tavlo::bench::Bound::under, 500, "ms");
}
// Fixed counts, so that each goal line is printed once.
BENCHMARK_CAPTURE(BM_ToolSearch, content_query, "bütçe onayı")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolSearch, name_query, "rapor")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolSearch, no_words, "dosyalarım")->Unit(benchmark::kMillisecond)->Iterations(10);

// Every entry of the home walked, to see the walk's own speed.
void BM_WholeWalk(benchmark::State& state) {
    Home& generated = home();
    const QStringList roots{generated.documents, generated.archive};
    qint64 visited = 0;
    bool limited = false;
    for (auto _ : state) {
        const auto output = ZiboFileSearch::search(roots, QStringLiteral("yok-boyle-bir-ad.zip"), QStringLiteral("all"),
                                                   std::nullopt, std::nullopt, 600.0, 100'000, 0);
        visited += output.visited;
        limited = output.limited;
    }
    report(state, visited, 0, limited);
}
BENCHMARK(BM_WholeWalk)->Unit(benchmark::kMillisecond);

// The same tree walked by find(1), for scale: the whole walk's goal is at most twice its time.
void BM_FindWalk(benchmark::State& state) {
    Home& generated = home();
    for (auto _ : state) {
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start(QStringLiteral("find"), {generated.documents, generated.archive});
        if (!find.waitForFinished(60'000) || find.exitCode() != 0) {
            state.SkipWithError("find did not walk the tree");
            break;
        }
    }
}
BENCHMARK(BM_FindWalk)->Unit(benchmark::kMillisecond);

}  // namespace
