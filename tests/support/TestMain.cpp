#include <dirent.h>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Localization.h"
#include "support/BuildPaths.h"

namespace {

// Shared services (preferences, localisation, the data folder) pick their files
// on first use: give the whole test program a private home so nothing reaches
// the real one, not even through a data folder the developer's session exported.
void usePrivateHome(const QTemporaryDir& home) {
    const QString root = home.path();
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toUtf8());
    qputenv("XDG_STATE_HOME", (root + "/.local/state").toUtf8());
    qunsetenv("TAVLO_DATA_DIR");
}

// Whether every thread but the caller has ended or sleeps: none is still on
// its way out. Plain system calls: it runs after Qt's statics are gone.
bool otherThreadsAtRest() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return true;
    const std::string self = std::to_string(gettid());
    bool atRest = true;
    while (const dirent* entry = readdir(tasks)) {
        const std::string thread = entry->d_name;
        if (thread == "." || thread == ".." || thread == self) continue;
        std::ifstream stat("/proc/self/task/" + thread + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;  // ended meanwhile
        // The state follows the parenthesised name, which may itself hold spaces or parentheses.
        const size_t nameEnd = line.rfind(')');
        if (nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'R') atRest = false;
    }
    closedir(tasks);
    return atRest;
}

// Qt's threads are detached: waiting for one (the global pool's, in the
// application's destructor, or a library's at exit) returns while its system
// thread still runs its last thread-local destructors, the sanitizer's own
// among them. The leak check at exit stops every thread, and one caught half
// ended brings it down, so the program ends only once the others rest.
void letEndingThreadsEnd() {
    constexpr int kMostTurns = 10000;  // 10 s
    const timespec turn{0, 1000000};
    for (int i = 0; i < kMostTurns && !otherThreadsAtRest(); ++i) nanosleep(&turn, nullptr);
}

}  // namespace

// Every test program runs inside a QApplication so that signals, timers,
// sockets and widgets behave as in tavlo. Headless unless a wrapper set up a display.
int main(int argc, char** argv) {
    // Registered first, so it runs last before the leak check: after every static that ends a thread.
    std::atexit(letEndingThreadsEnd);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    usePrivateHome(home);
    // The modules (tavlo_module) lie beside the tavlo program, not beside the tests.
    if (qEnvironmentVariableIsEmpty("TAVLO_MODULE_DIR")) qputenv("TAVLO_MODULE_DIR", tavlo::build_paths::kModuleFolder);
    QApplication application(argc, argv);
    // Assertions are written against the Turkish texts whatever the machine's language.
    tavlo::core::Localization::shared().setLanguage(QStringLiteral("tr"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
