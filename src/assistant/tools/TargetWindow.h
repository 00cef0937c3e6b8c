#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "assistant/AssistantTools.h"
#include "core/Clock.h"
#include "platform/ActiveWindowWatch.h"
#include "platform/DesktopWindows.h"

namespace tavlo::platform {
class WindowCapture;
}

namespace tavlo::assistant::tools {

class ZiboScreenAura;

// The application the assistant looks at and acts on, its window, and one
// JPEG of that window for the model, with what the capture showed. The
// target is the last application other than this one whose window was
// active, as the desktop's active-window watch announces each change. Main
// thread only.
class TargetWindow : public QObject {
    Q_OBJECT
public:
    struct Window {
        quint32 number = 0;
        QRect bounds;  // desktop coordinates, top left of the primary screen as origin
        QString title;
        bool operator==(const Window&) const = default;
    };
    // What the last successful capture showed.
    struct Captured {
        quint32 windowID = 0;
        std::optional<qint64> pid;  // the window's process, when it tells
        QRect bounds;
        QSize imageSize;  // of the JPEG the model received
    };
    struct Services {
        platform::DesktopWindows& desktop;
        platform::ActiveWindowWatch& activeWindow;
        platform::WindowCapture& capture;
        ZiboScreenAura& glow;
        qint64 ownPid;
        std::function<bool()> screenEnabled;
    };

    static constexpr int kMinimumWidth = 120;
    static constexpr int kMinimumHeight = 80;
    static constexpr double kMinimumOpacity = 0.05;

    explicit TargetWindow(Services services, QObject* parent = nullptr);

    static TargetWindow& shared();

    // Follows the active window from now on.
    void follow();
    // One look at the active window: a window of another application makes it the target.
    void noteActiveWindow();

    std::optional<qint64> targetPID() const { return targetPID_; }
    void setTargetPID(std::optional<qint64> pid) { targetPID_ = pid; }
    const std::optional<Captured>& captured() const { return captured_; }
    void forgetCapture() { captured_.reset(); }

    // The chosen window of the process: its active window when that qualifies,
    // else its largest (the front one among equals).
    std::optional<Window> window(std::optional<qint64> pid) const;
    // The target's window; without one, the front application window of
    // another process becomes the target.
    std::optional<Window> targetWindow();
    // The class naming the application of a process that has a window on screen.
    std::optional<QString> applicationOf(qint64 pid) const;

    // A JPEG of the target window (longest side at most 1280 pixels), named
    // "<title> · Ekran"; starts the glow around the window, which a failure
    // after that point ends. Throws AssistantError.
    QCoro::Task<AssistantTools::Capture> capture();

private:
    Services services_;
    std::optional<qint64> targetPID_;
    std::optional<Captured> captured_;
    quint32 lastActive_ = 0;
    QMetaObject::Connection follower_;
};

// The window's title: the application's name, and its own title after a dash
// when that differs (at most 80 characters of it).
QString windowTitle(const platform::DesktopWindow& window);

}  // namespace tavlo::assistant::tools
