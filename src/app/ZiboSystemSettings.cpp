#include "app/ZiboSystemSettings.h"

#include <QApplication>
#include <QMap>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <utility>

#include "core/Localization.h"
#include "core/ProcessTime.h"
#include "platform/BackgroundWork.h"
#include "platform/linux/QtProcessLauncher.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::app {
namespace {

using namespace std::chrono_literals;

constexpr int kMinimumSettingsWindowHeight = 200;

// The panes features link to, after "com.apple.preference.".
enum class Pane { Accessibility, Calendars, Reminders, ScreenCapture, Microphone, Notifications };

constexpr std::pair<const char*, Pane> kPaneLinks[] = {
    {"security?Privacy_Accessibility", Pane::Accessibility}, {"security?Privacy_Calendars", Pane::Calendars},
    {"security?Privacy_Reminders", Pane::Reminders},         {"security?Privacy_ScreenCapture", Pane::ScreenCapture},
    {"security?Privacy_Microphone", Pane::Microphone},       {"notifications", Pane::Notifications},
};

// The settings application of one desktop. Linux has no per-application grant
// for calendars, reminders or screen capture; the nearest panel is where the
// user manages that access. A pane without a panel opens the application at its start.
struct DesktopSettings {
    QStringList desktops;  // names in XDG_CURRENT_DESKTOP
    QString program;
    QMap<Pane, QString> panels;
    QStringList windowClasses;
};

const QMap<Pane, QString> kGnomePanels = {
    {Pane::Accessibility, "universal-access"}, {Pane::Calendars, "online-accounts"},
    {Pane::Reminders, "online-accounts"},      {Pane::ScreenCapture, "sharing"},
    {Pane::Microphone, "microphone"},          {Pane::Notifications, "notifications"},
};

const QList<DesktopSettings>& desktopSettings() {
    static const QList<DesktopSettings> table = {
        {{"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity", "Pantheon"},
         "gnome-control-center",
         kGnomePanels,
         {"gnome-control-center", "org.gnome.Settings"}},
        {{"Budgie"}, "budgie-control-center", kGnomePanels, {"budgie-control-center"}},
        {{"KDE"},
         "systemsettings",
         {{Pane::Accessibility, "kcm_access"},
          {Pane::Calendars, "kcm_kaccounts"},
          {Pane::Reminders, "kcm_kaccounts"},
          {Pane::Microphone, "kcm_pulseaudio"},
          {Pane::Notifications, "kcm_notifications"}},
         {"systemsettings"}},
        {{"X-Cinnamon", "Cinnamon"},
         "cinnamon-settings",
         {{Pane::Accessibility, "universal-access"},
          {Pane::Calendars, "online-accounts"},
          {Pane::Reminders, "online-accounts"},
          {Pane::Microphone, "sound"},
          {Pane::Notifications, "notifications"}},
         {"cinnamon-settings", "cinnamon-settings.py"}},
        {{"XFCE"}, "xfce4-settings-manager", {}, {"xfce4-settings-manager"}},
        {{"MATE"}, "mate-control-center", {}, {"mate-control-center"}},
        {{"LXQt"}, "lxqt-config", {}, {"lxqt-config"}},
    };
    return table;
}

// The settings applications to try: that of the first desktop of the list that has a known one, then
// the others in the table's order, since a session (openbox, a desktop not in the table) may still
// have one of them installed.
QList<const DesktopSettings*> settingsToTry(const QString& currentDesktop) {
    QList<const DesktopSettings*> order;
    for (const QString& name : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (const DesktopSettings& settings : desktopSettings()) {
            if (order.isEmpty() && settings.desktops.contains(name.trimmed(), Qt::CaseInsensitive))
                order.append(&settings);
        }
    }
    for (const DesktopSettings& settings : desktopSettings())
        if (!order.contains(&settings)) order.append(&settings);
    return order;
}

bool isSettingsWindow(const platform::DesktopWindow& window, const QStringList& windowClasses) {
    return windowClasses.contains(window.applicationClass, Qt::CaseInsensitive);
}

// Brings the settings application's front window forward; returns the list it read.
QList<platform::DesktopWindow> bringSettingsForward(platform::DesktopWindows& desktop,
                                                    const QStringList& windowClasses) {
    QList<platform::DesktopWindow> windows = desktop.onScreenWindows();
    const auto first = std::find_if(windows.cbegin(), windows.cend(), [&](const platform::DesktopWindow& window) {
        return isSettingsWindow(window, windowClasses);
    });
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

QList<SettingsCommand> settingsCommandsFor(const QString& urlText, const QString& currentDesktop) {
    const QUrl url(urlText, QUrl::StrictMode);
    if (urlText.trimmed().isEmpty() || !url.isValid()) return {};
    if (url.scheme() != u"x-apple.systempreferences") return {{QStringLiteral("xdg-open"), {urlText}, {}}};

    const QString prefix = QStringLiteral("x-apple.systempreferences:com.apple.preference.");
    const QString link = urlText.startsWith(prefix) ? urlText.mid(prefix.size()) : QString();
    QList<SettingsCommand> commands;
    for (const DesktopSettings* settings : settingsToTry(currentDesktop)) {
        SettingsCommand command{settings->program, {}, settings->windowClasses};
        for (const auto& [text, pane] : kPaneLinks) {
            if (link == QLatin1String(text) && settings->panels.contains(pane))
                command.arguments = {settings->panels[pane]};
        }
        commands.append(command);
    }
    return commands;
}

ZiboSystemSettings::ZiboSystemSettings(platform::ProcessLauncher& launcher, platform::DesktopWindows& windows,
                                       Displays& displays, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), launcher_(launcher), windows_(windows), displays_(displays), scheduler_(scheduler) {}

ZiboSystemSettings& ZiboSystemSettings::shared() {
    static platform::QtProcessLauncher launcher;
    static platform::X11DesktopWindows windows;
    static QtDisplays displays;
    static ZiboSystemSettings settings(launcher, windows, displays, core::processScheduler());
    return settings;
}

bool ZiboSystemSettings::open(const QString& urlText) {
    const QList<SettingsCommand> commands = settingsCommandsFor(urlText, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (commands.isEmpty()) return false;
    setNote({});
    const quint64 opening = openings_.advance();
    const auto started = std::find_if(commands.cbegin(), commands.cend(), [this](const SettingsCommand& command) {
        return launcher_.startDetached(command.program, command.arguments);
    });
    if (started == commands.cend()) {
        setNote(commands.first().windowClasses.isEmpty()
                    ? core::localized("“%1” açılamadı: adresleri açan xdg-open başlatılamadı.").arg(urlText)
                    : core::localized("Masaüstü ayarları açılamadı: bu oturumda GNOME, KDE, XFCE, Cinnamon, MATE "
                                      "veya LXQt ayar uygulamalarından hiçbiri başlatılamadı. Bu ayarı masaüstünün "
                                      "kendi ayar aracından değiştirebilir ya da bunlardan birini kurabilirsin."));
        return false;
    }
    const std::optional<Display> userDisplay = displays_.reference();
    scheduler_.singleShot(1s, this, [this, classes = started->windowClasses, userDisplay, opening] {
        checkPlacement(classes, userDisplay, opening);
    });
    return true;
}

QString ZiboSystemSettings::openOrNote(const QString& urlText) {
    return open(urlText) ? QString() : note_;
}

void ZiboSystemSettings::checkPlacement(const QStringList& windowClasses, const std::optional<Display>& userDisplay,
                                        quint64 opening) {
    if (windowClasses.isEmpty()) return;
    platform::DesktopWindows& desktop = windows_;
    platform::runInBackground(
        this, [&desktop, windowClasses] { return bringSettingsForward(desktop, windowClasses); },
        [this, windowClasses, userDisplay, opening](const QList<platform::DesktopWindow>& windows) {
            if (openings_.isCurrent(opening)) notePlacement(windows, windowClasses, userDisplay);
        });
}

void ZiboSystemSettings::notePlacement(const QList<platform::DesktopWindow>& windows, const QStringList& windowClasses,
                                       const std::optional<Display>& userDisplay) {
    if (!userDisplay) return;

    const auto main = std::find_if(windows.begin(), windows.end(), [&](const platform::DesktopWindow& window) {
        return isSettingsWindow(window, windowClasses) && window.layer == 0 && window.bounds &&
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
    setNote(
        core::localized(
            "Masaüstü ayarları “%1” ekranında açıldı. Pencereyi bu ekrana taşırsan bir dahaki sefere burada açılır.")
            .arg(name));
}

void ZiboSystemSettings::setNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    emit noteChanged();
}

}  // namespace tavlo::app
