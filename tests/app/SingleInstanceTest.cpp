#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QFile>
#include <QLockFile>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "app/LaunchOptions.h"
#include "app/SingleInstance.h"

namespace tavlo::app {
namespace {

TEST(SingleInstance, ASecondStartForwardsAReopenToTheFirst) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath(QStringLiteral("tavlo.instance"));
    SingleInstance first({path});
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    SingleInstance second({path});
    EXPECT_EQ(second.claim(), SingleInstance::Claim::ForwardedToRunning);
    ASSERT_TRUE(reopened.wait(5000));
    EXPECT_EQ(reopened.count(), 1);

    SingleInstance third({path});
    EXPECT_EQ(third.claim(), SingleInstance::Claim::ForwardedToRunning);
    EXPECT_TRUE(reopened.wait(5000));
    EXPECT_EQ(reopened.count(), 2);
}

TEST(SingleInstance, ASocketLeftByACrashedStartIsTakenOver) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath(QStringLiteral("tavlo.instance"));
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

    SingleInstance next({path});
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Primary);
}

// A rival start holds its turn and has bound its socket but not listened yet:
// the socket refuses connections exactly as one a crashed tavlo left. A start
// that comes now must wait for the rival and hand over, not remove its socket.
TEST(SingleInstance, AStartThatLosesTheRaceHandsOverToTheWinner) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath(QStringLiteral("tavlo.instance"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    std::promise<void> bound;
    std::thread rival([&] {
        QLockFile turn(path + QStringLiteral(".lock"));
        turn.lock();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        bound.set_value();
        // Give the other start the chance to look while the socket still refuses.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::listen(fd, 4);
    });
    bound.get_future().wait();

    SingleInstance late({path});
    const SingleInstance::Claim claim = late.claim();
    rival.join();
    EXPECT_EQ(claim, SingleInstance::Claim::ForwardedToRunning);
    char request[16] = {};
    const int connection = ::accept(fd, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    EXPECT_EQ(::read(connection, request, sizeof(request) - 1), 7);
    EXPECT_STREQ(request, "reopen\n");
    ::close(connection);
    ::close(fd);
}

// A "folder" that is a plain file takes no lock, as a read-only one does not.
TEST(SingleInstance, TheLockMovesToTheFirstFolderThatTakesItAndStartsStillMeetThere) {
    QTemporaryDir home;
    const QString blocked = home.filePath(QStringLiteral("run"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList paths{blocked + QStringLiteral("/tavlo.instance"),
                            home.filePath(QStringLiteral("data/tavlo.instance"))};

    SingleInstance first(paths);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    EXPECT_EQ(first.listeningPath(), paths[1]);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    SingleInstance second(paths);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::ForwardedToRunning);
    EXPECT_TRUE(reopened.wait(5000));
}

TEST(SingleInstance, AStartThatFindsNoFolderForItsLockFailsAndSaysWhy) {
    QTemporaryDir home;
    QFile file(home.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    SingleInstance start({file.fileName() + QStringLiteral("/run/tavlo.instance"),
                          file.fileName() + QStringLiteral("/data/tavlo.instance")});
    EXPECT_EQ(start.claim(), SingleInstance::Claim::Failed);
    EXPECT_TRUE(start.failure().contains(file.fileName() + QStringLiteral("/run"))) << start.failure().toStdString();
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
