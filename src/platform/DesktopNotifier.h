#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tavlo::platform {

// Shows this application's own notifications on the desktop.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands `done` the notification's id, or none when it could not be shown;
    // on the main thread, later.
    virtual void post(const QString& title, const QString& body, std::function<void(std::optional<uint>)> done) = 0;
    // Takes the notification off the screen and out of the list.
    virtual void close(uint id) = 0;
};

}  // namespace tavlo::platform
