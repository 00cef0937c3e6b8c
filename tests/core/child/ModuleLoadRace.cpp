// Loads an optional module on a worker thread while GSettings starts on the main
// thread, the module's constructor held until the main thread waits inside that
// start and only then opening a GModule, as libsoup 3's constructor does under
// the calendar's module. Exits 0 once both ended; a lock inversion between the
// two hangs it, which its test's deadline turns into a failure.
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "core/OptionalModule.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

std::mutex raceMutex;
std::condition_variable raceTurn;
bool moduleConstructorRuns = false;
bool settingsStarting = false;
pid_t mainThread = 0;

// The scheduler's state of one of this process's threads: 'S' while it sleeps on a lock.
char threadState(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? '?' : line[nameEnd + 2];
}

}  // namespace

// Called by the module's constructor on the loading thread, inside the dynamic loader's lock.
extern "C" __attribute__((visibility("default"))) void tavloTestModuleConstructorRuns() {
    std::unique_lock lock(raceMutex);
    moduleConstructorRuns = true;
    raceTurn.notify_all();
    raceTurn.wait(lock, [] { return settingsStarting; });
    lock.unlock();
    // Nothing tells when the main thread has gone to sleep inside GSettings' start: its state does.
    while (threadState(mainThread) != 'S') sched_yield();
}

int main() {
    mainThread = gettid();
    tavlo::core::OptionalModule module(QStringLiteral("tavlo-test-reentrant-module"));
    QFunctionPointer entry = nullptr;
    std::thread loader([&] { entry = module.entry("tavlo_test_entry"); });
    {
        std::unique_lock lock(raceMutex);
        raceTurn.wait(lock, [] { return moduleConstructorRuns; });
        settingsStarting = true;
    }
    raceTurn.notify_all();
    GSettings* settings = g_settings_new("org.gnome.desktop.notifications");
    g_object_unref(settings);
    loader.join();
    if (!entry) {
        std::fprintf(stderr, "%s\n", module.error().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
