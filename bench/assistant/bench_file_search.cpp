// The assistant's file search over a generated home of 50,000 files, 200 of
// them text files and 20 PDFs (goal: with the default budgets the search ends
// in under 500 ms warm), each beside the programs a user would run instead,
// alternately in one run. Also the raw walk, to report entries visited per
// second, beside find(1) over the same tree (goal: the whole walk in at most
// twice find's time). And a first content search, whose PDFs were never read
// before, over a home of 10,000 files, and the same home without its PDFs,
// first and repeated, each held against ripgrep (plus pdftotext -l 12 over the
// PDFs) reading the very files the search reads, within its bounds (goal: no
// more than their time), and against ripgrep over the whole home (goal: at
// most half its time). The PDFs hold the phrase on their first page, which
// both read. The matches of each are checked to be the files read that hold
// the phrase, and the program prints how many of the files ripgrep lists over
// the whole home the bounded search returned.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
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
        // At the foot of the first page, within the pages both the search and pdftotext -l 12 read.
        if (page == 0) painter.drawText(QPointF(20, 760), QStringLiteral("bütçe onayı"));
    }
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

// PDFs are drawn through the GUI module.
void startGuiApplication() {
    static int argc = 1;
    static char name[] = "bench_file_search";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)offscreen;
}

Home& home() {
    startGuiApplication();
    static Home generated;
    return generated;
}

// `searchSeconds`: the searches' own time, the peers' runs between them left out.
void report(benchmark::State& state, qint64 visited, qint64 read, bool limited, double searchSeconds) {
    state.counters["entries_visited"] = double(visited) / double(state.iterations());
    state.counters["contents_read"] = double(read) / double(state.iterations());
    state.counters["entries_per_second"] = double(visited) / searchSeconds;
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

// A program the search is held against, run over the same roots: `before`
// the roots, then `after` them. Its goal is the search's median at most
// `goalRatio` times the program's, and with `firstToo` the first search's
// time as well, held against the program's first run.
struct Peer {
    const char* program;
    QStringList before;
    QStringList after;
    double goalRatio;
    bool firstToo = false;
    // What the peer reads instead of the roots, as its printed command names it; the roots are not passed then.
    QString ownFiles = {};
};

QStringList peerArguments(const Peer& peer, const QStringList& roots) {
    return peer.before + (peer.ownFiles.isEmpty() ? roots : QStringList{}) + peer.after;
}

// The peer's wall time over the roots, its output thrown away; nothing when it failed.
std::optional<double> peerMilliseconds(const Peer& peer, const QStringList& roots) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    process.start(QString::fromUtf8(peer.program), peerArguments(peer, roots));
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The peer's command as a shell would take it, with the roots left out.
std::string commandLine(const Peer& peer) {
    if (!peer.ownFiles.isEmpty()) return peer.ownFiles.toStdString();
    QStringList words{QString::fromUtf8(peer.program)};
    const auto quoted = [](const QString& word) {
        return word.contains(QLatin1Char(' ')) || word.contains(QLatin1Char('*')) ? u'\'' + word + u'\'' : word;
    };
    for (const QString& word : peer.before) words << quoted(word);
    words << QStringLiteral("<roots>");
    for (const QString& word : peer.after) words << quoted(word);
    return words.join(QLatin1Char(' ')).toStdString();
}

// Runs `search` and each peer in turn every iteration, so that all meet the
// same load and the same warm caches; reports each peer's median and the
// ratio of the search's median to it against that peer's goal.
// `beforeEach` runs before each search, outside its time. Returns the last search's output.
template <typename Search>
ZiboFileSearch::Output searchBesidePeers(
    benchmark::State& state, const std::string& what, const QStringList& roots, Search&& search,
    const std::vector<Peer>& peers, const std::optional<double>& goalMs,
    const std::function<void()>& beforeEach = [] {}) {
    ZiboFileSearch::Output last;
    qint64 visited = 0, read = 0;
    bool limited = false;
    std::vector<double> searches;
    std::vector<std::vector<double>> peerTimes(peers.size());
    const double childrenStart = childrenProcessorMilliseconds();
    double peerChildrenMs = 0;
    const Peer* failed = nullptr;
    for (auto _ : state) {
        beforeEach();
        const auto start = std::chrono::steady_clock::now();
        const ZiboFileSearch::Output output = search(roots);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        searches.push_back(1e3 * took.count());
        visited += output.visited;
        read += output.contentChecked;
        limited = output.limited;
        last = output;
        const double beforePeers = childrenProcessorMilliseconds();
        for (size_t index = 0; index < peers.size() && !failed; ++index) {
            const std::optional<double> peerTook = peerMilliseconds(peers[index], roots);
            if (!peerTook) failed = &peers[index];
            if (peerTook) peerTimes[index].push_back(*peerTook);
        }
        peerChildrenMs += childrenProcessorMilliseconds() - beforePeers;
        if (failed) break;
    }
    if (failed) {
        state.SkipWithError((commandLine(*failed) + " failed").c_str());
        return last;
    }
    report(state, visited, read, limited, std::accumulate(searches.begin(), searches.end(), 0.0) / 1e3);
    // The PDF text program's own work, which the benchmark's CPU column leaves out.
    state.counters["pdf_program_cpu_ms"] =
        (childrenProcessorMilliseconds() - childrenStart - peerChildrenMs) / double(state.iterations());
    const double searchMedian = tavlo::bench::median(searches);
    // The first search reads every PDF; later ones find what it read of them kept, as the files stay the same.
    std::printf("%s: median %.1f ms, first %.1f ms, %d entries visited, limited=%d\n", what.c_str(), searchMedian,
                searches.front(), int(visited / state.iterations()), int(limited));
    if (goalMs) {
        tavlo::bench::reportGoal((what + ", median").c_str(), searchMedian, tavlo::bench::Bound::under, *goalMs, "ms");
    }
    for (size_t index = 0; index < peers.size(); ++index) {
        const double peerMedian = tavlo::bench::median(peerTimes[index]);
        const std::string peer = commandLine(peers[index]);
        std::printf("peer %s: median %.1f ms\n", peer.c_str(), peerMedian);
        tavlo::bench::reportGoal((what + ", median to the peer " + peer + "'s").c_str(), searchMedian / peerMedian,
                                 tavlo::bench::Bound::atMost, peers[index].goalRatio, "x");
        if (!peers[index].firstToo) continue;
        std::printf("peer %s: first %.1f ms\n", peer.c_str(), peerTimes[index].front());
        tavlo::bench::reportGoal((what + ", first to the peer " + peer + "'s first").c_str(),
                                 searches.front() / peerTimes[index].front(), tavlo::bench::Bound::atMost,
                                 peers[index].goalRatio, "x");
    }
    return last;
}

// The tool's own bounds: 4 s, 2,000 entries, 24 content candidates. A name is
// held against find -iname walking the whole home, contents against grep -ril
// and ripgrep reading it (goals: at most half of each).
QStringList homeRoots() {
    Home& generated = home();
    return {generated.documents, generated.archive};
}

ZiboFileSearch::Output searchWithTheToolsBounds(const QStringList& roots, const char* query) {
    return ZiboFileSearch::search(roots, QString::fromUtf8(query), QStringLiteral("all"), std::nullopt, std::nullopt,
                                  4.0);
}

void BM_ToolSearch(benchmark::State& state, const char* query, const std::vector<Peer>& peers) {
    searchBesidePeers(
        state, "a search for \"" + std::string(query) + "\" with the tool's bounds", homeRoots(),
        [&](const QStringList& roots) { return searchWithTheToolsBounds(roots, query); }, peers, 500.0);
}
const std::vector<Peer> kContentPeers{{"grep", {"-ril", "bütçe onayı"}, {}, 0.5},
                                      {"rg", {"-il", "bütçe onayı"}, {}, 0.5}};
const std::vector<Peer> kNamePeers{{"find", {}, {"-iname", "*rapor*"}, 0.5}};
// Fixed counts, so that each goal line is printed once.
BENCHMARK_CAPTURE(BM_ToolSearch, content_query, "bütçe onayı", kContentPeers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolSearch, name_query, "rapor", kNamePeers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolSearch, no_words, "dosyalarım", std::vector<Peer>{})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Every entry of the home walked, to see the walk's own speed, beside find(1)
// listing the same tree (goal: at most twice its time). The search asks for
// pictures of a name none has, so no entry is read or matched and nothing is
// left undone: the walk is not limited.
void BM_WholeWalk(benchmark::State& state) {
    searchBesidePeers(
        state, "the whole walk", homeRoots(),
        [](const QStringList& roots) {
            return ZiboFileSearch::search(roots, QStringLiteral("yok-boyle-bir-ad"), QStringLiteral("image"),
                                          std::nullopt, std::nullopt, 600.0, 100'000, 0);
        },
        {{"find", {}, {}, 2.0}}, std::nullopt);
}
BENCHMARK(BM_WholeWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The home of a first content search: 10,000 files. "Belgeler" holds 200 text
// files, one a minute, and (unless made without) 30 PDFs among the newest of
// them, beside pictures; "Arsiv" the rest, in folders of 50. Of the text files,
// every second one is a short note that holds the phrase, the others are
// 255 KB long and hold it in their middle or not at all.
struct ContentHome {
    static constexpr int kHomeFiles = 10'000;
    static constexpr int kHomePdfs = 30;

    QTemporaryDir dir;
    QString documents = dir.filePath(QStringLiteral("Belgeler"));
    QString archive = dir.filePath(QStringLiteral("Arsiv"));
    // Each readable file by its modification time, the newest first: the order the search reads them in.
    QList<std::pair<QDateTime, QString>> readable;
    QList<std::pair<QString, QDateTime>> pdfs;

    explicit ContentHome(bool withPdfs) {
        QDir().mkpath(documents);
        const int pdfCount = withPdfs ? kHomePdfs : 0;
        const QByteArray line("Toplantı notları\n");
        const QByteArray holding = line.repeated(7'500) + "bütçe onayı bekleniyor\n" + line.repeated(7'500);
        const QByteArray lacking = line.repeated(15'000);
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
        for (int index = 0; index < kTextFiles; ++index) {
            const QString path = documents + QStringLiteral("/not-%1.txt").arg(index);
            writeFile(path, index % 2 == 0   ? QByteArray("kısa not, bütçe onayı yok")
                            : index % 4 == 1 ? holding
                                             : lacking);
            add(path, start.addSecs(60 * index));
        }
        for (int index = 0; index < pdfCount; ++index) {
            const QString path = documents + QStringLiteral("/rapor-%1.pdf").arg(index);
            writePdf(path, 20);
            add(path, start.addSecs(60 * (kTextFiles - 1 - 3 * index) + 30));
            pdfs.append({path, readable.last().first});
        }
        const QByteArray filler(1'000, 'x');
        for (int index = kTextFiles + pdfCount; index < 1'000; ++index)
            writeFile(documents + QStringLiteral("/resim-%1.jpg").arg(index), filler);
        for (int index = 1'000; index < kHomeFiles; ++index) {
            const QString folder = archive + QStringLiteral("/%1").arg(index / kFilesPerFolder);
            if (index % kFilesPerFolder == 0) QDir().mkpath(folder);
            writeFile(folder + QStringLiteral("/kayit-%1.dat").arg(index), filler);
        }
        std::sort(readable.begin(), readable.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }

    // Every PDF changed as the PDF text memory sees it, its content and modification time kept as they were.
    void changePdfs() const {
        for (const auto& [path, modified] : pdfs) setModified(path, modified);
    }

private:
    void add(const QString& path, const QDateTime& modified) {
        setModified(path, modified);
        readable.append({modified, QFileInfo(path).canonicalFilePath()});
    }
};

ContentHome& contentHome(bool withPdfs) {
    startGuiApplication();
    static ContentHome withThem(true);
    static ContentHome without(false);
    return withPdfs ? withThem : without;
}

// The PDFs a search reads, the newest first: those that fall among its content candidates, at most four.
QStringList pdfsRead(const ContentHome& generated) {
    QStringList read;
    const auto candidates = generated.readable.mid(
        0, std::min(ZiboFileSearch::kDefaultMaxContentCandidates, ZiboFileSearch::kMaxMatches) + 4);
    for (const auto& [modified, path] : candidates) {
        if (path.endsWith(QStringLiteral(".pdf")) && read.size() < 4) read.append(path);
    }
    return read;
}

// The canonical paths a peer lists over the roots, one a line.
QSet<QString> peerListing(const Peer& peer, const QStringList& roots) {
    QProcess process;
    process.start(QString::fromUtf8(peer.program), peerArguments(peer, roots));
    process.waitForFinished(60'000);
    QSet<QString> listed;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) listed.insert(QFileInfo(QFile::decodeName(line)).canonicalFilePath());
    }
    return listed;
}

// The files a search reads, the newest first: with no name matching, as many
// as it has places for matches; a PDF past the four it reads leaves its place
// to the next file.
QStringList filesRead(const ContentHome& generated) {
    const int places = std::min(ZiboFileSearch::kDefaultMaxContentCandidates, ZiboFileSearch::kMaxMatches);
    QStringList read;
    int pdfsTaken = 0;
    for (const auto& [modified, path] : generated.readable) {
        if (read.size() == places) break;
        if (path.endsWith(QStringLiteral(".pdf"))) {
            if (pdfsTaken == 4) continue;
            ++pdfsTaken;
        }
        read.append(path);
    }
    return read;
}

// The search against the same reading of the same files: it walks its 2,000
// entries besides, which the peer, handed the files, does not.
constexpr double kSameFilesRatio = 1.0;

// Single quotes for a shell word.
QString shellQuoted(const QString& word) {
    return u'\'' + QString(word).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

// ripgrep over the texts the search reads, and each PDF it reads through
// pdftotext's first 12 pages, as the search reads them, handed to ripgrep.
// A pdftotext that fails, or is not installed, fails the peer rather than
// leaving it ripgrep's time alone.
Peer ripgrepOverTheFilesRead(const ContentHome& generated, const QString& phrase, double goalRatio) {
    QStringList texts;
    QString pdfReads;
    int pdfs = 0;
    for (const QString& path : filesRead(generated)) {
        if (!path.endsWith(QStringLiteral(".pdf"))) {
            texts << shellQuoted(path);
            continue;
        }
        ++pdfs;
        pdfReads += QStringLiteral("text=$(pdftotext -l 12 %1 -) || exit 1; printf '%s' \"$text\" | rg -qi %2; ")
                        .arg(shellQuoted(path), shellQuoted(phrase));
    }
    const QString script =
        QStringLiteral("rg -il %1 %2 >/dev/null; %3true").arg(shellQuoted(phrase), texts.join(u' '), pdfReads);
    const QString what = pdfs ? QStringLiteral("rg and pdftotext -l 12 over the %1 texts and %2 PDFs the search reads")
                                    .arg(texts.size())
                                    .arg(pdfs)
                              : QStringLiteral("rg over the %1 texts the search reads").arg(texts.size());
    return Peer{"sh", {QStringLiteral("-c"), script}, {}, goalRatio, true, what};
}

// The files the search matched by content are those of the files it read that
// ripgrep (over a text) or pdftotext and ripgrep (over a PDF) list; and of all
// that ripgrep lists over the whole home, how many the bounded search returned.
std::optional<std::string> mismatchWithThePeer(const ContentHome& generated, const ZiboFileSearch::Output& output,
                                               const QSet<QString>& peerListed) {
    if (output.matches.size() >= ZiboFileSearch::kMaxMatches) return "the matches fill the list; some were cut";
    QSet<QString> expected;
    for (const QString& path : filesRead(generated)) {
        if (path.endsWith(QStringLiteral(".pdf")) || peerListed.contains(path)) expected.insert(path);
    }
    QSet<QString> found;
    for (const ZiboFileSearch::Match& match : output.matches) found.insert(match.path);
    std::printf(
        "files matched: %lld by the search, %lld of the %lld it read held the phrase; of the %lld files ripgrep lists "
        "over the whole home, the bounded search returned %lld\n",
        qlonglong(found.size()), qlonglong(expected.size()), qlonglong(filesRead(generated).size()),
        qlonglong(peerListed.size()), qlonglong((found & peerListed).size()));
    if (expected.isEmpty()) return "the files read hold no match";
    if (found != expected) {
        for (const QString& path : found - expected) std::printf("found by the search alone: %s\n", qPrintable(path));
        for (const QString& path : expected - found) std::printf("found by the peer alone: %s\n", qPrintable(path));
        return "the search and the peer found different files";
    }
    return std::nullopt;
}

// A first search: no PDF of the home was read before as it now is, as after a
// start of tavlo, so that each search starts the PDF program and reads them.
// Held against the same reading of the same files (ripgrepOverTheFilesRead),
// and against ripgrep over the whole home plus pdftotext, as the search reads
// them, over the PDFs the search reads, each text handed to ripgrep. A
// pdftotext that fails, or is not installed, fails the peer rather than
// leaving it ripgrep's time alone.
void BM_FirstContentSearch(benchmark::State& state) {
    ContentHome& generated = contentHome(true);
    const QStringList roots{generated.documents, generated.archive};
    const QString phrase = QStringLiteral("bütçe onayı");
    QString pdfReads;
    for (const QString& pdf : pdfsRead(generated))
        pdfReads += QStringLiteral("text=$(pdftotext -l 12 '%1' -) || exit 1; printf '%s' \"$text\" | rg -qi '%2'; ")
                        .arg(pdf, phrase);
    const Peer ripgrepAndPdftotext{
        "sh", {"-c", QStringLiteral("rg -il '%1' \"$@\" >/dev/null; %2true").arg(phrase, pdfReads), "sh"}, {}, 0.5};
    const Peer ripgrep{"rg", {"-il", phrase}, {}, 0.5};
    const ZiboFileSearch::Output last = searchBesidePeers(
        state, "a first search for \"bütçe onayı\" over 10,000 files and PDFs", roots,
        [](const QStringList& searched) { return searchWithTheToolsBounds(searched, "bütçe onayı"); },
        {ripgrepOverTheFilesRead(generated, phrase, kSameFilesRatio), ripgrepAndPdftotext}, std::nullopt,
        [&generated] { generated.changePdfs(); });
    if (state.error_occurred()) return;
    if (const auto mismatch = mismatchWithThePeer(generated, last, peerListing(ripgrep, roots)))
        state.SkipWithError(mismatch->c_str());
}
BENCHMARK(BM_FirstContentSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same text files without a PDF: the search's own reading and matching
// against ripgrep's over the same files and over the whole home, the first
// search and the repeated ones.
void BM_TextOnlyContentSearch(benchmark::State& state) {
    ContentHome& generated = contentHome(false);
    const QStringList roots{generated.documents, generated.archive};
    const QString phrase = QStringLiteral("bütçe onayı");
    const Peer ripgrep{"rg", {"-il", phrase}, {}, 0.5, true};
    const ZiboFileSearch::Output last = searchBesidePeers(
        state, "a search for \"bütçe onayı\" over 10,000 files without PDFs", roots,
        [](const QStringList& searched) { return searchWithTheToolsBounds(searched, "bütçe onayı"); },
        {ripgrepOverTheFilesRead(generated, phrase, kSameFilesRatio), ripgrep}, std::nullopt);
    if (state.error_occurred()) return;
    if (const auto mismatch = mismatchWithThePeer(generated, last, peerListing(ripgrep, roots)))
        state.SkipWithError(mismatch->c_str());
}
BENCHMARK(BM_TextOnlyContentSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
