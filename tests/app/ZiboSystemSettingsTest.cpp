#include <gtest/gtest.h>
#include <QMap>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "app/ZiboSystemSettings.h"
#include "core/Clock.h"
#include "platform/memory/MemoryDesktopWindows.h"
#include "platform/memory/MemoryProcessLauncher.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

using namespace std::chrono_literals;
using platform::DesktopWindow;

class FakeDisplays : public Displays {
public:
    std::optional<Display> reference() const override { return referenceDisplay; }
    QList<Display> all() const override { return displays; }

    std::optional<Display> referenceDisplay;
    QList<Display> displays;
};

const Display kLeft{QStringLiteral("DELL U2720Q"), QRect(0, 0, 1920, 1080)};
const Display kRight{QStringLiteral("LG HDR 4K"), QRect(1920, 0, 2560, 1440)};
const QString kMicrophone =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone");

// Lets the window check's background work land on the main thread.
void settleBackgroundWork() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// Holds every window-list read until the test releases it, and notes the
// thread it ran on.
class HeldDesktopWindows : public platform::MemoryDesktopWindows {
public:
    QList<DesktopWindow> onScreenWindows() const override {
        readOn = QThread::currentThread();
        release.acquire();
        return MemoryDesktopWindows::onScreenWindows();
    }
    mutable QSemaphore release;
    mutable std::atomic<QThread*> readOn = nullptr;
};

DesktopWindow settingsWindow(quint32 id, QRect bounds, int layer = 0) {
    return {id, QStringLiteral("gnome-control-center"), layer, bounds};
}

// Starts only the programs that are installed, as a session without most desktops' settings does.
class InstalledPrograms : public platform::MemoryProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        MemoryProcessLauncher::startDetached(program, arguments);
        return startable ? startable->contains(program) : succeeds;
    }
    std::optional<QStringList> startable;
};

class SystemSettingsTest : public ::testing::Test {
protected:
    SystemSettingsTest() {
        environment.set("XDG_CURRENT_DESKTOP", "GNOME");
        displays.referenceDisplay = kLeft;
        displays.displays = {kLeft, kRight};
    }
    void openAndWait(const QString& url = kMicrophone) {
        settings.open(url);
        clock.advance(1s);
        settleBackgroundWork();
    }

    tavlo::test::TemporaryEnvironment environment;
    InstalledPrograms launcher;
    platform::MemoryDesktopWindows windows;
    FakeDisplays displays;
    core::FakeClock clock;
    ZiboSystemSettings settings{launcher, windows, displays, clock};
};

TEST_F(SystemSettingsTest, TheWindowCheckRunsOffTheMainThreadAndOnlyTheLatestOpenLeavesANote) {
    HeldDesktopWindows held;
    held.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    ZiboSystemSettings opener(launcher, held, displays, clock);
    opener.open(kMicrophone);
    clock.advance(1s);
    // The main thread goes on while the first check waits on the window system.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.readOn != nullptr; }, 5000));
    EXPECT_NE(held.readOn, QThread::currentThread());

    opener.open(kMicrophone);
    held.release.release();
    settleBackgroundWork();
    EXPECT_EQ(held.activated, QList<quint32>{9});
    EXPECT_TRUE(opener.note().isEmpty()) << "the first open's check is superseded";

    held.release.release();
    clock.advance(1s);
    settleBackgroundWork();
    EXPECT_EQ(held.activated, (QList<quint32>{9, 9}));
    EXPECT_FALSE(opener.note().isEmpty());
}

TEST_F(SystemSettingsTest, ACheckThatEndsAfterTheOpenerIsGoneChangesNothing) {
    HeldDesktopWindows held;
    held.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    auto opener = std::make_unique<ZiboSystemSettings>(launcher, held, displays, clock);
    opener->open(kMicrophone);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.readOn != nullptr; }, 5000));
    opener.reset();
    held.release.release();
    settleBackgroundWork();
    EXPECT_EQ(held.activated, QList<quint32>{9});
}

TEST(SettingsCommands, DeepLinksMapToThePanelsOfTheRunningDesktopsSettings) {
    const QString security = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?");
    const QString notifications = QStringLiteral("x-apple.systempreferences:com.apple.preference.notifications");
    struct Case {
        QString desktop;
        QString url;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"GNOME", security + "Privacy_Accessibility", "gnome-control-center", {"universal-access"}},
        {"ubuntu:GNOME", security + "Privacy_Calendars", "gnome-control-center", {"online-accounts"}},
        {"GNOME", security + "Privacy_Reminders", "gnome-control-center", {"online-accounts"}},
        {"GNOME", security + "Privacy_ScreenCapture", "gnome-control-center", {"sharing"}},
        {"GNOME", security + "Privacy_Microphone", "gnome-control-center", {"microphone"}},
        {"GNOME", notifications, "gnome-control-center", {"notifications"}},
        {"GNOME", security + "Privacy_Unknown", "gnome-control-center", {}},
        {"KDE", notifications, "systemsettings", {"kcm_notifications"}},
        {"KDE", security + "Privacy_Microphone", "systemsettings", {"kcm_pulseaudio"}},
        {"KDE", security + "Privacy_ScreenCapture", "systemsettings", {}},
        {"XFCE", security + "Privacy_Microphone", "xfce4-settings-manager", {}},
        {"X-Cinnamon", notifications, "cinnamon-settings", {"notifications"}},
        {"MATE", notifications, "mate-control-center", {}},
        {"Budgie:GNOME", notifications, "budgie-control-center", {"notifications"}},
        {"", notifications, "gnome-control-center", {"notifications"}},
        {"SomethingNew", notifications, "gnome-control-center", {"notifications"}},
    };
    for (const Case& c : cases) {
        const QList<SettingsCommand> commands = settingsCommandsFor(c.url, c.desktop);
        ASSERT_FALSE(commands.isEmpty()) << c.url.toStdString();
        const SettingsCommand& command = commands.first();
        EXPECT_EQ(command.program, c.program) << c.desktop.toStdString();
        EXPECT_EQ(command.arguments, c.arguments) << c.desktop.toStdString() << " " << c.url.toStdString();
        EXPECT_FALSE(command.windowClasses.isEmpty());
    }
    EXPECT_TRUE(settingsCommandsFor(QString(), "GNOME").isEmpty());
    EXPECT_TRUE(settingsCommandsFor(QStringLiteral("   "), "GNOME").isEmpty());
    EXPECT_TRUE(settingsCommandsFor(QStringLiteral("x-apple systempreferences:%zz"), "GNOME").isEmpty());
}

TEST(SettingsCommands, AfterTheDesktopsOwnSettingsEveryOtherKnownOneIsTriedOnceWithItsPanel) {
    const QString microphone =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone");
    const QStringList known = {"gnome-control-center",   "budgie-control-center", "systemsettings", "cinnamon-settings",
                               "xfce4-settings-manager", "mate-control-center",   "lxqt-config"};
    for (const QString& desktop :
         {QStringLiteral("XFCE"), QStringLiteral("KDE"), QString(), QStringLiteral("openbox")}) {
        QStringList programs;
        QMap<QString, QStringList> arguments;
        for (const SettingsCommand& command : settingsCommandsFor(microphone, desktop)) {
            programs << command.program;
            arguments.insert(command.program, command.arguments);
        }
        QStringList sorted = programs, expected = known;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << desktop.toStdString();
        EXPECT_EQ(arguments.value("systemsettings"), QStringList{"kcm_pulseaudio"});
        EXPECT_EQ(arguments.value("gnome-control-center"), QStringList{"microphone"});
        if (desktop == "XFCE") {
            EXPECT_EQ(programs.first(), "xfce4-settings-manager");
        }
        if (desktop == "KDE") {
            EXPECT_EQ(programs.first(), "systemsettings");
        }
        if (desktop.isEmpty() || desktop == "openbox") {
            EXPECT_EQ(programs, known);
        }
    }
}

TEST(SettingsCommands, AnAddressThatIsNoSettingsLinkOpensAsAnAddress) {
    const QList<SettingsCommand> commands = settingsCommandsFor(QStringLiteral("https://example.com/help"), "KDE");
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].program, "xdg-open");
    EXPECT_EQ(commands[0].arguments, QStringList{"https://example.com/help"});
    EXPECT_TRUE(commands[0].windowClasses.isEmpty());
}

TEST_F(SystemSettingsTest, OpensTheSettingsOfTheRunningDesktopAndLooksForItsWindow) {
    environment.set("XDG_CURRENT_DESKTOP", "KDE");
    windows.windows = {{4, QStringLiteral("gnome-control-center"), 0, QRect(100, 100, 900, 700)},
                       {9, QStringLiteral("systemsettings"), 0, QRect(2200, 200, 900, 700)}};
    openAndWait(QStringLiteral("x-apple.systempreferences:com.apple.preference.notifications"));
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts[0].program, "systemsettings");
    EXPECT_EQ(windows.activated, QList<quint32>{9});
    EXPECT_TRUE(settings.note().contains(QStringLiteral("“LG HDR 4K”")));
}

TEST_F(SystemSettingsTest, AnAddressOpensWithoutLookingForASettingsWindow) {
    windows.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    openAndWait(QStringLiteral("https://example.com/help"));
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts[0].program, "xdg-open");
    EXPECT_TRUE(windows.activated.isEmpty());
    EXPECT_TRUE(settings.note().isEmpty());
}

TEST_F(SystemSettingsTest, OpensThePanelAndActivatesSettingsWithoutANoteOnTheUsersDisplay) {
    windows.windows = {{7, QStringLiteral("firefox"), 0, QRect(0, 0, 800, 600)},
                       settingsWindow(9, QRect(100, 100, 900, 700))};
    openAndWait();
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{QStringLiteral("microphone")});
    EXPECT_EQ(windows.activated, QList<quint32>{9});
    EXPECT_TRUE(settings.note().isEmpty());
}

TEST_F(SystemSettingsTest, NamesTheOtherDisplayWhenSettingsOpensThere) {
    windows.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    QSignalSpy changes(&settings, &ZiboSystemSettings::noteChanged);
    openAndWait();
    EXPECT_EQ(settings.note(), QStringLiteral("Masaüstü ayarları “LG HDR 4K” ekranında açıldı. Pencereyi bu ekrana "
                                              "taşırsan bir dahaki sefere burada açılır."));
    EXPECT_EQ(changes.count(), 1);

    // The next open clears the note at once.
    windows.windows.clear();
    settings.open(kMicrophone);
    EXPECT_TRUE(settings.note().isEmpty());
}

TEST_F(SystemSettingsTest, AWindowOnNoKnownDisplayIsOnTheOtherScreen) {
    windows.windows = {settingsWindow(9, QRect(9000, 9000, 900, 700))};
    openAndWait();
    EXPECT_TRUE(settings.note().contains(QStringLiteral("“diğer ekran”")));
}

TEST_F(SystemSettingsTest, SmallWindowsOtherLayersAndUnmeasuredWindowsAreIgnored) {
    windows.windows = {settingsWindow(1, QRect(2200, 0, 400, 200)),     // 200 high: a sheet, not the window
                       settingsWindow(2, QRect(2200, 0, 900, 700), 3),  // kept above other windows
                       {3, QStringLiteral("org.gnome.Settings"), 0, std::nullopt},
                       settingsWindow(4, QRect(100, 100, 900, 700))};  // the real one, on the user's display
    openAndWait();
    EXPECT_EQ(windows.activated, QList<quint32>{1});
    EXPECT_TRUE(settings.note().isEmpty());
}

TEST_F(SystemSettingsTest, NoKeyWindowMeansThePrimaryDisplayAndNoDisplayMeansNoNote) {
    windows.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    displays.referenceDisplay.reset();
    openAndWait();
    EXPECT_EQ(windows.activated, QList<quint32>{9});
    EXPECT_TRUE(settings.note().isEmpty());
}

TEST_F(SystemSettingsTest, NothingHappensForATextThatIsNotAURL) {
    windows.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    openAndWait();
    ASSERT_FALSE(settings.note().isEmpty());
    const QString before = settings.note();

    openAndWait(QString());
    EXPECT_EQ(settings.note(), before);
    EXPECT_EQ(launcher.starts.size(), 1);
}

TEST_F(SystemSettingsTest, WhenTheDesktopsSettingsCannotStartTheNextKnownOneOpensAndWithNoneTheNoteSaysSo) {
    environment.set("XDG_CURRENT_DESKTOP", "openbox");
    launcher.startable = {QStringLiteral("xfce4-settings-manager")};
    windows.windows = {{5, QStringLiteral("xfce4-settings-manager"), 0, QRect(100, 100, 900, 700)}};
    EXPECT_TRUE(settings.open(kMicrophone));
    clock.advance(1s);
    settleBackgroundWork();
    QStringList tried;
    for (const auto& start : launcher.starts) tried << start.program;
    EXPECT_EQ(tried, QStringList({"gnome-control-center", "budgie-control-center", "systemsettings",
                                  "cinnamon-settings", "xfce4-settings-manager"}));
    EXPECT_EQ(windows.activated, QList<quint32>{5});
    EXPECT_TRUE(settings.note().isEmpty());

    launcher.startable = QStringList();
    launcher.starts.clear();
    QSignalSpy changes(&settings, &ZiboSystemSettings::noteChanged);
    EXPECT_FALSE(settings.open(kMicrophone));
    EXPECT_EQ(launcher.starts.size(), 7);
    EXPECT_EQ(settings.note(),
              QStringLiteral("Masaüstü ayarları açılamadı: bu oturumda GNOME, KDE, XFCE, Cinnamon, MATE veya LXQt "
                             "ayar uygulamalarından hiçbiri başlatılamadı. Bu ayarı masaüstünün kendi ayar "
                             "aracından değiştirebilir ya da bunlardan birini kurabilirsin."));
    EXPECT_EQ(changes.count(), 1);
    // No window check follows a start that never happened.
    clock.advance(1s);
    settleBackgroundWork();
    EXPECT_EQ(windows.activated, QList<quint32>{5});

    // An address that nothing can open says so too.
    EXPECT_FALSE(settings.open(QStringLiteral("https://example.com/help")));
    EXPECT_EQ(settings.note(),
              QStringLiteral("“https://example.com/help” açılamadı: adresleri açan xdg-open başlatılamadı."));

    // A caller that answers where the user asked gets that note, and nothing once something starts.
    EXPECT_EQ(settings.openOrNote(kMicrophone).left(28), QStringLiteral("Masaüstü ayarları açılamadı:"));
    launcher.startable = {QStringLiteral("gnome-control-center")};
    EXPECT_EQ(settings.openOrNote(kMicrophone), QString());
}

}  // namespace
}  // namespace tavlo::app
