// Choosing the program that opens an address among 2,000 desktop entries, as
// each open of a link, file or mail address does on the main thread: with the
// entries kept while their folders stay unchanged, and, as its peer, read anew.
#include <benchmark/benchmark.h>

#include "LauncherBenchData.h"
#include "TimeGoals.h"
#include "platform/ApplicationEntries.h"
#include "platform/linux/KeptAssociations.h"

namespace {

using namespace tavlo;

const bool kGoalChoosingAnOpener = bench::timeGoal("BM_ChoosingAnOpener", bench::IterationClock::wall, 2,
                                                   benchmark::kMillisecond, "choosing the opener of an address");

const QString kType = QStringLiteral("x-scheme-handler/mailto");

// The folder, with a mail program among its applications.
struct MailFolder {
    MailFolder() {
        QFile mail(folder.folder() + QStringLiteral("/org.example.Mail.desktop"));
        if (!mail.open(QIODevice::WriteOnly)) qFatal("cannot write the mail program's entry");
        mail.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\nMimeType=x-scheme-handler/mailto;\n");
    }
    const bench::ApplicationsFolder folder;
};

void checkFound(benchmark::State& state, qsizetype found) {
    if (found != 1) state.SkipWithError("the mail program was not chosen");
    state.counters["handlers"] = double(found);
}

void BM_ChoosingAnOpener(benchmark::State& state) {
    bench::application();
    const MailFolder folder;
    platform::KeptAssociations kept;
    // The first read is the peer's figure; what is measured is every open after it.
    kept.current(platform::ApplicationFolders::fromEnvironment(), platform::currentDesktops());
    qsizetype found = 0;
    for (auto _ : state) {
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        found = platform::handlersOf(kType, folders, kept.current(folders, platform::currentDesktops())).size();
    }
    checkFound(state, found);
}
BENCHMARK(BM_ChoosingAnOpener)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChoosingAnOpenerReadingEveryEntry(benchmark::State& state) {
    bench::application();
    const MailFolder folder;
    qsizetype found = 0;
    for (auto _ : state) {
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        found = platform::handlersOf(kType, folders,
                                     platform::ApplicationAssociations::read(folders, platform::currentDesktops()))
                    .size();
    }
    checkFound(state, found);
}
BENCHMARK(BM_ChoosingAnOpenerReadingEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
