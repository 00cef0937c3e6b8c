#include "assistant/tools/ComputerTool.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "assistant/ToolHandlers.h"
#include "assistant/tools/ScreenApplications.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Text.h"
#include "platform/DesktopWindows.h"
#include "platform/SyntheticPointer.h"
#include "server/MokuVoiceError.h"
#include "server/ServerError.h"

namespace tavlo::assistant::tools {
namespace {

// What the checks before the first step look at, read once each in the order the checks need them.
struct Premises {
    qsizetype steps = 0;
    std::optional<qint64> target;
    std::optional<TargetWindow::Captured> captured;
    std::optional<QString> application;  // the target's, while it has a window
    std::function<std::optional<TargetWindow::Window>()> lookUp;
    std::function<bool()> computerEnabled;
    std::function<bool()> screenEnabled;
    std::function<bool()> inputAvailable;
};

struct Check {
    bool (*holds)(const Premises&);
    const char* refusal;
};

// The refusals before anything is posted, in the order they are tried.
const Check kBeforeFirstStep[] = {
    {[](const Premises& p) {
         return p.steps >= 1 && p.steps <= ComputerTool::kMaxSteps && p.target && p.captured && p.captured->pid &&
                *p.captured->pid == *p.target && p.application.has_value();
     },
     "Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş."},
    {[](const Premises& p) {
         const auto now = p.lookUp();
         if (!now || now->bounds != p.captured->bounds) return false;
         const auto again = p.lookUp();
         return again && again->number == p.captured->windowID;
     },
     "Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş."},
    {[](const Premises& p) { return !isTerminal(*p.application); }, "Terminalde otomatik işlem yapmıyorum."},
    {[](const Premises& p) { return p.computerEnabled() && p.screenEnabled(); },
     "Bilgisayar veya ekran yardımı kapatıldı; işlem yapmadım."},
    {[](const Premises& p) { return p.inputAvailable(); },
     "Tıklama ve yazma için Sistem Ayarları’ndan Zibo’ya Erişilebilirlik izni ver. İzin verdikten sonra yeniden dene."},
};

[[noreturn]] void invalidStep() {
    throw server::MokuVoiceError::invalid();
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

void ComputerTool::checkBeforeFirstStep(const QList<ZiboComputerAction>& actions) {
    TargetWindow& target = services_.target;
    Premises premises{actions.size(),
                      target.targetPID(),
                      target.captured(),
                      std::nullopt,
                      [&target] { return target.targetWindow(); },
                      services_.computerEnabled,
                      services_.screenEnabled,
                      services_.inputAvailable};
    if (premises.target) premises.application = target.applicationOf(*premises.target);
    for (const Check& check : kBeforeFirstStep) {
        if (!check.holds(premises)) refuse(check.refusal);
    }
}

void ComputerTool::checkBeforeStep(qint64 pid) {
    if (!services_.computerEnabled() || !services_.screenEnabled()) {
        refuse("Bilgisayar yardımı kapatıldı; işlem durduruldu.");
    }
    TargetWindow& target = services_.target;
    const quint32 active = services_.desktop.activeWindow();
    bool frontmost = false;
    for (const platform::DesktopWindow& window : services_.desktop.onScreenWindows()) {
        if (window.id == active) frontmost = window.pid == pid;
    }
    const auto window = target.targetWindow();
    const auto again = target.targetWindow();
    if (!frontmost || !window || window->number != target.captured()->windowID || !again ||
        again->bounds != target.captured()->bounds) {
        refuse("Öndeki uygulama değişti; işlem durduruldu.");
    }
}

QCoro::Task<> ComputerTool::pause(std::chrono::milliseconds duration, core::CancellationToken cancellation) {
    const bool slept = co_await core::sleep(services_.scheduler, duration, std::move(cancellation));
    if (!slept) throw server::CancelledError();
}

QCoro::Task<> ComputerTool::execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) {
    checkBeforeFirstStep(actions);
    const qint64 pid = *services_.target.targetPID();
    const QRect bounds = services_.target.captured()->bounds;
    const QSize image = services_.target.captured()->imageSize;

    services_.desktop.activate(services_.target.captured()->windowID);
    co_await pause(kAfterActivation, cancellation);

    for (const ZiboComputerAction& action : actions) {
        if (cancellation.isCancelled()) throw server::CancelledError();
        checkBeforeStep(pid);
        if (action.type == u"click" || action.type == u"double_click") {
            const auto point = screenPoint(action.x, action.y, bounds, image);
            if (!point) invalidStep();
            const auto button =
                action.button == u"right" ? platform::PointerButton::Right : platform::PointerButton::Left;
            services_.pointer.click(*point, button, action.type == u"double_click" ? 2 : 1);
        } else if (action.type == u"move") {
            const auto point = screenPoint(action.x, action.y, bounds, image);
            if (!point) invalidStep();
            services_.pointer.move(*point);
        } else if (action.type == u"type") {
            if (!action.text || core::graphemeCount(*action.text) > kMaxTypedCharacters) invalidStep();
            co_await services_.keyboard.typeInBackground(*action.text);
        } else if (action.type == u"keypress") {
            const QStringList keys = action.keys.value_or(QStringList());
            const auto combination = ZiboKeyboard::combination(keys);
            if (!combination) {
                // Said to the model, so in English and untranslated.
                refuse(QStringLiteral("Key combination %1 is not supported; reach the same control by clicking it "
                                      "or typing instead.")
                           .arg(keys.join(QLatin1Char('+'))));
            }
            services_.keyboard.key(combination->key, combination->modifiers);
        } else if (action.type == u"scroll") {
            services_.pointer.scroll(scrollAmount(action));
        } else if (action.type != u"wait" && action.type != u"screenshot") {
            refuse("Bu bilgisayar hareketi desteklenmiyor; adımı kendin yapabilirsin.");
        }
        co_await pause(kAfterStep, cancellation);
    }
}

}  // namespace tavlo::assistant::tools
