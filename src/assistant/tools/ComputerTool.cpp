#include "assistant/tools/ComputerTool.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "assistant/AssistantError.h"
#include "assistant/ErrorText.h"
#include "assistant/ToolHandlers.h"
#include "assistant/tools/ScreenApplications.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Text.h"
#include "platform/DesktopWindows.h"
#include "platform/SyntheticPointer.h"
#include "server/ServerError.h"

namespace tavlo::assistant::tools {
namespace {

// What the refusals look at; the look-ups ask the desktop afresh each time.
struct Premises {
    qsizetype steps = 0;
    std::optional<qint64> target;  // before each step: the target as it was at the start
    std::optional<TargetWindow::Captured> captured;
    std::optional<QString> application;  // the target's, while it has a window
    bool terminal = false;               // whether that application is a terminal; told before the list only
    std::function<std::optional<TargetWindow::Window>()> lookUp;
    std::function<std::optional<qint64>()> frontmost;  // the process of the active window
    std::function<bool()> computerEnabled;
    std::function<bool()> screenEnabled;
    std::function<bool()> inputAvailable;
};

struct Check {
    RefusalTime when;
    bool (*holds)(const Premises&);
    const char* refusal;
};

// Every refusal of the tool, in the order it is tried: the first five before
// anything is posted, the last two again before each step.
const Check kRefusals[] = {
    {RefusalTime::BeforeList,
     [](const Premises& p) {
         return p.steps >= 1 && p.steps <= ComputerTool::kMaxSteps && p.target && p.captured && p.captured->pid &&
                *p.captured->pid == *p.target && p.application.has_value();
     },
     "Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş."},
    {RefusalTime::BeforeList,
     [](const Premises& p) {
         const auto now = p.lookUp();
         if (!now || now->bounds != p.captured->bounds) return false;
         const auto again = p.lookUp();
         return again && again->number == p.captured->windowID;
     },
     "Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş."},
    {RefusalTime::BeforeList, [](const Premises& p) { return !p.terminal; }, "Terminalde otomatik işlem yapmıyorum."},
    {RefusalTime::BeforeList, [](const Premises& p) { return p.computerEnabled() && p.screenEnabled(); },
     "Bilgisayar veya ekran yardımı kapatıldı; işlem yapmadım."},
    {RefusalTime::BeforeList, [](const Premises& p) { return p.inputAvailable(); },
     "Tıklama ve yazma için bu ekranda yapay giriş (XTest eklentisi) gerekiyor. Kullanılabilir olduğunda yeniden "
     "dene."},
    {RefusalTime::BeforeEachStep, [](const Premises& p) { return p.computerEnabled() && p.screenEnabled(); },
     "Bilgisayar yardımı kapatıldı; işlem durduruldu."},
    {RefusalTime::BeforeEachStep,
     [](const Premises& p) {
         if (p.frontmost() != p.target) return false;
         const auto now = p.lookUp();
         if (!now || now->number != p.captured->windowID) return false;
         const auto again = p.lookUp();
         return again && again->bounds == p.captured->bounds;
     },
     "Öndeki uygulama değişti; işlem durduruldu."},
};

// A step that cannot be done as it was given; `reason` tells the model why.
[[noreturn]] void unusable(const QString& reason) {
    throw AssistantError(reason);
}

QString coordinate(double value) {
    return QString::number(value);
}

// A step as the model's answer names it.
QString stepText(const ZiboComputerAction& action) {
    const QString& type = action.type;
    const bool pointed = type == u"click" || type == u"double_click" || type == u"move";
    if (pointed && action.x && action.y) {
        return type + (type == u"move" ? QStringLiteral(" to (") : QStringLiteral(" at (")) + coordinate(*action.x) +
               QStringLiteral(", ") + coordinate(*action.y) + QLatin1Char(')');
    }
    if (type == u"keypress" && action.keys && !action.keys->isEmpty()) {
        return type + QLatin1Char(' ') + action.keys->join(u'+');
    }
    if (type == u"scroll") return type + QLatin1Char(' ') + action.direction.value_or(QStringLiteral("down"));
    return type;
}

// The point a pointer step names, on the desktop; the step is unusable without one inside the image.
QPointF pointOf(const ZiboComputerAction& action, const QRect& bounds, const QSize& image) {
    if (!action.x || !action.y) unusable(QStringLiteral("it gives no x and y"));
    const auto point = ComputerTool::screenPoint(action.x, action.y, bounds, image);
    if (!point) {
        unusable(QStringLiteral("the point (%1, %2) lies outside the captured image, which is %3 × %4 "
                                "pixels: x runs from 0 to %5 and y from 0 to %6")
                     .arg(coordinate(*action.x), coordinate(*action.y))
                     .arg(image.width())
                     .arg(image.height())
                     .arg(image.width() - 1)
                     .arg(image.height() - 1));
    }
    return *point;
}

// What the model reads when step `failed` (from 0) of `actions` stopped the list, the ones before it done.
QString stoppedText(const QList<ZiboComputerAction>& actions, qsizetype failed, const QString& reason) {
    // A refusal's own sentence goes on after the colon.
    const bool sentence = reason.size() > 1 && reason.at(0).isUpper() && reason.at(1).isLower();
    QString text = QStringLiteral("Step %1 of %2 (%3) was not done: %4")
                       .arg(failed + 1)
                       .arg(actions.size())
                       .arg(stepText(actions.at(failed)), sentence ? reason.at(0).toLower() + reason.mid(1) : reason);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    if (failed + 1 < actions.size()) text += QStringLiteral(" The steps after it were not tried.");
    if (failed == 0) return text + QStringLiteral(" No step was done.");
    QStringList done;
    for (qsizetype i = 0; i < failed; ++i) done.append(stepText(actions.at(i)));
    return text + QStringLiteral(" Done before it: ") + done.join(QStringLiteral("; ")) +
           QStringLiteral(". Call capture_screen to see the window as it is now before repeating any step.");
}

}  // namespace

ComputerTool::ComputerTool(Services services) : services_(std::move(services)) {}

std::optional<QPointF> ComputerTool::screenPoint(std::optional<double> x, std::optional<double> y, const QRect& bounds,
                                                 const QSize& image) {
    if (!x || !y || image.isEmpty()) return std::nullopt;
    if (!(*x >= 0 && *x < image.width() && *y >= 0 && *y < image.height())) return std::nullopt;
    return QPointF(bounds.x() + bounds.width() * *x / image.width(),
                   bounds.y() + bounds.height() * *y / image.height());
}

int ComputerTool::scrollAmount(const ZiboComputerAction& action) {
    double distance = kDefaultScroll;
    if (action.pixels) {
        distance = *action.pixels;
    } else if (action.scroll_y) {
        distance = std::abs(*action.scroll_y);
    }
    const int held = int(std::clamp(distance, 0.0, double(kMaxScroll)));
    return action.direction == u"up" ? held : -held;
}

void ComputerTool::check(RefusalTime when, qsizetype steps, std::optional<qint64> target, bool terminal) {
    TargetWindow& targetWindow = services_.target;
    platform::DesktopWindows& desktop = services_.desktop;
    Premises premises{steps,
                      target,
                      targetWindow.captured(),
                      target ? targetWindow.applicationOf(*target) : std::nullopt,
                      terminal,
                      [&targetWindow] { return targetWindow.targetWindow(); },
                      [&desktop]() -> std::optional<qint64> {
                          const quint32 active = desktop.activeWindow();
                          for (const platform::DesktopWindow& window : desktop.onScreenWindows()) {
                              if (window.id == active && window.pid > 0) return window.pid;
                          }
                          return std::nullopt;
                      },
                      services_.computerEnabled,
                      services_.screenEnabled,
                      services_.inputAvailable};
    for (const Check& refusal : kRefusals) {
        if (refusal.when == when && !refusal.holds(premises)) refuse(refusal.refusal);
    }
}

QCoro::Task<> ComputerTool::pause(std::chrono::milliseconds duration, core::CancellationToken cancellation) {
    const bool slept = co_await core::sleep(services_.scheduler, duration, std::move(cancellation));
    if (!slept) throw server::CancelledError();
}

QCoro::Task<> ComputerTool::execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) {
    const std::optional<qint64> target = services_.target.targetPID();
    const std::optional<QString> application = target ? services_.target.applicationOf(*target) : std::nullopt;
    bool terminal = false;
    if (application) {
        // Named outside the co_await: GCC 12 frees a temporary made inside one twice.
        QStringList acted{*application};
        terminal = co_await anyTerminal(std::move(acted));
    }
    check(RefusalTime::BeforeList, actions.size(), target, terminal);
    const qint64 pid = *services_.target.targetPID();
    const QRect bounds = services_.target.captured()->bounds;
    const QSize image = services_.target.captured()->imageSize;

    services_.desktop.activate(services_.target.captured()->windowID);
    co_await pause(kAfterActivation, cancellation);

    qsizetype done = 0;
    std::exception_ptr stopped;
    try {
        for (const ZiboComputerAction& action : actions) {
            if (cancellation.isCancelled()) throw server::CancelledError();
            check(RefusalTime::BeforeEachStep, actions.size(), pid, false);
            co_await perform(action, bounds, image);
            ++done;
            co_await pause(kAfterStep, cancellation);
        }
    } catch (const server::CancelledError&) {
        throw;
    } catch (...) {
        stopped = std::current_exception();
    }
    if (!stopped) co_return;
    // The user reads a refusal's own text; the model reads which steps were done and why the list stopped.
    const QString message = errorMessage(stopped);
    const QString english = stoppedText(actions, done, toolFailureText(stopped));
    if (done == 0) throw AssistantError(message, english);
    throw PartlyDoneError(message, english);
}

QCoro::Task<> ComputerTool::perform(const ZiboComputerAction& action, const QRect& bounds, const QSize& image) {
    if (action.type == u"click" || action.type == u"double_click") {
        const QPointF point = pointOf(action, bounds, image);
        const auto button = action.button == u"right" ? platform::PointerButton::Right : platform::PointerButton::Left;
        services_.pointer.click(point, button, action.type == u"double_click" ? 2 : 1);
    } else if (action.type == u"move") {
        services_.pointer.move(pointOf(action, bounds, image));
    } else if (action.type == u"type") {
        if (!action.text) unusable(QStringLiteral("it gives no text to type"));
        if (core::graphemeCount(*action.text) > kMaxTypedCharacters) {
            unusable(QStringLiteral("its text is longer than %1 characters").arg(kMaxTypedCharacters));
        }
        co_await services_.keyboard.typeInBackground(*action.text);
    } else if (action.type == u"keypress") {
        const QStringList keys = action.keys.value_or(QStringList());
        if (keys.isEmpty()) unusable(QStringLiteral("it gives no keys to press"));
        const auto combination = ZiboKeyboard::combination(keys);
        if (!combination) {
            unusable(QStringLiteral("the key combination %1 is not supported; reach the same control by "
                                    "clicking it or typing instead")
                         .arg(keys.join(QLatin1Char('+'))));
        }
        services_.keyboard.key(combination->key, combination->modifiers);
    } else if (action.type == u"scroll") {
        services_.pointer.scroll(scrollAmount(action));
    } else if (action.type != u"wait" && action.type != u"screenshot") {
        unusable(QStringLiteral("“%1” is not a step this tool takes (it takes click, double_click, move, "
                                "type, keypress, scroll, wait and screenshot)")
                     .arg(core::graphemePrefix(action.type, 40)));
    }
}

}  // namespace tavlo::assistant::tools
