#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <chrono>
#include <functional>
#include <optional>

#include "assistant/ZiboAssistantResponse.h"
#include "core/Cancellation.h"
#include "core/Clock.h"

namespace tavlo::platform {
class DesktopWindows;
class SyntheticPointer;
}  // namespace tavlo::platform

namespace tavlo::assistant::tools {

class TargetWindow;
class ZiboKeyboard;

// When a refusal of the computer tool is tried.
enum class RefusalTime { BeforeList, BeforeEachStep };

// Works the target application as a person would: clicks, moves, typing,
// key combinations and scrolling, at positions given in pixels of the last
// screenshot. Before the list and before every step it checks that the
// window is exactly the one that screenshot showed. Main thread; its pauses
// do not block it.
class ComputerTool {
public:
    struct Services {
        platform::DesktopWindows& desktop;
        platform::SyntheticPointer& pointer;
        ZiboKeyboard& keyboard;
        TargetWindow& target;
        core::Scheduler& scheduler;
        std::function<bool()> computerEnabled;
        std::function<bool()> screenEnabled;
        // Synthetic input reaches the display (the counterpart of the other
        // system's Accessibility trust).
        std::function<bool()> inputAvailable;
    };

    static constexpr int kMaxSteps = 8;
    static constexpr int kMaxTypedCharacters = 2000;
    static constexpr int kDefaultScroll = 300;
    static constexpr int kMaxScroll = 800;
    static constexpr std::chrono::milliseconds kAfterActivation{200};
    static constexpr std::chrono::milliseconds kAfterStep{150};

    explicit ComputerTool(Services services);

    // Runs the steps in order; throws AssistantError with the refusal before the list, and for a step that is
    // refused or cannot be done as given; PartlyDoneError when steps before it were done, which stay done; its
    // English text names the steps done and the one that stopped the list, and why. Throws
    // server::CancelledError when `cancellation` fires.
    QCoro::Task<> execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation = {});

    // A screenshot pixel → the desktop point it shows; nothing outside the image.
    static std::optional<QPointF> screenPoint(std::optional<double> x, std::optional<double> y, const QRect& bounds,
                                              const QSize& image);
    // The signed wheel distance of a "scroll" step: positive scrolls up.
    static int scrollAmount(const ZiboComputerAction& action);

private:
    // Throws the first refusal of the table that applies `when` and does not hold.
    // `terminal`: whether the target's application is a terminal, told before the list.
    void check(RefusalTime when, qsizetype steps, std::optional<qint64> target, bool terminal);
    // One step, its points in the captured image of `image`'s size that shows the window at `bounds`.
    QCoro::Task<> perform(const ZiboComputerAction& action, const QRect& bounds, const QSize& image);
    QCoro::Task<> pause(std::chrono::milliseconds duration, core::CancellationToken cancellation);

    Services services_;
};

}  // namespace tavlo::assistant::tools
