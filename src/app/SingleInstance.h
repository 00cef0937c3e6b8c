#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tavlo::app {

// Keeps one tavlo per user session. The first start listens on a socket in
// the user's runtime folder; a later start finds it, asks it to reopen, and
// exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath` is a full path; relative names would land in a shared folder.
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    static QString defaultSocketPath();

    enum class Claim { Primary, ForwardedToRunning, Failed };
    // Primary: this process now listens and will emit reopenRequested().
    // ForwardedToRunning: another tavlo runs and was asked to reopen.
    Claim claim();

signals:
    void reopenRequested();

private:
    bool forwardReopen();
    void readRequest(class QLocalSocket* socket);

    QString socketPath_;
    QLocalServer server_;
};

}  // namespace tavlo::app
