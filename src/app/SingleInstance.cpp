#include "app/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include "base/DataDirectory.h"
#include "base/DeploymentConfig.h"
#include "core/AtomicFile.h"
#include "core/Logging.h"

namespace tavlo::app {
namespace {

const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
constexpr int kConnectTimeoutMs = 1000;
// A start holds its turn only while it looks for another tavlo and begins to listen.
constexpr int kTurnTimeoutMs = 10000;

// Why a lock file cannot be made in the folder, as the system puts it.
QString whyNotWritable(const QString& folder, QLockFile::LockError error) {
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return error == QLockFile::PermissionError ? QStringLiteral("permission denied") : QStringLiteral("unknown error");
}

}  // namespace

SingleInstance::SingleInstance(QStringList socketPaths, QObject* parent)
    : QObject(parent), socketPaths_(std::move(socketPaths)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

QStringList SingleInstance::defaultSocketPaths() {
    const QString name =
        QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier()) + QStringLiteral(".instance");
    QStringList paths{QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name)};
    if (const auto data = base::dataDirectory()) paths << QDir(QString::fromStdString(data->string())).filePath(name);
    return paths;
}

SingleInstance::Claim SingleInstance::claim() {
    reasons_.clear();
    for (const QString& path : std::as_const(socketPaths_)) {
        if (const std::optional<Claim> claimed = claimAt(path)) return *claimed;
    }
    failure_ = reasons_.join(QStringLiteral("; "));
    qCCritical(lcApp).noquote() << "No folder takes the lock that keeps tavlo to one copy (" + failure_ +
                                       "), and no running tavlo answered; this start stops";
    return Claim::Failed;
}

// A claim decided in this folder, or nullopt when its lock cannot be made
// there and the next folder is to be tried.
std::optional<SingleInstance::Claim> SingleInstance::claimAt(const QString& socketPath) {
    // Starts that race take turns: the first listens before the next one looks,
    // so the next one hands over instead of running as a second tavlo.
    const QString folder = QFileInfo(socketPath).absolutePath();
    if (const core::FileResult made = core::createFolders(folder, core::FilePrivacy::Private); !made) {
        reasons_ << made.error;
        qCWarning(lcApp).noquote() << "Cannot use" << folder << "for the single-instance lock:" << made.error;
        return forwardReopen(socketPath) ? std::optional(Claim::ForwardedToRunning) : std::nullopt;
    }
    QLockFile turn(socketPath + QStringLiteral(".lock"));
    if (!turn.tryLock(kTurnTimeoutMs)) {
        if (turn.error() == QLockFile::LockFailedError) {
            qCWarning(lcApp) << "Another start of tavlo holds" << turn.fileName() << "; asking it to reopen";
            if (forwardReopen(socketPath)) return Claim::ForwardedToRunning;
            failure_ = QStringLiteral("%1 stays held by another start that does not answer").arg(turn.fileName());
            qCCritical(lcApp).noquote() << failure_;
            return Claim::Failed;
        }
        const QString reason = turn.fileName() + QStringLiteral(": ") + whyNotWritable(folder, turn.error());
        reasons_ << reason;
        qCWarning(lcApp).noquote() << "Cannot make the single-instance lock" << reason;
        // A tavlo that started while the folder was writable may listen there still.
        return forwardReopen(socketPath) ? std::optional(Claim::ForwardedToRunning) : std::nullopt;
    }
    if (forwardReopen(socketPath)) return Claim::ForwardedToRunning;
    if (!server_.listen(socketPath)) {
        reasons_ << socketPath + QStringLiteral(": ") + server_.errorString();
        qCWarning(lcApp) << "Cannot listen for other starts of tavlo:" << server_.errorString();
        return std::nullopt;
    }
    return Claim::Primary;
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
