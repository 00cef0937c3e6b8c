#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavlo::platform {

// The notifications other applications hand to the desktop, as one observer
// sees them: the recent ones and a signal for each new one.
class NotificationCalls : public QObject {
    Q_OBJECT
public:
    struct Call {
        // Stable for as long as the call is kept: a UUID text.
        QString identifier;
        // "<application>, <summary> <body>".
        QString description;
        friend bool operator==(const Call&, const Call&) = default;
    };

    using QObject::QObject;

    // Whether calls can be observed at all. Safe from any thread.
    virtual bool observing() const = 0;
    // The most recent calls, oldest first. Safe from any thread; may block briefly.
    virtual QList<Call> recentCalls() const = 0;
    // What the observer listens to; empty while not observing. Main thread.
    virtual QStringList eventRules() const = 0;

signals:
    // One new call; on the main thread.
    void called();
};

}  // namespace tavlo::platform
