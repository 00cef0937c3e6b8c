#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QFile>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "app/LaunchOptions.h"
#include "app/SingleInstance.h"
#include "base/ExclusiveFileLock.h"

namespace tavlo::app {
namespace {

TEST(SingleInstance, ASecondStartForwardsAReopenToTheFirst) {
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("tavlo.instance"));
    SingleInstance first(data.path(), {path});
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    SingleInstance second(data.path(), {path});
    EXPECT_EQ(second.claim(), SingleInstance::Claim::ForwardedToRunning);
    ASSERT_TRUE(reopened.wait(5000));
    EXPECT_EQ(reopened.count(), 1);

    SingleInstance third(data.path(), {path});
    EXPECT_EQ(third.claim(), SingleInstance::Claim::ForwardedToRunning);
    EXPECT_TRUE(reopened.wait(5000));
    EXPECT_EQ(reopened.count(), 2);
}

TEST(SingleInstance, ASocketLeftByACrashedStartIsTakenOver) {
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("tavlo.instance"));
    // A bound socket that nobody listens on any more, as a crashed tavlo leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance next(data.path(), {path});
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Primary);
}

// Whether a process waits in the kernel for an exclusive lock on the file `inode`: /proc/locks lists a waiter as
// "N: -> FLOCK ADVISORY WRITE pid major:minor:inode start end". Empty when the kernel's list cannot be read.
std::optional<bool> lockWaitedFor(ino_t inode) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray file = ':' + QByteArray::number(quint64(inode));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(1) == "->" && fields.value(2) == "FLOCK" && fields.value(6).endsWith(file)) return true;
    }
    return false;
}

// A rival start holds its turn and has bound its socket but not listened yet:
// the socket refuses connections exactly as one a crashed tavlo left. A start
// that comes now must wait for the rival and hand over, not remove its socket.
// The rival listens only once the late start waits for its turn.
TEST(SingleInstance, AStartThatLosesTheRaceHandsOverToTheWinner) {
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("tavlo.instance"));
    const QString turnPath = data.filePath(QStringLiteral("instance.lock"));
    auto turn = base::ExclusiveFileLock::take(QFile::encodeName(turnPath).toStdString(), {});
    ASSERT_EQ(turn.error, 0);
    struct stat turnFile {};
    ASSERT_EQ(::stat(QFile::encodeName(turnPath).constData(), &turnFile), 0);
    const std::optional<bool> waited = lockWaitedFor(turnFile.st_ino);
    if (!waited) GTEST_SKIP() << "/proc/locks cannot be read here: no way to see a start wait for its turn";
    ASSERT_FALSE(*waited);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::atomic<bool> claimed = false;
    bool sawTheWait = false;
    std::thread rival([&, held = std::move(turn.lock)]() mutable {
        // The late start waits for its turn while the socket refuses; one that does not wait ends its claim.
        while (!claimed && !sawTheWait) {
            sawTheWait = lockWaitedFor(turnFile.st_ino).value_or(false);
            if (!sawTheWait) std::this_thread::yield();
        }
        ::listen(fd, 4);
        held = {};
    });

    SingleInstance late(data.path(), {path});
    const SingleInstance::Claim claim = late.claim();
    claimed = true;
    rival.join();
    EXPECT_TRUE(sawTheWait) << "the late start never waited for its turn";
    EXPECT_EQ(claim, SingleInstance::Claim::ForwardedToRunning);
    char request[16] = {};
    const int connection = ::accept(fd, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    EXPECT_EQ(::read(connection, request, sizeof(request) - 1), 7);
    EXPECT_STREQ(request, "reopen\n");
    ::close(connection);
    ::close(fd);
}

// A "folder" that is a plain file takes no socket, as a read-only one does not.
TEST(SingleInstance, TheSocketMovesToTheFirstFolderThatTakesItAndStartsStillMeetThere) {
    QTemporaryDir home;
    const QString blocked = home.filePath(QStringLiteral("run"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString data = home.filePath(QStringLiteral("data"));
    const QStringList paths{blocked + QStringLiteral("/tavlo.instance"), data + QStringLiteral("/tavlo.instance")};

    SingleInstance first(data, paths);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    EXPECT_EQ(first.listeningPath(), paths[1]);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    SingleInstance second(data, paths);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::ForwardedToRunning);
    EXPECT_TRUE(reopened.wait(5000));
}

// Two starts whose sessions name different runtime folders write the same files when they
// share the data folder: the second never runs beside the first. It hands over where the
// first can be reached, and stops with the reason where it cannot.
TEST(SingleInstance, StartsWithOneDataFolderAndDifferentRuntimeFoldersNeverBothRun) {
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    // Past the length a socket's path may have, while its folder takes lock files.
    const QString tooLong = data + u'/' + QString(120, u'x') + QStringLiteral(".instance");
    struct Case {
        const char* what;
        QString dataSocket;
        SingleInstance::Claim second;
    };
    for (const Case& c : {Case{"the data folder takes the socket", data + QStringLiteral("/tavlo.instance"),
                               SingleInstance::Claim::ForwardedToRunning},
                          Case{"only the runtime folders take sockets", tooLong, SingleInstance::Claim::Failed}}) {
        SCOPED_TRACE(c.what);
        SingleInstance first(data, {c.dataSocket, home.filePath(QStringLiteral("run-a/tavlo.instance"))});
        ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
        QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
        SingleInstance second(data, {c.dataSocket, home.filePath(QStringLiteral("run-b/tavlo.instance"))});
        EXPECT_EQ(second.claim(), c.second);
        if (c.second == SingleInstance::Claim::ForwardedToRunning) {
            EXPECT_TRUE(reopened.wait(5000));
        } else {
            EXPECT_TRUE(second.failure().contains(data)) << second.failure().toStdString();
            EXPECT_TRUE(second.failure().contains(QStringLiteral("run-b"))) << second.failure().toStdString();
        }
    }
    // Once the first has gone, the data folder is free for the next start.
    SingleInstance next(data, {home.filePath(QStringLiteral("run-b/tavlo.instance"))});
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Primary);
}

TEST(SingleInstance, AStartThatFindsNoFolderForItsLockFailsAndSaysWhy) {
    QTemporaryDir home;
    QFile file(home.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    SingleInstance start(file.fileName() + QStringLiteral("/data"),
                         {home.filePath(QStringLiteral("run/tavlo.instance"))});
    EXPECT_EQ(start.claim(), SingleInstance::Claim::Failed);
    EXPECT_TRUE(start.failure().contains(file.fileName() + QStringLiteral("/data"))) << start.failure().toStdString();
}

TEST(LaunchOptions, CountOnlyExactArgumentsAnywhere) {
    const auto options = LaunchOptions::parse({QStringLiteral("tavlo"), QStringLiteral("--welcome=1"),
                                               QStringLiteral("x"), QStringLiteral("--preview-light")});
    EXPECT_FALSE(options.welcome);
    EXPECT_TRUE(options.previewLight);
    EXPECT_FALSE(options.previewDark);
    const auto all = LaunchOptions::parse(
        {QStringLiteral("--welcome"), QStringLiteral("--preview-dark"), QStringLiteral("--preview-light")});
    EXPECT_TRUE(all.welcome && all.previewDark && all.previewLight);
}

}  // namespace
}  // namespace tavlo::app
