#pragma once

#include <QList>
#include <mutex>

#include "platform/SyntheticKeyboard.h"

namespace tavlo::platform {

// Records every key press and typed text in order, for tests to inspect.
class MemorySyntheticKeyboard : public SyntheticKeyboard {
public:
    struct Event {
        enum class Kind { Press, Type };
        Kind kind = Kind::Press;
        KeySym key = 0;  // Press only
        KeyModifiers modifiers;
        QString text;  // Type only

        static Event pressed(KeySym key, KeyModifiers modifiers = {}) { return {Kind::Press, key, modifiers, {}}; }
        static Event typed(QString text) { return {Kind::Type, 0, {}, std::move(text)}; }
        bool operator==(const Event&) const = default;
    };

    void press(KeySym key, KeyModifiers modifiers) override {
        const std::lock_guard lock(mutex_);
        events_.append(Event::pressed(key, modifiers));
    }
    void type(const QString& text) override {
        const std::lock_guard lock(mutex_);
        events_.append(Event::typed(text));
    }

    QList<Event> events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    // Everything typed, with each press of Return counted as a line feed.
    QString text() const {
        const std::lock_guard lock(mutex_);
        QString result;
        for (const Event& event : events_) {
            if (event.kind == Event::Kind::Type) result += event.text;
            if (event.kind == Event::Kind::Press && event.key == keys::Return) result += QLatin1Char('\n');
        }
        return result;
    }

private:
    mutable std::mutex mutex_;
    QList<Event> events_;
};

}  // namespace tavlo::platform
