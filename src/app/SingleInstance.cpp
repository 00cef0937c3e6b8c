#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "base/DataDirectory.h"
#include "base/DeploymentConfig.h"
#include "core/AtomicFile.h"
#include "core/Logging.h"

namespace tavlo::app {
namespace {

const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
constexpr int kConnectTimeoutMs = 1000;
// A start holds its turn only while it looks for another tavlo and begins to listen.
constexpr std::chrono::milliseconds kTurnPatience{10000};

std::filesystem::path lockPath(const QString& folder, const QString& name) {
    return QFile::encodeName(QDir(folder).filePath(name)).toStdString();
}

QString describe(const std::filesystem::path& path, int error) {
    return QFile::decodeName(path.c_str()) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

SingleInstance::SingleInstance(QString lockFolder, QStringList socketPaths, QObject* parent)
    : QObject(parent), lockFolder_(std::move(lockFolder)), socketPaths_(std::move(socketPaths)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

QString SingleInstance::defaultLockFolder() {
    // Without a home, the stores keep their files in the current directory.
    const auto data = base::dataDirectory();
    return data ? QString::fromStdString(data->string()) : QDir::currentPath();
}

QStringList SingleInstance::defaultSocketPaths() {
    const QString name =
        QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier()) + QStringLiteral(".instance");
    return {QDir(defaultLockFolder()).filePath(name),
            QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name)};
}

SingleInstance::Claim SingleInstance::claim() {
    if (const core::FileResult made = core::createFolders(lockFolder_, core::FilePrivacy::Private); !made)
        return fail(made.error);
    // Starts that race take turns: the first listens before the next one looks,
    // so the next one hands over instead of running as a second tavlo.
    const std::filesystem::path turnPath = lockPath(lockFolder_, QStringLiteral("instance.lock"));
    const base::ExclusiveFileLock::Attempt turn = base::ExclusiveFileLock::take(turnPath, kTurnPatience);
    if (turn.error == 0) return claimInTurn();
    if (turn.error != EWOULDBLOCK) return fail(describe(turnPath, turn.error));
    const QString turnName = QFile::decodeName(turnPath.c_str());
    qCWarning(lcApp) << "Another start of tavlo holds" << turnName << "; asking it to reopen";
    if (forwardReopenToAny()) return Claim::ForwardedToRunning;
    return fail(QStringLiteral("%1 stays held by another start that does not answer").arg(turnName));
}

SingleInstance::Claim SingleInstance::claimInTurn() {
    if (forwardReopenToAny()) return Claim::ForwardedToRunning;
    // Held for as long as tavlo runs: only a process that is gone frees it.
    const std::filesystem::path runningPath = lockPath(lockFolder_, QStringLiteral("instance.running"));
    base::ExclusiveFileLock::Attempt running = base::ExclusiveFileLock::take(runningPath, {});
    if (running.error == EWOULDBLOCK)
        return fail(QStringLiteral("a tavlo that holds %1 answers on none of %2")
                        .arg(QFile::decodeName(runningPath.c_str()), socketPaths_.join(QStringLiteral(", "))));
    if (running.error != 0) return fail(describe(runningPath, running.error));
    running_ = std::move(running.lock);
    if (listenOnFirstFolderThatTakesIt()) return Claim::Primary;
    running_ = {};
    return Claim::Failed;
}

bool SingleInstance::listenOnFirstFolderThatTakesIt() {
    QStringList reasons;
    for (const QString& path : std::as_const(socketPaths_)) {
        const QString folder = QFileInfo(path).absolutePath();
        if (const core::FileResult made = core::createFolders(folder, core::FilePrivacy::Private); !made) {
            reasons << made.error;
            qCWarning(lcApp).noquote() << "Cannot use" << folder << "for the socket of other starts:" << made.error;
            continue;
        }
        if (server_.listen(path)) return true;
        reasons << path + QStringLiteral(": ") + server_.errorString();
        qCWarning(lcApp) << "Cannot listen for other starts of tavlo:" << server_.errorString();
    }
    fail(QStringLiteral("no folder takes the socket of other starts (%1)").arg(reasons.join(QStringLiteral("; "))));
    return false;
}

SingleInstance::Claim SingleInstance::fail(const QString& reason) {
    failure_ = reason;
    qCCritical(lcApp).noquote() << "tavlo cannot make sure it is the only copy on its data folder (" + reason +
                                       "); this start stops";
    return Claim::Failed;
}

bool SingleInstance::forwardReopenToAny() {
    return std::any_of(socketPaths_.cbegin(), socketPaths_.cend(),
                       [this](const QString& path) { return forwardReopen(path); });
}

bool SingleInstance::forwardReopen(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        // A socket file that nobody answers was left by a tavlo that crashed;
        // only then may it be removed, never while a live one listens on it.
        if (socket.error() == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(socketPath);
        return false;
    }
    socket.write(kReopenRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
    if (!sent) qCWarning(lcApp) << "The running tavlo did not take the reopen request:" << socket.errorString();
    return true;
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        if (socket->readLine() == kReopenRequest) emit reopenRequested();
    }
}

}  // namespace tavlo::app
