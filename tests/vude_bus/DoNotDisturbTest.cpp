#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <functional>
#include <utility>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/linux/DesktopDoNotDisturb.h"
#include "support/DBusMock.h"
#include "support/GnomeBanners.h"
#include "support/NamedNotificationServer.h"
#include "vude/FocusEffects.h"
#include "vude/ZiboDoNotDisturb.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboFocusPreferences.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace tavlo::vude {
namespace {

const QString& kNotifications = test::NamedNotificationServer::kService;
const QString& kPath = test::NamedNotificationServer::kPath;

using test::bannersSetting;

// The user's own choice, made through this process's settings backend as a
// settings panel makes it through the desktop's (the keyfile backend of a test
// notices another process's writes only through a main loop).
void setBanners(bool shown) {
    GSettings* settings = g_settings_new("org.gnome.desktop.notifications");
    g_settings_set_boolean(settings, "show-banners", shown);
    g_settings_sync();
    g_object_unref(settings);
}

using NamedServer = test::NamedNotificationServer;

// One focus session (started twice, as a second start keeps what the first
// found): what `state` reads while it runs and once it ended.
std::pair<QString, QString> acrossASession(ZiboDoNotDisturb& doNotDisturb, const std::function<QString()>& state) {
    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.waitForDone();
    const QString during = state();
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    return {during, state()};
}

QString text(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// GNOME Shell's switch is its banners setting; an end puts back what the start
// found, so banners the user had turned off stay off.
TEST(DoNotDisturb, OnGnomeTheBannersSettingIsOffWhileOnAndThenAsBefore) {
    // The keyfile backend keeps the settings in this test's own configuration folder.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    NamedServer shell(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(shell.ok);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());
    for (const bool shownBefore : {true, false}) {
        setBanners(shownBefore);
        EXPECT_EQ(acrossASession(doNotDisturb, bannersSetting), std::pair(text(false), text(shownBefore)));
    }
}

// Installed GNOME settings say nothing of the server that shows notifications:
// under any other server the focus session leaves them alone.
TEST(DoNotDisturb, AnotherNotificationServerHasNoSwitch) {
    qputenv("GSETTINGS_BACKEND", "keyfile");
    setBanners(true);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    EXPECT_FALSE(doNotDisturb.ready()) << "no notification server runs";
    NamedServer other(QStringLiteral("xfce4-notifyd"));
    ASSERT_TRUE(other.ok);
    EXPECT_FALSE(doNotDisturb.ready());
    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.waitForDone();
    EXPECT_EQ(bannersSetting(), QStringLiteral("true"));
}

// A notification server taking the name on the bus, or leaving it, is told as a change of the switch: what waits for
// a switch is made when one comes.
TEST(DoNotDisturb, ANotificationServerComingAndGoingIsToldAsAChangeOfTheSwitch) {
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    int changes = 0;
    desktop.watchAvailability([&] { ++changes; });
    {
        NamedServer server(QStringLiteral("dunst"));
        ASSERT_TRUE(server.ok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 20'000));
    }
    const int whileItRan = changes;
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > whileItRan; }, 20'000)) << "its leaving is told too";
    desktop.watchAvailability(nullptr);
}

// A notification server with a Do Not Disturb of its own, as the user sets and reads it.
class SwitchingServer : public NamedServer {
public:
    using NamedServer::NamedServer;
    virtual ~SwitchingServer() = default;
    virtual void setOn(bool on) = 0;
    virtual bool on() = 0;
};

// dunst's pause, set and read as dunstctl does.
class DunstServer : public SwitchingServer {
public:
    DunstServer() : SwitchingServer(QStringLiteral("dunst")) {
        ok = ok && mock.call(kPath, tavlo::test::kMockInterface, QStringLiteral("AddProperty"),
                             {kInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(false))})
                           .type() == QDBusMessage::ReplyMessage;
    }
    void setOn(bool on) override {
        mock.call(kPath, kProperties, QStringLiteral("Set"),
                  {kInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(on))});
    }
    bool on() override {
        const QDBusMessage reply =
            mock.call(kPath, kProperties, QStringLiteral("Get"), {kInterface, QStringLiteral("paused")});
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
    }

private:
    const QString kInterface = QStringLiteral("org.dunstproject.cmd0");
    const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
};

// GNOME Shell, whose Do Not Disturb is its banners setting turned off.
class GnomeShellServer : public SwitchingServer {
public:
    GnomeShellServer() : SwitchingServer(QStringLiteral("gnome-shell")) {}
    void setOn(bool on) override { setBanners(!on); }
    bool on() override { return bannersSetting() == u"false"; }
};

// dunst pauses (its "paused" property, which dunstctl sets) and afterwards
// stays paused or not as it was.
TEST(DoNotDisturb, OnDunstItPausesAndThenIsAsBefore) {
    DunstServer dunst;
    ASSERT_TRUE(dunst.ok);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());
    for (const bool pausedBefore : {false, true}) {
        dunst.setOn(pausedBefore);
        EXPECT_EQ(acrossASession(doNotDisturb, [&] { return text(dunst.on()); }),
                  std::pair(text(true), text(pausedBefore)));
    }
}

// The session's other effects, which these tests leave out.
class NoCompanionNorVude : public FocusCompanion, public SystemVude {
public:
    void showCompanion() override {}
    void hideCompanion(bool) override {}
    void startSpotlight() override {}
    void stopSpotlight() override {}
    bool hidden() const override { return false; }
    void setHidden(bool) override {}
};

// One run of the program for the focus sessions over the desktop's real switch: a quit drops it without ending
// anything, and the next run resumes the stored session.
struct FocusRun {
    explicit FocusRun(core::Preferences& preferences, core::FakeClock& clock)
        : focus(FocusEnvironment{preferences, clock, clock, effects, doNotDisturb, effects}) {
        clock.runNextTurns();
        settle();
    }
    // Waits for the switches asked for, then hands their answers to the session.
    void settle() {
        doNotDisturb.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    platform::DesktopDoNotDisturb desktop{QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu")};
    ZiboDoNotDisturb doNotDisturb{desktop};
    NoCompanionNorVude effects;
    ZiboFocus focus;
};

// Each desktop whose Do Not Disturb the session switches and puts back: dunst's pause, GNOME's banners.
std::unique_ptr<SwitchingServer> switchingServer(bool gnome) {
    if (gnome) return std::make_unique<GnomeShellServer>();
    return std::make_unique<DunstServer>();
}

// A run of the program in which a focus session with Do Not Disturb has started and switched it on.
struct SessionWithDoNotDisturb {
    SessionWithDoNotDisturb() {
        ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
        run = std::make_unique<FocusRun>(*preferences, clock);
        run->focus.start(25, QStringLiteral("rapor"));
        run->settle();
    }
    // The program quits and starts again.
    void restart() {
        run.reset();
        run = std::make_unique<FocusRun>(*preferences, clock);
    }

    core::FakeClock clock{QDateTime(QDate(2024, 3, 7), QTime(10, 0), Qt::UTC)};
    const std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    std::unique_ptr<FocusRun> run;
};

// The user's Do Not Disturb as it was before a session comes back at its end, whether the program restarted
// during the session (the resumed run finds the session's own Do Not Disturb on) or the user turned the session's
// switch off in the meantime (the end undoes what the start did, not what the switch says now).
TEST(DoNotDisturb, ASessionEndPutsBackTheDesktopsOwnChoiceAfterARestartOrASwitchTurnedOff) {
    using namespace std::chrono_literals;
    qputenv("GSETTINGS_BACKEND", "keyfile");
    for (const bool gnome : {false, true}) {
        const std::unique_ptr<SwitchingServer> server = switchingServer(gnome);
        ASSERT_TRUE(server->ok);
        for (const bool restart : {true, false}) {
            SCOPED_TRACE(std::string(gnome ? "GNOME" : "dunst") + (restart ? ", restarted" : ", switch turned off"));
            server->setOn(false);
            SessionWithDoNotDisturb session;
            EXPECT_TRUE(server->on());
            session.clock.advance(6s);
            if (restart) {
                session.restart();
                EXPECT_TRUE(server->on()) << "the resumed session keeps it on";
            } else {
                ZiboFocusPreferences::doNotDisturb.write(*session.preferences, false);
            }
            session.clock.advance(25min);
            session.run->focus.tick();
            session.run->settle();
            EXPECT_FALSE(server->on());
        }
    }
}

// A session whose end came while the program was not running: the next run finds it over and gives the desktop back
// what it had before the session, as an end on time would have.
TEST(DoNotDisturb, ASessionThatEndedWhileTheProgramWasAwayPutsBackTheDesktopsOwnChoiceAtTheNextStart) {
    using namespace std::chrono_literals;
    qputenv("GSETTINGS_BACKEND", "keyfile");
    for (const bool gnome : {false, true}) {
        const std::unique_ptr<SwitchingServer> server = switchingServer(gnome);
        ASSERT_TRUE(server->ok);
        for (const bool onBefore : {false, true}) {
            SCOPED_TRACE(std::string(gnome ? "GNOME" : "dunst") + (onBefore ? ", on before" : ", off before"));
            server->setOn(onBefore);
            SessionWithDoNotDisturb session;
            EXPECT_TRUE(server->on());
            session.run.reset();
            EXPECT_TRUE(server->on()) << "a quit leaves the session running";
            session.clock.advance(26min);
            session.restart();
            EXPECT_FALSE(session.run->focus.isActive());
            EXPECT_EQ(server->on(), onBefore);
        }
    }
}

// A Plasma-like notification server: Inhibit hands out cookies, UnInhibit takes
// them back, and Held tells how many are still held.
class InhibitingServer : public NamedServer {
public:
    InhibitingServer() : NamedServer(QStringLiteral("Plasma")) {
        ok = ok &&
             add(QStringLiteral("Inhibit"), QStringLiteral("ssa{sv}"), QStringLiteral("u"),
                 QStringLiteral("self.cookies = getattr(self, 'cookies', 0) + 1\n"
                                "self.held = getattr(self, 'held', set()) | {self.cookies}\n"
                                "ret = dbus.UInt32(self.cookies)")) &&
             add(QStringLiteral("UnInhibit"), QStringLiteral("u"), QString(),
                 QStringLiteral("self.held = getattr(self, 'held', set()) - {int(args[0])}")) &&
             add(QStringLiteral("Held"), QString(), QStringLiteral("u"),
                 QStringLiteral("ret = dbus.UInt32(len(getattr(self, 'held', set())))"));
    }

    // The calls of a method that the mock logged.
    int calls(const QString& method) {
        const QDBusMessage reply =
            mock.call(kPath, tavlo::test::kMockInterface, QStringLiteral("GetMethodCalls"), {method});
        if (reply.type() != QDBusMessage::ReplyMessage) return -1;
        const QDBusArgument log = reply.arguments().constFirst().value<QDBusArgument>();
        int count = 0;
        log.beginArray();
        while (!log.atEnd()) {
            quint64 time;
            QVariantList arguments;
            log.beginStructure();
            log >> time >> arguments;
            log.endStructure();
            ++count;
        }
        log.endArray();
        return count;
    }
    int held() { return number(QStringLiteral("Held")); }

private:
    int number(const QString& method) {
        const QDBusMessage reply = mock.call(kPath, kNotifications, method);
        return reply.type() == QDBusMessage::ReplyMessage ? int(reply.arguments().constFirst().toUInt()) : -1;
    }
};

TEST(DoNotDisturb, OnPlasmaOneInhibitionIsHeldAndOneEndReleasesIt) {
    InhibitingServer server;
    ASSERT_TRUE(server.ok);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());

    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.start(std::nullopt, [](bool) {});  // a second session start keeps the one inhibition
    doNotDisturb.waitForDone();
    EXPECT_EQ(server.held(), 1);
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_EQ(server.held(), 0);
    EXPECT_EQ(server.calls(QStringLiteral("Inhibit")), 1);
    EXPECT_EQ(server.calls(QStringLiteral("UnInhibit")), 1);
}

}  // namespace
}  // namespace tavlo::vude
