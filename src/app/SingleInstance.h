#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavlo::app {

// Keeps one tavlo per user session. The first start listens on a socket in
// the first folder where its lock can be made (the user's runtime folder, else
// the data folder); a later start finds it, asks it to reopen, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Full socket paths, in order of preference; relative names would land in
    // a shared folder.
    explicit SingleInstance(QStringList socketPaths, QObject* parent = nullptr);

    // The runtime folder's socket, then the data folder's.
    static QStringList defaultSocketPaths();

    enum class Claim { Primary, ForwardedToRunning, Failed };
    // Primary: this process now listens and will emit reopenRequested().
    // ForwardedToRunning: another tavlo runs and was asked to reopen.
    // Failed: no lock could be taken and no tavlo answered, so this start
    // cannot know that it is the only one; failure() says why.
    Claim claim();
    QString failure() const { return failure_; }
    // The socket this process listens on once it is the primary start.
    QString listeningPath() const { return server_.fullServerName(); }

signals:
    void reopenRequested();

private:
    std::optional<Claim> claimAt(const QString& socketPath);
    bool forwardReopen(const QString& socketPath);
    void readRequest(class QLocalSocket* socket);

    QStringList socketPaths_;
    QStringList reasons_;
    QString failure_;
    QLocalServer server_;
};

}  // namespace tavlo::app
