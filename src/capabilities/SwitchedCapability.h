#pragma once

#include <QObject>
#include <optional>

#include "capabilities/CapabilityEvent.h"
#include "capabilities/CapabilityKind.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::capabilities {

// A capability the user switches on and off, which watches the machine while
// on and publishes its last reading and an event of what changed. Main
// thread only.
class SwitchedCapability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
public:
    bool enabled() const { return enabled_; }
    const std::optional<CapabilityEvent>& event() const { return event_; }

    // Does nothing for the current value; otherwise stops, stores the switch,
    // clears the reading and the event, and starts again when on.
    void setEnabled(bool on);

signals:
    void enabledChanged(bool enabled);
    void eventChanged();

protected:
    // Reads the stored switch of `kind`. A subclass starts at the end of its
    // own constructor (startIfOn) and stops in its destructor, where its
    // watching is still its own.
    SwitchedCapability(core::Preferences& preferences, CapabilityKind kind, QObject* parent);

    void startIfOn();
    void setEvent(const std::optional<CapabilityEvent>& event);

private:
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void clearReading() = 0;

    core::Preferences& preferences_;
    const CapabilityKind kind_;
    bool enabled_;
    std::optional<CapabilityEvent> event_;
};

}  // namespace tavlo::capabilities
