#include "assistant/tools/ScreenTools.h"

#include <QJsonObject>
#include <algorithm>

#include "assistant/AssistantTrace.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/OffMainThread.h"
#include "assistant/tools/ScreenApplications.h"
#include "assistant/tools/ScreenTarget.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/OneShot.h"
#include "core/Text.h"
#include "platform/Accessibility.h"
#include "platform/DesktopApplications.h"
#include "platform/SyntheticPointer.h"

namespace tavlo::assistant::tools {
namespace {

using namespace std::chrono_literals;

const QString kComputerOff = QStringLiteral(
    "Using the computer is off; tell the user to switch on “Bilgisayarı kullanabilsin” in Zibo AI settings.");
const QString kNoPermission = QStringLiteral("Zibo needs the Accessibility permission for this.");
const QString kTerminal = QStringLiteral("Zibo does not act in terminals.");
const QString kDeclined = QStringLiteral("User declined. Stop.");

// One guard of a tool: when `fails` holds, `answer` is the tool's whole answer.
struct Guard {
    std::function<bool()> fails;
    QString answer;
};

// Guards run in their order; the first that fails decides.
std::optional<QString> firstRefusal(std::initializer_list<Guard> guards) {
    for (const Guard& guard : guards) {
        if (guard.fails()) return guard.answer;
    }
    return std::nullopt;
}

// Whether the accessibility bus answers; asked off the main thread, since an
// unresponsive bus takes its time-out to say no.
core::OneShot<bool> trusted(platform::Accessibility& accessibility) {
    return offMainThread<bool>([&accessibility] { return accessibility.available(); });
}

}  // namespace

ScreenTools::ScreenTools(ScreenToolsEnvironment environment) : environment_(std::move(environment)) {}

bool ScreenTools::computerOff() const {
    return !environment_.session.computerEnabled() || !environment_.session.screenEnabled();
}

QString ScreenTools::applicationClassOf(std::optional<qint64> pid) const {
    if (!pid) return {};
    const auto application = environment_.applications.application(*pid);
    return application ? application->applicationClass : QString();
}

QCoro::Task<QString> ScreenTools::readUI(int limit) {
    ScreenToolsEnvironment& env = environment_;
    std::optional<ScreenWindow> window;
    const bool trust = co_await trusted(env.accessibility);
    const auto refusal = firstRefusal({
        {[&] { return !env.session.screenEnabled(); },
         QStringLiteral("Screen help is off; tell the user it can be turned on under Privacy and Permissions.")},
        {[&] { return !trust; },
         QStringLiteral("Zibo cannot read windows: the desktop's accessibility bus (AT-SPI) is not available. Ask the "
                        "user to turn on assistive technologies in the desktop settings, then try again.")},
        {[&] {
             window = env.target.targetWindow();
             return !window || !env.target.targetPID();
         },
         QStringLiteral("No window to read. Ask the user to bring the app to the front.")},
        {[&] { return isPrivateApplication(applicationClassOf(env.target.targetPID())); },
         QStringLiteral("This is a password app; Zibo does not read it.")},
    });
    if (refusal) co_return *refusal;

    if (env.beginGlow) env.beginGlow(window->bounds);
    WindowReader& reader = env.reader;
    const qint64 pid = *env.target.targetPID();
    const QString title = window->title;
    std::function<QString()> read = [&reader, pid, id = window->id, title, limit] {
        return reader.read(pid, id, title, limit);
    };
    const QString text = co_await offMainThread<QString>(std::move(read));
    env.trace.note(QStringLiteral("read_ui"), {{QStringLiteral("window"), core::graphemePrefix(title, 120)},
                                               {QStringLiteral("text"), core::graphemePrefix(text, 4000)}});
    co_return text;
}

QCoro::Task<QString> ScreenTools::uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                           core::CancellationToken cancellation) {
    ScreenToolsEnvironment& env = environment_;
    const bool trust = co_await trusted(env.accessibility);
    // The ids belong to the application read last, which need not be the target any more. Named outside the
    // co_await, as below.
    QStringList acted{applicationClassOf(env.target.targetPID()), applicationClassOf(env.reader.table().pid)};
    const bool terminal = co_await anyTerminal(std::move(acted));
    const auto refusal = firstRefusal({
        {[&] { return computerOff(); }, kComputerOff},
        {[&] { return !trust; }, kNoPermission},
        {[&] { return terminal; }, kTerminal},
        {[&] { return isPrivateApplication(applicationClassOf(env.reader.table().pid)); },
         QStringLiteral("This is a password app; Zibo does not act in it.")},
    });
    if (refusal) co_return *refusal;

    const QString detail = action == u"set_text" ? core::localized("Yaz: %1").arg(core::graphemePrefix(text, 300)) +
                                                       (submit ? QStringLiteral(" ⏎") : QString())
                                                 : action + QStringLiteral(" · ") + QString::number(id);
    if (!co_await env.session.approved(core::localized("Bu adımı uygula"), detail, std::move(cancellation))) {
        co_return kDeclined;
    }

    ElementActions& actions = env.actions;
    // Named outside the co_await: GCC 12 frees a temporary made inside one twice.
    std::function<QString()> act = [&actions, id, action, text, submit, name] {
        return actions.act(id, action, text, submit, name);
    };
    const QString result = co_await offMainThread<QString>(std::move(act));
    env.trace.note(
        QStringLiteral("ui_action"),
        {{QStringLiteral("id"), id}, {QStringLiteral("action"), action}, {QStringLiteral("result"), result}});
    co_return result;
}

QCoro::Task<QString> ScreenTools::pressKeys(QString keys, core::CancellationToken cancellation) {
    ScreenToolsEnvironment& env = environment_;
    std::optional<KeyCombination> combination;
    std::optional<platform::DesktopApplication> application;
    const bool trust = co_await trusted(env.accessibility);
    const auto refusal = firstRefusal({
        {[&] { return computerOff(); }, kComputerOff},
        {[&] { return !trust; }, kNoPermission},
        {[&] {
             combination = ZiboKeyboard::combination({keys});
             return !combination;
         },
         QStringLiteral("Unknown key “") + keys +
             QStringLiteral("”. Use names like escape, return, tab, down, cmd+n.")},
        {[&] {
             const auto pid = env.target.targetPID();
             if (pid) application = env.applications.application(*pid);
             return !application;
         },
         QStringLiteral("No app in front.")},
    });
    if (refusal) co_return *refusal;
    QStringList acted{application->applicationClass};
    if (co_await anyTerminal(std::move(acted))) co_return kTerminal;

    if (!co_await env.session.approved(core::localized("Bu adımı uygula"), core::localized("Tuş: %1").arg(keys),
                                       std::move(cancellation))) {
        co_return kDeclined;
    }
    if (env.applications.frontmost() != application->pid) {
        env.applications.activate(application->pid);
        co_await core::sleep(env.scheduler, 200ms);
    }
    env.keyboard.key(combination->key, combination->modifiers);
    co_await core::sleep(env.scheduler, 450ms);
    const QString name =
        application->applicationClass.isEmpty() ? QStringLiteral("the app") : application->applicationClass;
    co_return QStringLiteral("Pressed ") + keys + QStringLiteral(" in ") + name +
        QStringLiteral(". Call read_ui to see the result.");
}

QCoro::Task<QString> ScreenTools::scroll(bool down, int pages) {
    ScreenToolsEnvironment& env = environment_;
    std::optional<ScreenWindow> window;
    std::optional<platform::DesktopApplication> application;
    const auto refusal = firstRefusal({
        {[&] { return computerOff(); }, kComputerOff},
        {[&] {
             window = env.target.targetWindow();
             const auto pid = env.target.targetPID();
             if (window && pid) application = env.applications.application(*pid);
             return !application;
         },
         QStringLiteral("No window to scroll.")},
    });
    if (refusal) co_return *refusal;

    if (env.applications.frontmost() != application->pid) {
        env.applications.activate(application->pid);
        co_await core::sleep(env.scheduler, 200ms);
    }
    env.pointer.move(QRectF(window->bounds).center());
    // Four turns of a quarter make one page: 0.8 of the window's height, and at least 100 pixels.
    int step = int(std::max(0.8 * window->bounds.height(), 100.0) * 0.25);
    if (down) step = -step;
    const int events = 4 * std::clamp(pages, 1, 10);
    for (int i = 0; i < events; ++i) {
        if (i > 0) co_await core::sleep(env.scheduler, 25ms);
        env.pointer.scroll(step);
    }
    co_await core::sleep(env.scheduler, 350ms);
    co_return QStringLiteral("Scrolled ") + (down ? QStringLiteral("down") : QStringLiteral("up")) +
        QStringLiteral(" in ") + window->title + QStringLiteral(". Call read_ui to see what is visible now.");
}

}  // namespace tavlo::assistant::tools
