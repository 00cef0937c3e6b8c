#include "platform/ChildOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include "core/Logging.h"

extern char** environ;

namespace tavlo::platform {
namespace {

// One file descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Where a cancellation, coming on another thread, wakes the wait. Shared
// with the callback, so that a late callback still writes to its own descriptor.
struct Wake {
    Descriptor fd{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    void ring() const {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd.get(), &one, sizeof one);
    }
};

// posix_spawn's argument, environment and file-action lists, released with it.
struct SpawnPlan {
    posix_spawn_file_actions_t actions{};
    std::vector<QByteArray> storage;
    std::vector<char*> argv;
    std::vector<char*> envp;

    SpawnPlan(const QString& program, const QStringList& arguments, int output, const ChildSetting& setting) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const QByteArray folder = QFile::encodeName(setting.workingFolder);
        if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
        storage.reserve(1 + arguments.size() + setting.environment.size());
        storage.push_back(QFile::encodeName(program));
        for (const QString& argument : arguments) storage.push_back(argument.toUtf8());
        for (QByteArray& bytes : storage) argv.push_back(bytes.data());
        argv.push_back(nullptr);
        const qsizetype own = qsizetype(storage.size());
        for (const QString& entry : setting.environment) storage.push_back(entry.toUtf8());
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const QByteArrayView inherited(*variable);
            const qsizetype equals = inherited.indexOf('=');
            const QByteArrayView name = inherited.first(equals + 1);  // with its '='
            const bool replaced =
                equals > 0 && std::any_of(storage.begin() + own, storage.end(),
                                          [&](const QByteArray& entry) { return entry.startsWith(name); });
            if (!replaced) envp.push_back(*variable);
        }
        for (auto entry = storage.begin() + own; entry != storage.end(); ++entry) envp.push_back(entry->data());
        envp.push_back(nullptr);
    }
    ~SpawnPlan() { posix_spawn_file_actions_destroy(&actions); }
};

// Debian 12's C library declares these without C linkage, so they are called as the system calls they are.
int openPidfd(pid_t pid) {
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

void killThroughPidfd(int pidfd) {
    ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}

// Ends the child at once and waits for it; a child that already exited is only reaped.
int reap(pid_t pid, const Descriptor& pidfd, bool kill) {
    if (kill) {
        if (pidfd.valid()) {
            killThroughPidfd(pidfd.get());
        } else {
            ::kill(pid, SIGKILL);
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildRun readChildOutput(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
                         const core::CancellationToken& cancellation, const std::function<bool(QByteArrayView)>& read,
                         const ChildSetting& setting) {
    ChildRun run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    Descriptor output(pipeEnds[0]);
    Descriptor input(pipeEnds[1]);
    const auto wake = std::make_shared<Wake>();
    if (!wake->fd.valid()) return run;

    pid_t pid = 0;
    {
        const SpawnPlan plan(program, arguments, input.get(), setting);
        const int error =
            ::posix_spawn(&pid, plan.argv.front(), &plan.actions, nullptr, plan.argv.data(), plan.envp.data());
        input.reset();
        if (error != 0) {
            qCWarning(lcPlatform) << "Cannot start" << program << ":" << qt_error_string(error);
            return run;
        }
    }
    // The child stays unreaped until reap(), so its id cannot pass to another process before.
    const Descriptor pidfd(openPidfd(pid));
    const QMetaObject::Connection onCancel = cancellation.onCancelled(nullptr, [wake] { wake->ring(); });

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    bool outputOpen = true;
    run.end = ChildEnd::exited;
    while (true) {
        if (cancellation.isCancelled()) {
            run.end = ChildEnd::cancelled;
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.end = ChildEnd::expired;
            break;
        }
        // Without a process descriptor the end of the output stands for the end of the child.
        if (!outputOpen && !pidfd.valid()) break;
        pollfd watched[3] = {
            {wake->fd.get(), POLLIN, 0}, {outputOpen ? output.get() : -1, POLLIN, 0}, {pidfd.get(), POLLIN, 0}};
        const int ready = ::poll(watched, 3, int(std::min<qint64>(left.count(), INT_MAX)));
        if (ready < 0 && errno != EINTR) {
            qCWarning(lcPlatform) << "Waiting for" << program << "failed:" << qt_error_string(errno);
            run.end = ChildEnd::failed;
            break;
        }
        if (ready <= 0) continue;
        if (watched[0].revents != 0) continue;  // the token says it at the top
        if (outputOpen && watched[1].revents != 0) {
            const ssize_t count = ::read(output.get(), buffer, sizeof buffer);
            if (count > 0) {
                if (!read(QByteArrayView(buffer, count))) {
                    run.end = ChildEnd::stopped;
                    break;
                }
                continue;
            }
            if (count == 0 || errno != EINTR) outputOpen = false;
            continue;
        }
        // Exited: what it wrote last is still in the pipe, unless a child of its own holds the pipe open.
        if (watched[2].revents != 0) {
            while (outputOpen) {
                pollfd rest{output.get(), POLLIN, 0};
                if (::poll(&rest, 1, 0) <= 0) break;
                const ssize_t count = ::read(output.get(), buffer, sizeof buffer);
                if (count <= 0) break;
                if (!read(QByteArrayView(buffer, count))) {
                    run.end = ChildEnd::stopped;
                    break;
                }
            }
            break;
        }
    }
    QObject::disconnect(onCancel);
    const int code = reap(pid, pidfd, run.end != ChildEnd::exited);
    if (run.end == ChildEnd::exited) run.exitCode = code;
    return run;
}

}  // namespace tavlo::platform
