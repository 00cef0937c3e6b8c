#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "base/DeploymentConfig.h"
#include "core/Logging.h"

namespace tavlo::app {
namespace {

const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
constexpr int kConnectTimeoutMs = 1000;
// A start holds its turn only while it looks for another tavlo and begins to listen.
constexpr int kTurnTimeoutMs = 10000;

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

QString SingleInstance::defaultSocketPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString bundle = QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier());
    return QDir(runtime).filePath(bundle + QStringLiteral(".instance"));
}

SingleInstance::Claim SingleInstance::claim() {
    // Starts that race take turns: the first listens before the next one looks,
    // so the next one hands over instead of running as a second tavlo.
    QLockFile turn(socketPath_ + QStringLiteral(".lock"));
    if (!turn.tryLock(kTurnTimeoutMs)) {
        qCWarning(lcApp) << "Another start of tavlo holds" << turn.fileName() << "; asking it to reopen";
        return forwardReopen() ? Claim::ForwardedToRunning : Claim::Failed;
    }
    if (forwardReopen()) return Claim::ForwardedToRunning;
    if (!server_.listen(socketPath_)) {
        qCWarning(lcApp) << "Cannot listen for other starts of tavlo:" << server_.errorString();
        return Claim::Failed;
    }
    return Claim::Primary;
}

bool SingleInstance::forwardReopen() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        // A socket file that nobody answers was left by a tavlo that crashed;
        // only then may it be removed, never while a live one listens on it.
        if (socket.error() == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(socketPath_);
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
