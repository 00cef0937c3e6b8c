#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/ExclusiveFileLock.h"

namespace tavlo::app {

// Keeps one tavlo per data folder: two copies would write the same files.
// The first start holds a lock in the data folder for as long as it runs and
// listens on a socket in the first folder that takes one (the data folder,
// else the user's runtime folder); a later start asks it to reopen and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The locks lie in `lockFolder`; `socketPaths` are full socket paths in
    // order of preference (relative names would land in a shared folder).
    SingleInstance(QString lockFolder, QStringList socketPaths, QObject* parent = nullptr);

    // The data folder, where tavlo keeps its files.
    static QString defaultLockFolder();
    // The data folder's socket, then the runtime folder's.
    static QStringList defaultSocketPaths();

    enum class Claim { Primary, ForwardedToRunning, Failed };
    // Primary: this process now holds the data folder and will emit reopenRequested().
    // ForwardedToRunning: another tavlo runs and was asked to reopen.
    // Failed: this start cannot know that it is the only one, or knows that it
    // is not and reaches no other; failure() says why.
    Claim claim();
    QString failure() const { return failure_; }
    // The socket this process listens on once it is the primary start.
    QString listeningPath() const { return server_.fullServerName(); }

signals:
    void reopenRequested();

private:
    Claim claimInTurn();
    bool forwardReopenToAny();
    bool forwardReopen(const QString& socketPath);
    bool listenOnFirstFolderThatTakesIt();
    Claim fail(const QString& reason);
    void readRequest(class QLocalSocket* socket);

    QString lockFolder_;
    QStringList socketPaths_;
    QString failure_;
    QLocalServer server_;
    // Held from the claim until the process ends.
    base::ExclusiveFileLock running_;
};

}  // namespace tavlo::app
