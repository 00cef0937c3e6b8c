#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <string>

#include "ReadyHome.h"

namespace tavlo::bench {

// What a running process has used so far.
struct Usage {
    // Voluntary and involuntary, all threads, for usageBetween() to match thread by thread.
    QHash<qint64, qint64> switchesByThread;
    qint64 mainThreadSwitches = 0;
    // Time on a processor of the whole process, threads that already ended
    // included (/proc/PID/stat), in nanoseconds at the clock tick's grain.
    qint64 processNanoseconds = 0;
    int threads = 0;
};

// What a process used between two readings.
struct UsageDelta {
    // Every switch of a thread that ran at both readings, and every switch
    // of a thread born between them; a thread that ended meanwhile takes its
    // switches since the first reading with it, and is counted in endedThreads.
    qint64 switches = 0;
    qint64 mainThreadSwitches = 0;
    qint64 runNanoseconds = 0;
    int endedThreads = 0;
};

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

// utime + stime of /proc/PID/stat: the kernel sums every thread, live or
// ended, there (unlike /proc/PID/task/*, which lists only the live ones).
inline qint64 processRunNanoseconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the line; the state (field 3) is the first after the name.
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    return ticks * 1'000'000'000 / ticksPerSecond;
}

// The context switches of each live thread (/proc/PID/task/*/status), and the
// whole process's time on a processor.
inline Usage usageOf(qint64 pid) {
    Usage usage;
    const QString root = QStringLiteral("/proc/%1").arg(pid);
    for (const QString& task : QDir(root + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 switches = switchesOf(root + QStringLiteral("/task/") + task + QStringLiteral("/status"));
        if (switches < 0) continue;
        ++usage.threads;
        usage.switchesByThread.insert(task.toLongLong(), switches);
        if (task.toLongLong() == pid) usage.mainThreadSwitches = switches;
    }
    usage.processNanoseconds = processRunNanoseconds(pid);
    return usage;
}

inline UsageDelta usageBetween(const Usage& before, const Usage& after) {
    UsageDelta delta;
    for (auto thread = after.switchesByThread.cbegin(); thread != after.switchesByThread.cend(); ++thread)
        delta.switches += thread.value() - before.switchesByThread.value(thread.key(), 0);
    for (auto thread = before.switchesByThread.cbegin(); thread != before.switchesByThread.cend(); ++thread)
        if (!after.switchesByThread.contains(thread.key())) ++delta.endedThreads;
    delta.mainThreadSwitches = after.mainThreadSwitches - before.mainThreadSwitches;
    delta.runNanoseconds = after.processNanoseconds - before.processNanoseconds;
    return delta;
}

// Measures the process's use over `measured` and reports the wake-ups per
// second and the share of one processor it took, as the iteration's time.
// `prefix` names the counters of a peer measured beside tavlo.
inline void measureUse(benchmark::State& state, qint64 pid, std::chrono::seconds measured,
                       const std::string& prefix = {}) {
    const Usage before = usageOf(pid);
    QThread::sleep(measured.count());
    const Usage after = usageOf(pid);
    const UsageDelta used = usageBetween(before, after);
    const double seconds = std::chrono::duration<double>(measured).count();
    if (prefix.empty()) state.SetIterationTime(seconds);
    state.counters[prefix + "wakeups_per_s"] = double(used.switches) / seconds;
    state.counters[prefix + "main_thread_wakeups_per_s"] = double(used.mainThreadSwitches) / seconds;
    state.counters[prefix + "cpu_percent"] = 100.0 * double(used.runNanoseconds) / 1e9 / seconds;
    state.counters[prefix + "threads"] = after.threads;
    state.counters[prefix + "threads_ended"] = used.endedThreads;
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
