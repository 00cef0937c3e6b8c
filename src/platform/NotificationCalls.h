#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavlo::platform {

// The notifications other applications hand to the desktop, as one observer
// sees them: a call counts once the desktop's notification service answered
// it. Calls wait in a queue until they are taken; the most recent ones can
// also be looked at without taking them.
class NotificationCalls : public QObject {
    Q_OBJECT
public:
    struct Call {
        // A random UUID text. A call that replaces an earlier one the observer
        // saw carries that call's identifier.
        QString identifier{};
        // True when the call replaces the earlier call with the same identifier.
        bool replacing = false;
        // The name the application gave itself.
        QString application{};
        // The application's desktop-file id as it gave it (the "desktop-entry" hint, or the
        // application id of a GApplication or of a sandboxed program); empty when none.
        QString desktopEntry{};
        QString summary{};
        // The desktop's body markup, not plain text: a body sent as plain text comes escaped.
        QString body{};
        // "low", "normal", "high" or "urgent".
        QString priority = QStringLiteral("normal");
        friend bool operator==(const Call&, const Call&) = default;
    };

    using QObject::QObject;

    // Whether calls can be observed at all; the first ask starts observing.
    // Safe from any thread.
    virtual bool observing() const = 0;
    // Whether the desktop would let calls be observed, asked without observing
    // any: a trust check that leaves capture as it is. Safe from any thread.
    virtual bool observingAllowed() const = 0;
    // The most recent calls, oldest first, taken or not. Safe from any thread.
    virtual QList<Call> recentCalls() const = 0;
    // Every call not taken before, oldest first. Safe from any thread.
    virtual QList<Call> takeCalls() = 0;
    // What the observer listens to; empty while not observing. Main thread.
    virtual QStringList eventRules() const = 0;

signals:
    // One new call; on the main thread.
    void called();
};

}  // namespace tavlo::platform
