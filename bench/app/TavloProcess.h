#pragma once

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <string>

#include "ReadyHome.h"

namespace tavlo::bench {

// What a running process has used so far.
struct Usage {
    qint64 switches = 0;            // voluntary and involuntary, all threads
    qint64 mainThreadSwitches = 0;  // the same, of the main thread alone
    // Time on a processor, all threads, to the nanosecond: the user and
    // system clock ticks charge a whole tick to whoever runs when it falls,
    // too coarse for a process that runs a few milliseconds a second.
    qint64 runNanoseconds = 0;
    int threads = 0;
};

// The first field of a thread's schedstat: its time on a processor in nanoseconds.
inline qint64 runTimeOf(const QString& schedstatPath) {
    QFile schedstat(schedstatPath);
    if (!schedstat.open(QIODevice::ReadOnly)) return 0;
    return schedstat.readAll().split(' ').value(0).toLongLong();
}

inline qint64 switchesOf(const QString& statusPath) {
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    qint64 switches = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

// The context switches (/proc/PID/task/*/status) and the time on a processor
// (/proc/PID/task/*/schedstat) of all threads of the process.
inline Usage usageOf(qint64 pid) {
    Usage usage;
    const QString root = QStringLiteral("/proc/%1").arg(pid);
    for (const QString& task : QDir(root + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 switches = switchesOf(root + QStringLiteral("/task/") + task + QStringLiteral("/status"));
        if (switches < 0) continue;
        ++usage.threads;
        usage.switches += switches;
        usage.runNanoseconds += runTimeOf(root + QStringLiteral("/task/") + task + QStringLiteral("/schedstat"));
        if (task.toLongLong() == pid) usage.mainThreadSwitches = switches;
    }
    return usage;
}

// Measures the process's use over `measured` and reports the wake-ups per
// second and the share of one processor it took, as the iteration's time.
inline void measureUse(benchmark::State& state, qint64 pid, std::chrono::seconds measured) {
    const Usage before = usageOf(pid);
    QThread::sleep(measured.count());
    const Usage after = usageOf(pid);
    const double seconds = std::chrono::duration<double>(measured).count();
    state.SetIterationTime(seconds);
    state.counters["wakeups_per_s"] = double(after.switches - before.switches) / seconds;
    state.counters["main_thread_wakeups_per_s"] =
        double(after.mainThreadSwitches - before.mainThreadSwitches) / seconds;
    state.counters["cpu_percent"] = 100.0 * double(after.runNanoseconds - before.runNanoseconds) / 1e9 / seconds;
    state.counters["threads"] = after.threads;
}

// Starts `program` in `environment` (a readyHome) with its log in `root`, and
// waits up to 20 s for it to report its ready experience.
inline bool startReady(QProcess& tavlo, const QTemporaryDir& root, const QProcessEnvironment& environment,
                       const QString& program) {
    tavlo.setProcessEnvironment(environment);
    const QString log = root.filePath(QStringLiteral("tavlo.log"));
    tavlo.setStandardErrorFile(log);
    tavlo.setStandardOutputFile(QProcess::nullDevice());
    tavlo.start(program, {});
    QElapsedTimer waited;
    waited.start();
    const auto ready = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Ready experience ran");
    };
    while (!ready() && waited.elapsed() < 20000) QThread::msleep(50);
    return ready();
}

// Why a tavlo that `startReady` started did not report its ready experience,
// for the benchmark's error: whether it ended or ran on, and its log's last line.
inline std::string whyNotReady(const QProcess& tavlo, const QTemporaryDir& root) {
    std::string why = tavlo.state() == QProcess::NotRunning
                          ? "tavlo ended (status " + std::to_string(tavlo.exitCode()) + ") before its ready experience"
                          : "tavlo ran for 20 s without reporting its ready experience";
    QFile log(root.filePath(QStringLiteral("tavlo.log")));
    const QByteArray last = log.open(QIODevice::ReadOnly) ? log.readAll().trimmed().split('\n').constLast() : "";
    return last.isEmpty() ? why : why + "; its log ends: " + last.toStdString();
}

}  // namespace tavlo::bench
