#pragma once

#include <QMutex>
#include <QMutexLocker>

#include "platform/NotificationCalls.h"

namespace tavlo::platform {

// Calls a test hands in, each as answered; `observing`, whether it is allowed
// and the rules are set by the test.
class MemoryNotificationCalls : public NotificationCalls {
    Q_OBJECT
public:
    using NotificationCalls::NotificationCalls;

    bool observing() const override {
        QMutexLocker lock(&mutex_);
        return observing_;
    }
    QList<Call> recentCalls() const override {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    QList<Call> takeCalls() override {
        QMutexLocker lock(&mutex_);
        return std::exchange(queue_, {});
    }
    bool observingAllowed() const override {
        QMutexLocker lock(&mutex_);
        return observingAllowed_;
    }
    QStringList eventRules() const override { return observing() ? rules_ : QStringList(); }

    void setObserving(bool observing) {
        QMutexLocker lock(&mutex_);
        observing_ = observing;
    }
    void setObservingAllowed(bool allowed) {
        QMutexLocker lock(&mutex_);
        observingAllowed_ = allowed;
    }
    void setEventRules(QStringList rules) { rules_ = std::move(rules); }
    void add(Call call) {
        {
            QMutexLocker lock(&mutex_);
            calls_.append(call);
            queue_.append(std::move(call));
        }
        emit called();
    }

private:
    mutable QMutex mutex_;
    bool observing_ = true;
    bool observingAllowed_ = true;
    QList<Call> calls_;
    QList<Call> queue_;
    QStringList rules_{QStringLiteral("notify")};
};

}  // namespace tavlo::platform
