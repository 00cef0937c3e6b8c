#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>

#include "capabilities/SwitchedCapability.h"

namespace tavlo::core {
class Clock;
class Preferences;
}  // namespace tavlo::core
namespace tavlo::platform {
class SleepAndLock;
}

namespace tavlo::capabilities {

// While switched on, greets the user when the machine wakes after at least a
// minute asleep, unless the morning summary is due. Main thread only.
class WakeCapability : public SwitchedCapability {
    Q_OBJECT
public:
    // Reads the stored switch and starts at once when it is on. Without
    // `observing` sleep and wake are not watched.
    WakeCapability(core::Preferences& preferences, bool observing, platform::SleepAndLock& sleepAndLock,
                   core::Clock& clock, QObject* parent = nullptr);
    ~WakeCapability() override;

    static WakeCapability& shared();

    // Whether a wake greeting should be held back; returns false until the
    // morning summary installs its own check. Process-wide, main thread.
    static std::function<bool()>& suppressSummary();

    const std::optional<QDateTime>& sleptAt() const { return sleptAt_; }

    void sleep(const QDateTime& date);
    void wake(const QDateTime& date);

private:
    void start() override;
    void stop() override;
    void clearReading() override;

    bool observing_;
    platform::SleepAndLock& sleepAndLock_;
    core::Clock& clock_;
    std::optional<QDateTime> sleptAt_;
    QList<QMetaObject::Connection> observers_;
};

}  // namespace tavlo::capabilities
