#pragma once

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "core/Cancellation.h"

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::platform {
class Accessibility;
class DesktopApplications;
class SyntheticPointer;
}  // namespace tavlo::platform

namespace tavlo::assistant {
class AssistantTrace;
}

namespace tavlo::assistant::tools {

class ElementActions;
class ZiboKeyboard;
class ScreenTarget;
class WindowReader;

// What the screen tools read of the assistant session.
class ScreenSession {
public:
    virtual ~ScreenSession() = default;
    virtual bool screenEnabled() const = 0;
    virtual bool computerEnabled() const = 0;
    // True at once while steps run without asking; else the user's answer,
    // false once `cancellation` (the asking run's) fires.
    virtual QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) = 0;
};

struct ScreenToolsEnvironment {
    ScreenSession& session;
    ScreenTarget& target;
    platform::Accessibility& accessibility;  // available() is the trust
    platform::DesktopApplications& applications;
    ZiboKeyboard& keyboard;
    platform::SyntheticPointer& pointer;
    WindowReader& reader;
    ElementActions& actions;
    AssistantTrace& trace;
    core::Scheduler& scheduler;
    // Shows the screen glow around the rectangle for the conversation's time.
    std::function<void(QRect)> beginGlow;
};

// The model's tools for the target window: read its controls, operate one of
// them, press a key, scroll. Every answer is one English text for the model;
// none fails. Main thread; the chat run loop and the live conversation call
// them directly, each with its own cancellation for the approvals.
class ScreenTools {
public:
    static constexpr int kDefaultLimit = 300;

    explicit ScreenTools(ScreenToolsEnvironment environment);

    QCoro::Task<QString> readUI(int limit = kDefaultLimit);
    // `id` is the model's number as it came: one outside the table, however
    // large, is refused.
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken cancellation);
    QCoro::Task<QString> pressKeys(QString keys, core::CancellationToken cancellation);
    QCoro::Task<QString> scroll(bool down, int pages);

private:
    bool computerOff() const;
    QString applicationClassOf(std::optional<qint64> pid) const;

    ScreenToolsEnvironment environment_;
};

}  // namespace tavlo::assistant::tools
