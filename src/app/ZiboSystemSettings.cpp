#include "app/ZiboSystemSettings.h"

#include <QApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <chrono>

#include "core/Clock.h"
#include "core/Localization.h"
#include "platform/BackgroundWork.h"
#include "platform/linux/QtProcessLauncher.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::app {
namespace {

using namespace std::chrono_literals;

const QString kSettingsProgram = QStringLiteral("gnome-control-center");
// The window classes under which the settings application's windows appear.
const QStringList kSettingsWindowClasses = {QStringLiteral("gnome-control-center"),
                                            QStringLiteral("org.gnome.Settings")};
constexpr int kMinimumSettingsWindowHeight = 200;

struct PaneMapping {
    const char* pane;   // the deep link after "com.apple.preference."
    const char* panel;  // the desktop settings panel
};

// Linux has no per-application grant for calendars, reminders or screen
// capture; the nearest panel is where the user manages that access.
constexpr PaneMapping kPanes[] = {
    {"security?Privacy_Accessibility", "universal-access"}, {"security?Privacy_Calendars", "online-accounts"},
    {"security?Privacy_Reminders", "online-accounts"},      {"security?Privacy_ScreenCapture", "sharing"},
    {"security?Privacy_Microphone", "microphone"},          {"notifications", "notifications"},
};

bool isSettingsWindow(const platform::DesktopWindow& window) {
    return kSettingsWindowClasses.contains(window.applicationClass, Qt::CaseInsensitive);
}

// Brings the settings application's front window forward; returns the list it read.
QList<platform::DesktopWindow> bringSettingsForward(platform::DesktopWindows& desktop) {
    QList<platform::DesktopWindow> windows = desktop.onScreenWindows();
    const auto first = std::find_if(windows.cbegin(), windows.cend(), isSettingsWindow);
    if (first != windows.cend()) desktop.activate(first->id);
    return windows;
}

Display displayOf(const QScreen* screen) {
    const QString model = screen->model().trimmed();
    return {model.isEmpty() ? screen->name() : model, screen->geometry()};
}

}  // namespace

std::optional<Display> QtDisplays::reference() const {
    if (const QWidget* active = QApplication::activeWindow()) {
        if (const QScreen* screen = active->screen()) return displayOf(screen);
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) return displayOf(primary);
    return std::nullopt;
}

QList<Display> QtDisplays::all() const {
    QList<Display> displays;
    for (const QScreen* screen : QGuiApplication::screens()) displays.append(displayOf(screen));
    return displays;
}

std::optional<SettingsCommand> settingsCommandFor(const QString& urlText) {
    const QUrl url(urlText, QUrl::StrictMode);
    if (urlText.trimmed().isEmpty() || !url.isValid()) return std::nullopt;
    const QString prefix = QStringLiteral("x-apple.systempreferences:com.apple.preference.");
    if (urlText.startsWith(prefix)) {
        const QString pane = urlText.mid(prefix.size());
        for (const auto& mapping : kPanes) {
            if (pane == QLatin1String(mapping.pane)) return SettingsCommand{kSettingsProgram, {mapping.panel}};
        }
    }
    // A pane with no counterpart opens the settings application at its start.
    return SettingsCommand{kSettingsProgram, {}};
}

ZiboSystemSettings::ZiboSystemSettings(platform::ProcessLauncher& launcher, platform::DesktopWindows& windows,
                                       Displays& displays, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), launcher_(launcher), windows_(windows), displays_(displays), scheduler_(scheduler) {}

ZiboSystemSettings& ZiboSystemSettings::shared() {
    static platform::QtProcessLauncher launcher;
    static platform::X11DesktopWindows windows;
    static QtDisplays displays;
    static ZiboSystemSettings settings(launcher, windows, displays, core::systemScheduler());
    return settings;
}

void ZiboSystemSettings::open(const QString& urlText) {
    const auto command = settingsCommandFor(urlText);
    if (!command) return;
    setNote({});
    const quint64 opening = openings_.advance();
    const std::optional<Display> userDisplay = displays_.reference();
    // Whether it started or not, the check below finds out where the window is.
    launcher_.startDetached(command->program, command->arguments);
    scheduler_.singleShot(1s, this, [this, userDisplay, opening] { checkPlacement(userDisplay, opening); });
}

void ZiboSystemSettings::checkPlacement(const std::optional<Display>& userDisplay, quint64 opening) {
    platform::DesktopWindows& desktop = windows_;
    platform::runInBackground(
        this, [&desktop] { return bringSettingsForward(desktop); },
        [this, userDisplay, opening](const QList<platform::DesktopWindow>& windows) {
            if (openings_.isCurrent(opening)) notePlacement(windows, userDisplay);
        });
}

void ZiboSystemSettings::notePlacement(const QList<platform::DesktopWindow>& windows,
                                       const std::optional<Display>& userDisplay) {
    if (!userDisplay) return;

    const auto main = std::find_if(windows.begin(), windows.end(), [&](const platform::DesktopWindow& window) {
        return isSettingsWindow(window) && window.layer == 0 && window.bounds &&
               window.bounds->height() > kMinimumSettingsWindowHeight;
    });
    if (main == windows.end()) return;
    const QRect bounds = *main->bounds;
    // Qt's display frames and the window list share one coordinate space
    // (origin at the top left of the desktop), so no conversion is needed.
    if (bounds.intersects(userDisplay->frame)) return;

    QString name = core::localized("diğer ekran");
    for (const Display& display : displays_.all()) {
        if (display.frame.intersects(bounds)) {
            name = display.name;
            break;
        }
    }
    setNote(core::localized("Sistem Ayarları “%1” ekranında açıldı. Pencereyi bu ekrana taşırsan bir dahaki "
                            "sefere burada açılır.")
                .arg(name));
}

void ZiboSystemSettings::setNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    emit noteChanged();
}

}  // namespace tavlo::app
