#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <QTest>

#include "support/SkipsByDesign.h"

namespace tavlo::test {

// What the program tells assistive technology while the log lives, in order: each event's kind, its source's role
// and name, and for a change of state the states it names. Qt hands the events to the log instead of the bus. Qt
// sends events only where a platform has accessibility (an X server with the accessibility bus, the program
// registered on it): `listening()` says whether it does.
class AccessibleEventLog {
public:
    struct Event {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QAccessible::State changed;
        QObject* source;
    };

    AccessibleEventLog() {
        current() = this;
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~AccessibleEventLog() {
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
    }
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    // Qt's bridge joins the accessibility bus a moment after the program starts; offscreen there is none to join.
    static bool listening() {
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return false;
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000);
    }

    // The texts a screen reader speaks as notifications that show, in order.
    QStringList spoken() const {
        QStringList texts;
        for (const Event& event : events)
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification) texts << event.name;
        return texts;
    }
    // The element last told to have the focus, as `focusOf` writes it; empty when none was.
    QString lastFocus() const {
        for (auto event = events.crbegin(); event != events.crend(); ++event)
            if (event->type == QAccessible::Focus) return focusOf(event->role, event->name);
        return {};
    }
    // An element by its role (its number) and its name.
    static QString focusOf(QAccessible::Role role, const QString& name) {
        return QString::number(role, 16) + u' ' + name;
    }
    // The changes of state told for `source`.
    QList<QAccessible::State> stateChangesOf(const QObject* source) const {
        QList<QAccessible::State> changes;
        for (const Event& event : events)
            if (event.type == QAccessible::StateChanged && event.source == source) changes << event.changed;
        return changes;
    }

    QList<Event> events;

private:
    static AccessibleEventLog*& current() {
        static AccessibleEventLog* log = nullptr;
        return log;
    }
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* source = event->accessibleInterface();
        if (!current() || !source) return;
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        current()->events.append(
            {event->type(), source->role(), source->text(QAccessible::Name), changed, event->object()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace tavlo::test

// Skips the running case where nothing listens, naming `entry`: the test program run where a screen reader can.
#define SKIP_UNLESS_A_SCREEN_READER_LISTENS(entry)       \
    if (!::tavlo::test::AccessibleEventLog::listening()) \
    GTEST_SKIP() << ::tavlo::test::kSkipsByDesign << "Qt tells assistive technology nothing on this platform: " entry
