#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tavlo::platform {

struct UpdaterError {
    QString domain;
    int code = 0;
    QString description;
};

// What the updater asks of its owner while it works.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    // Asked before each check: none allows it, an error refuses it.
    virtual std::optional<UpdaterError> mayCheck() = 0;
    // An installed update is about to relaunch the program: true postpones it,
    // and `resume` carries on with the relaunch when called.
    virtual bool postponeRelaunch(std::function<void()> resume) = 0;
    virtual void updateFound(const QString& displayVersion) = 0;
    virtual void updateNotFound() = 0;
    virtual void aborted(const UpdaterError& error) = 0;
};

// A software-update framework: it finds, fetches, verifies and installs new
// versions by itself and reports through its delegate. Linux programs are
// updated by the package manager, so none runs there; the memory fake stands
// in for one.
class UpdaterBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the updater with `delegate`, which must outlive it; the failure's text when it cannot start.
    virtual std::optional<QString> start(UpdaterDelegate& delegate) = 0;
    virtual bool canCheck() const = 0;
    virtual bool automaticChecks() const = 0;
    virtual void setAutomaticChecks(bool on) = 0;
    virtual bool automaticDownloads() const = 0;
    virtual void setAutomaticDownloads(bool on) = 0;
    virtual std::optional<QDateTime> lastChecked() const = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;
    // The framework's own error domain and its no-update code there.
    virtual QString errorDomain() const = 0;
    virtual int noUpdateCode() const = 0;

signals:
    void canCheckChanged();
    void automaticChecksChanged();
    void automaticDownloadsChanged();
    void lastCheckedChanged();
};

}  // namespace tavlo::platform
