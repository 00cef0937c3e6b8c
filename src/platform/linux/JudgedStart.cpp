#include "platform/linux/JudgedStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "core/Logging.h"

extern char** environ;

namespace tavlo::platform {
namespace {

// The started program, until it ends: its pidfd turns readable then.
class StartedProgram : public QObject {
public:
    StartedProgram(pid_t pid, int pidfd, QString program, QObject* context, std::function<void(bool)> verdict)
        : QObject(QCoreApplication::instance()),
          pid_(pid),
          pidfd_(pidfd),
          program_(std::move(program)),
          context_(context),
          verdict_(std::move(verdict)),
          ended_(pidfd, QSocketNotifier::Read) {
        connect(&ended_, &QSocketNotifier::activated, this, &StartedProgram::collect);
    }
    ~StartedProgram() override { ::close(pidfd_); }

    void judge(core::Scheduler& scheduler, std::chrono::milliseconds patience) {
        patience_ = scheduler.singleShot(patience, this, [this] { tell(true); });
    }

private:
    void collect() {
        ended_.setEnabled(false);
        int status = 0;
        pid_t reaped;
        do {
            reaped = ::waitpid(pid_, &status, 0);
        } while (reaped < 0 && errno == EINTR);
        const bool endedWell = reaped == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (verdict_ && !endedWell) {
            if (reaped != pid_)
                qCWarning(lcLauncher) << program_ << "ended unseen:" << std::strerror(errno);
            else if (WIFEXITED(status))
                qCWarning(lcLauncher) << program_ << "ended at once with status" << WEXITSTATUS(status);
            else
                qCWarning(lcLauncher) << program_ << "ended at once by signal" << WTERMSIG(status);
        }
        tell(endedWell);
        deleteLater();
    }

    void tell(bool started) {
        patience_.cancel();
        if (auto verdict = std::exchange(verdict_, {}); verdict && context_) verdict(started);
    }

    pid_t pid_;
    int pidfd_;
    QString program_;
    QPointer<QObject> context_;
    std::function<void(bool)> verdict_;
    QSocketNotifier ended_;
    core::TimerHandle patience_;
};

// The child, as posix_spawn makes it: a session of its own, every signal as a new program expects it, input from
// nowhere, in the entry's folder when it names one.
pid_t spawn(const QStringList& command, const QString& workingDirectory, int& error) {
    std::vector<QByteArray> arguments;
    for (const QString& argument : command) arguments.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const QByteArray folder = QFile::encodeName(workingDirectory);
    if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t pid = -1;
    error = ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

}  // namespace

bool startJudged(const QStringList& command, const QString& workingDirectory, core::Scheduler& scheduler,
                 std::chrono::milliseconds patience, QObject* context, std::function<void(bool)> verdict) {
    int error = 0;
    const pid_t pid = command.isEmpty() ? -1 : spawn(command, workingDirectory, error);
    if (pid < 0) {
        qCWarning(lcLauncher) << "Cannot start" << command.value(0) << ":" << std::strerror(error);
        return false;
    }
    // Through syscall: this glibc's <sys/pidfd.h> declares pidfd_open without C linkage.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        // Without a pidfd (a kernel before 5.3) its end cannot be awaited here: a thread of its own collects it.
        qCWarning(lcLauncher) << "Cannot follow" << command.front() << ":" << std::strerror(errno);
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        scheduler.nextTurn(context, [verdict = std::move(verdict)] { verdict(true); });
        return true;
    }
    auto* started = new StartedProgram(pid, pidfd, command.front(), context, std::move(verdict));
    started->judge(scheduler, patience);
    return true;
}

}  // namespace tavlo::platform
