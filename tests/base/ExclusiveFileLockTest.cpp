#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

#include "base/ExclusiveFileLock.h"

namespace tavlo::base {
namespace {

using namespace std::chrono_literals;

// Long enough for any machine; a wait that should succeed ends well before it.
constexpr std::chrono::milliseconds kLongPatience = 60s;

class ExclusiveFileLockTest : public ::testing::Test {
protected:
    std::filesystem::path path() const { return QFile::encodeName(folder_.filePath("instance.lock")).toStdString(); }

    // Whether the kernel lists a process blocked on a flock of the file.
    bool someoneWaits() const {
        struct stat status {};
        if (::stat(path().c_str(), &status) != 0) return false;
        const QString inode = QStringLiteral(":%1 ").arg(status.st_ino);
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray& line : locks.readAll().split('\n')) {
            if (line.contains("->") && line.contains("FLOCK") && QString::fromLatin1(line + ' ').contains(inode))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir folder_;
};

TEST_F(ExclusiveFileLockTest, AFreeLockIsTakenInAPrivateEmptyFileAndRefusedToAnyOtherOpen) {
    const mode_t previous = ::umask(0);
    ExclusiveFileLock::Attempt first = ExclusiveFileLock::take(path(), 0ms);
    ::umask(previous);
    ASSERT_EQ(first.error, 0);
    EXPECT_TRUE(first.lock.held());
    struct stat status {};
    ASSERT_EQ(::stat(path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, 0);

    // Another open of the file, in this very process, is refused at once or after its patience.
    for (const auto patience : {0ms, 20ms}) {
        const ExclusiveFileLock::Attempt second = ExclusiveFileLock::take(path(), patience);
        EXPECT_EQ(second.error, EWOULDBLOCK) << patience.count();
        EXPECT_FALSE(second.lock.held());
    }

    // Moving keeps one holder; letting the last one go frees the file.
    ExclusiveFileLock moved = std::move(first.lock);
    EXPECT_FALSE(first.lock.held());
    EXPECT_EQ(ExclusiveFileLock::take(path(), 0ms).error, EWOULDBLOCK);
    moved = {};
    // The wait given up above may still pass through the lock on its way out, so this one waits.
    EXPECT_EQ(ExclusiveFileLock::take(path(), kLongPatience).error, 0);
}

TEST_F(ExclusiveFileLockTest, AWaitingTakeGetsTheLockOnceItsHolderLetsGo) {
    ExclusiveFileLock::Attempt holder = ExclusiveFileLock::take(path(), 0ms);
    ASSERT_EQ(holder.error, 0);
    auto waiter = std::async(std::launch::async, [this] { return ExclusiveFileLock::take(path(), kLongPatience); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return someoneWaits(); }, 10000));
    holder.lock = {};
    const ExclusiveFileLock::Attempt taken = waiter.get();
    EXPECT_EQ(taken.error, 0);
    EXPECT_TRUE(taken.lock.held());
}

// A take that ran out of patience must not come to hold the lock later, when
// its holder lets go and nobody would ever release it again.
TEST_F(ExclusiveFileLockTest, ATakeThatGaveUpNeverHoldsTheLockLater) {
    ExclusiveFileLock::Attempt holder = ExclusiveFileLock::take(path(), 0ms);
    ASSERT_EQ(holder.error, 0);
    EXPECT_EQ(ExclusiveFileLock::take(path(), 10ms).error, EWOULDBLOCK);
    holder.lock = {};
    const ExclusiveFileLock::Attempt next = ExclusiveFileLock::take(path(), kLongPatience);
    EXPECT_EQ(next.error, 0);
}

TEST_F(ExclusiveFileLockTest, AKilledHoldersLockIsFreeAtOnce) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls between fork and the end.
        const int descriptor = ::open(path().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor < 0 || ::flock(descriptor, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(ExclusiveFileLock::take(path(), 0ms).error, EWOULDBLOCK);

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(ExclusiveFileLock::take(path(), 0ms).error, 0);
}

// The access mode of this process's descriptors open on `file`, as the kernel lists them.
std::vector<int> accessModesOn(const std::filesystem::path& file) {
    std::vector<int> modes;
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(link.path(), error) != file) continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + QString::fromStdString(link.path().filename().string()));
        if (!info.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("flags:")) modes.push_back(line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE);
        }
    }
    return modes;
}

// Over NFS the server grants an exclusive lock only to a file open for writing.
TEST_F(ExclusiveFileLockTest, TheLockIsHeldThroughTheFileOpenForWriting) {
    const ExclusiveFileLock::Attempt attempt = ExclusiveFileLock::take(path(), 0ms);
    ASSERT_EQ(attempt.error, 0);
    const std::vector<int> modes = accessModesOn(path());
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_NE(modes.front(), O_RDONLY);
}

TEST_F(ExclusiveFileLockTest, AFolderThatIsMissingIsTheReason) {
    const ExclusiveFileLock::Attempt attempt = ExclusiveFileLock::take(path().parent_path() / "missing" / "x", 0ms);
    EXPECT_EQ(attempt.error, ENOENT);
    EXPECT_FALSE(attempt.lock.held());
}

}  // namespace
}  // namespace tavlo::base
