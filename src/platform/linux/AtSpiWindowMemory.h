#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// Hears the applications' AT-SPI events on a thread of its own, so that they
// arrive while the thread that reads is blocked in its requests, and tells
// when no read has come for a while.
class AtSpiEventEar : public QObject {
    Q_OBJECT
public:
    using Heard = std::function<void(const QString& service)>;
    AtSpiEventEar(Heard heard, std::function<void()> unused);

    // On the ear's thread: a read is made now.
    void reading();

public slots:
    void heard(const QDBusMessage& message);

private:
    Heard heard_;
    QTimer unused_{this};
};

// What was read of applications' windows, kept between reads as a screen
// reader keeps it, and forgotten for an application as soon as it tells of
// any change in it (its object, window and focus events), or when its window
// lies elsewhere on screen. A place inside a window does not move by itself:
// what moves it (a new or hidden child, a changed text, a scrolled view)
// tells, and so forgets every place of the application.
// Applications send their events to everyone once anyone asks for them, which
// costs them and wakes this program for every change on the desktop, so the
// memory listens only while windows are being read: a few minutes after the
// last read it asks for no more events and forgets everything.
class AtSpiWindowMemory {
public:
    // The reads by element path, in the screen's device pixels.
    using Reads = QHash<QString, std::optional<AccessibleInfo>>;

    // Listens on `bus`, the accessibility bus, from the first read on.
    explicit AtSpiWindowMemory(const QDBusConnection& bus);
    ~AtSpiWindowMemory();
    AtSpiWindowMemory(const AtSpiWindowMemory&) = delete;
    AtSpiWindowMemory& operator=(const AtSpiWindowMemory&) = delete;

    // How many changes the window's application has told, once every event
    // it sent before answering a request made now has been heard; none when
    // it does not answer or nothing is heard.
    std::optional<quint64> changesTold(const AccessibleElement& window);
    // What was read of the window with `changes` told and the window at
    // `place`; none when nothing was, or something changed since.
    std::shared_ptr<const Reads> recall(const AccessibleElement& window, quint64 changes, const QRect& place) const;
    // Keeps reads made with `changes` told and the window at `place`, unless a
    // change came since.
    void remember(const AccessibleElement& window, quint64 changes, const QRect& place,
                  const QList<AccessibleElement>& elements, const QList<std::optional<AccessibleInfo>>& infos);

private:
    struct Window {
        quint64 changes = 0;
        QRect place;
        std::shared_ptr<Reads> reads;
    };
    struct Application {
        quint64 changes = 0;
        QHash<QString, Window> windows;  // by path
    };

    void forget(const QString& service);
    // Asks the registry for the events, unless already listening; false when it cannot.
    bool listen();
    // Asks for no more events and forgets every read; on the ear's thread.
    void stopListening();

    QDBusConnection bus_;
    QThread thread_;
    AtSpiEventEar* ear_ = nullptr;
    // Held while the events are asked for or given up.
    std::mutex listeningMutex_;
    bool listening_ = false;
    mutable std::mutex mutex_;
    QHash<QString, Application> applications_;  // by name on the bus
};

}  // namespace tavlo::platform
