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

    for (const ZiboComputerAction& action : actions) {
        if (cancellation.isCancelled()) throw server::CancelledError();
        check(RefusalTime::BeforeEachStep, actions.size(), pid, false);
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
