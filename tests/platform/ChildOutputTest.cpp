#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFuture>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <atomic>

#include "platform/ChildOutput.h"

namespace tavlo::platform {
namespace {

using namespace std::chrono_literals;

// What one run of `sh -c script` wrote, and how it ended.
struct Outcome {
    ChildRun run;
    QByteArray output;
    qint64 milliseconds = 0;
};

Outcome runShell(const QString& script, std::chrono::milliseconds timeout = 30s,
                 const core::CancellationToken& cancellation = {}, std::function<bool(QByteArrayView)> more = {},
                 std::atomic_bool* started = nullptr) {
    Outcome outcome;
    QElapsedTimer elapsed;
    elapsed.start();
    outcome.run = readChildOutput(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, timeout, cancellation,
                                  [&](QByteArrayView bytes) {
                                      outcome.output.append(bytes);
                                      if (started) *started = true;
                                      return more ? more(bytes) : true;
                                  });
    outcome.milliseconds = elapsed.elapsed();
    return outcome;
}

TEST(ChildOutputTest, AChildThatEndsByItselfGivesAllItWroteAndItsCode) {
    const Outcome outcome = runShell(QStringLiteral("printf 'bir\\0iki'; printf ' üç' >&2; exit 3"));
    EXPECT_EQ(outcome.run.end, ChildEnd::exited);
    EXPECT_EQ(outcome.run.exitCode, 3);
    EXPECT_EQ(outcome.output, QByteArray("bir\0iki", 7)) << "standard error is not output";

    const ChildRun missing =
        readChildOutput(QStringLiteral("/nonexistent/program"), {}, 30s, {}, [](QByteArrayView) { return true; });
    EXPECT_EQ(missing.end, ChildEnd::failed);
}

// Each way of ending a child that would run for a minute ends it at once.
TEST(ChildOutputTest, TheTimeTheReaderAndTheCancellationEachEndAChild) {
    const QString slow = QStringLiteral("printf ilk; exec sleep 60");

    const Outcome expired = runShell(slow, 300ms);
    EXPECT_EQ(expired.run.end, ChildEnd::expired);
    EXPECT_EQ(expired.output, "ilk");
    EXPECT_LT(expired.milliseconds, 5000);

    const Outcome stopped = runShell(slow, 30s, {}, [](QByteArrayView) { return false; });
    EXPECT_EQ(stopped.run.end, ChildEnd::stopped);
    EXPECT_LT(stopped.milliseconds, 5000);

    core::CancellationToken cancellation;
    std::atomic_bool started = false;
    QFuture<Outcome> running = QtConcurrent::run([&] { return runShell(slow, 60s, cancellation, {}, &started); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 10000));
    QElapsedTimer elapsed;
    elapsed.start();
    cancellation.cancel();  // on this thread, while the child runs on another
    running.waitForFinished();
    EXPECT_EQ(running.result().run.end, ChildEnd::cancelled);
    EXPECT_LT(elapsed.elapsed(), 5000);
}

// The child runs in the folder it is given and sees the variables it is given
// in place of this process's, beside the rest of this process's environment.
TEST(ChildOutputTest, AChildRunsInItsFolderWithItsVariables) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qputenv("TAVLO_CHILD_KEPT", "kept");
    qputenv("TAVLO_CHILD_REPLACED", "old");
    QByteArray output;
    const ChildRun run = readChildOutput(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd; env | grep '^TAVLO_CHILD_' | sort")},
        30s, {},
        [&](QByteArrayView bytes) {
            output.append(bytes);
            return true;
        },
        {folder.path(), {QStringLiteral("TAVLO_CHILD_REPLACED=yeni"), QStringLiteral("TAVLO_CHILD_ADDED=ek")}});
    qunsetenv("TAVLO_CHILD_KEPT");
    qunsetenv("TAVLO_CHILD_REPLACED");
    EXPECT_EQ(run.end, ChildEnd::exited);
    EXPECT_EQ(QString::fromUtf8(output),
              QDir(folder.path()).canonicalPath() +
                  QStringLiteral("\nTAVLO_CHILD_ADDED=ek\nTAVLO_CHILD_KEPT=kept\nTAVLO_CHILD_REPLACED=yeni\n"));
}

}  // namespace
}  // namespace tavlo::platform
