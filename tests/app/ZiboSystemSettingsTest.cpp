#include <gtest/gtest.h>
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

class SystemSettingsTest : public ::testing::Test {
protected:
    SystemSettingsTest() {
        displays.referenceDisplay = kLeft;
        displays.displays = {kLeft, kRight};
    }
    void openAndWait(const QString& url = kMicrophone) {
        settings.open(url);
        clock.advance(1s);
        settleBackgroundWork();
    }

    platform::MemoryProcessLauncher launcher;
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

TEST(SettingsCommands, DeepLinksMapToDesktopSettingsPanels) {
    const QString security = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?");
    const std::pair<QString, QStringList> table[] = {
        {security + "Privacy_Accessibility", {"universal-access"}},
        {security + "Privacy_Calendars", {"online-accounts"}},
        {security + "Privacy_Reminders", {"online-accounts"}},
        {security + "Privacy_ScreenCapture", {"sharing"}},
        {security + "Privacy_Microphone", {"microphone"}},
        {QStringLiteral("x-apple.systempreferences:com.apple.preference.notifications"), {"notifications"}},
        {security + "Privacy_Unknown", {}},
    };
    for (const auto& [url, arguments] : table) {
        const auto command = settingsCommandFor(url);
        ASSERT_TRUE(command) << url.toStdString();
        EXPECT_EQ(command->program, QStringLiteral("gnome-control-center"));
        EXPECT_EQ(command->arguments, arguments) << url.toStdString();
    }
    EXPECT_FALSE(settingsCommandFor(QString()));
    EXPECT_FALSE(settingsCommandFor(QStringLiteral("   ")));
    EXPECT_FALSE(settingsCommandFor(QStringLiteral("x-apple systempreferences:%zz")));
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
    EXPECT_EQ(settings.note(), QStringLiteral("Sistem Ayarları “LG HDR 4K” ekranında açıldı. Pencereyi bu ekrana "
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

TEST_F(SystemSettingsTest, NothingHappensForATextThatIsNotAURLOrWhenSettingsIsNotRunning) {
    windows.windows = {settingsWindow(9, QRect(2200, 200, 900, 700))};
    openAndWait();
    ASSERT_FALSE(settings.note().isEmpty());
    const QString before = settings.note();

    openAndWait(QString());
    EXPECT_EQ(settings.note(), before);
    EXPECT_EQ(launcher.starts.size(), 1);

    // A failed start still runs the check; with no settings window it finds nothing.
    launcher.succeeds = false;
    windows.windows.clear();
    openAndWait();
    EXPECT_TRUE(settings.note().isEmpty());
    EXPECT_EQ(launcher.starts.size(), 2);
}

}  // namespace
}  // namespace tavlo::app
