#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/NamedNotificationServer.h"
#include "support/ProgramHome.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::app {
namespace {

namespace focus = vude::ZiboFocusPreferences;

// Runs a short tool in `environment` to its end and returns what it printed.
QString toolOutput(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The desktop's Do Not Disturb as the user reads and sets it.
class DesktopSwitch {
public:
    virtual ~DesktopSwitch() = default;
    virtual bool ok() const = 0;
    virtual void setOn(bool on) = 0;
    virtual bool on() = 0;
};

// The real dunst on the test's display and bus, paused and read with dunstctl.
class Dunst : public DesktopSwitch {
public:
    explicit Dunst(const QProcessEnvironment& environment) : environment_(environment) {
        daemon_.setProcessEnvironment(environment_);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start(QStringLiteral("dunst"), {});
        // It answers once it owns the notification server's name.
        ok_ = QTest::qWaitFor(
            [this] {
                return daemon_.state() != QProcess::NotRunning &&
                       toolOutput(environment_, QStringLiteral("dunstctl"), {QStringLiteral("is-paused")}).size() > 0;
            },
            test::kProgramStartMs);
    }
    ~Dunst() override {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    bool ok() const override { return ok_; }
    void setOn(bool on) override {
        toolOutput(environment_, QStringLiteral("dunstctl"),
                   {QStringLiteral("set-paused"), on ? QStringLiteral("true") : QStringLiteral("false")});
    }
    bool on() override {
        return toolOutput(environment_, QStringLiteral("dunstctl"), {QStringLiteral("is-paused")}) == u"true";
    }

private:
    QProcessEnvironment environment_;
    QProcess daemon_;
    bool ok_ = false;
};

// GNOME Shell played by a notification server that names itself so, its Do Not Disturb the banners setting turned
// off, read and set with gsettings in the program's own settings backend.
class GnomeShell : public DesktopSwitch {
public:
    explicit GnomeShell(const QProcessEnvironment& environment) : environment_(environment) {}
    bool ok() const override { return server_.ok; }
    void setOn(bool on) override {
        toolOutput(environment_, QStringLiteral("gsettings"),
                   {QStringLiteral("set"), kSchema, kKey, on ? QStringLiteral("false") : QStringLiteral("true")});
    }
    bool on() override {
        return toolOutput(environment_, QStringLiteral("gsettings"), {QStringLiteral("get"), kSchema, kKey}) ==
               u"false";
    }

private:
    const QString kSchema = QStringLiteral("org.gnome.desktop.notifications");
    const QString kKey = QStringLiteral("show-banners");
    QProcessEnvironment environment_;
    test::NamedNotificationServer server_{QStringLiteral("gnome-shell")};
};

double secondsSince1970(const QDateTime& instant) {
    return instant.toMSecsSinceEpoch() / 1000.0;
}

// Records, as a start does, a focus session with Do Not Disturb applied and its other effects off, 25 minutes long
// and ending `endsIn` seconds from now; `wasOn`, what the desktop's switch was before it, where that was found.
void recordSession(const test::ProgramHome& home, qint64 endsIn, std::optional<bool> wasOn = std::nullopt) {
    core::Preferences preferences(home.preferencesPath());
    ASSERT_TRUE(preferences.set(onboarding::MokuOnboardingGate::completed.name, true));
    for (const core::PreferenceKey<bool>* effect : {&focus::companion, &focus::spotlight, &focus::hideChrome})
        ASSERT_TRUE(effect->write(preferences, false));
    ASSERT_TRUE(focus::doNotDisturb.write(preferences, true) &&
                focus::end.write(preferences, secondsSince1970(QDateTime::currentDateTimeUtc().addSecs(endsIn))) &&
                focus::total.write(preferences, 25 * 60) && focus::goal.write(preferences, QStringLiteral("rapor")) &&
                focus::doNotDisturbApplied.write(preferences, true));
    if (wasOn) {
        ASSERT_TRUE(focus::doNotDisturbWasOn.write(preferences, *wasOn));
    }
}

// A focus session with Do Not Disturb runs; the program quits (as at a shutdown) and the session's end passes while
// it is away. At the next start, the desktop's Do Not Disturb is back to what it was before the session, under dunst
// and under GNOME alike.
TEST(EndedFocusSessionStart, DoNotDisturbIsPutBackAtTheStartAfterASessionEndedWhileTheProgramWasAway) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    const std::pair<const char*, std::function<std::unique_ptr<DesktopSwitch>(const QProcessEnvironment&)>> desktops[] =
        {
            {"dunst", [](const QProcessEnvironment& environment) { return std::make_unique<Dunst>(environment); }},
            {"GNOME", [](const QProcessEnvironment& environment) { return std::make_unique<GnomeShell>(environment); }},
        };
    for (const auto& [name, make] : desktops) {
        SCOPED_TRACE(name);
        test::ProgramHome home;
        home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // GNOME's setting lives in the home's own settings file, as the desktop's would.
        home.environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        const std::unique_ptr<DesktopSwitch> desktop = make(home.environment);
        ASSERT_TRUE(desktop->ok());
        desktop->setOn(false);

        // A session started with Do Not Disturb, 25 minutes long, as a start records it; its other effects off.
        ASSERT_NO_FATAL_FAILURE(recordSession(home, 25 * 60));

        // The program resumes it and turns Do Not Disturb on, keeping what the desktop had.
        QProcess first;
        home.start(first);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return home.storedPreferences().contains(focus::doNotDisturbWasOn.name) ||
                       first.state() == QProcess::NotRunning;
            },
            test::kProgramStartMs));
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
        EXPECT_TRUE(desktop->on());
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(test::kProgramStartMs));
        EXPECT_TRUE(desktop->on()) << "a quit leaves the session running";

        // Its end passes while the program is away.
        {
            core::Preferences preferences(home.preferencesPath());
            ASSERT_TRUE(focus::end.write(preferences, secondsSince1970(QDateTime::currentDateTimeUtc().addSecs(-60))));
        }

        QProcess second;
        home.start(second);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop->on() || second.state() == QProcess::NotRunning; },
                                    test::kProgramStartMs));
        EXPECT_FALSE(desktop->on());
        QByteArray log;
        EXPECT_TRUE(test::waitForLogLines(second, log, test::kReadyLine, 1, test::kProgramStartMs))
            << log.toStdString();
        // The record goes once the desktop took it back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !home.storedPreferences().contains(focus::doNotDisturbWasOn.name); },
                                    test::kProgramStartMs));
        EXPECT_FALSE(home.storedPreferences().contains(focus::end.name));
        second.terminate();
        ASSERT_TRUE(second.waitForFinished(test::kProgramStartMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    }
}

// At a login the notification server may start after the program: the ended session's Do Not Disturb is put back
// when the server comes, and the record of what to put back stays until then.
TEST(EndedFocusSessionStart, DoNotDisturbIsPutBackWhenTheNotificationServerStartsAfterTheProgram) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::ProgramHome home;
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A session that ended while the program was away, which found dunst paused by the user already: a dunst that
    // starts unpaused is to be paused again.
    ASSERT_NO_FATAL_FAILURE(recordSession(home, -60, true));

    QProcess program;
    home.start(program);
    QByteArray log;
    ASSERT_TRUE(test::waitForLogLines(program, log, test::kReadyLine, 1, test::kProgramStartMs)) << log.toStdString();
    EXPECT_TRUE(home.storedPreferences().contains(focus::doNotDisturbWasOn.name))
        << "the record goes before anything was put back";

    Dunst dunst(home.environment);
    ASSERT_TRUE(dunst.ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dunst.on(); }, test::kProgramStartMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home.storedPreferences().contains(focus::doNotDisturbWasOn.name); },
                                test::kProgramStartMs));
    EXPECT_FALSE(home.storedPreferences().contains(focus::end.name));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(test::kProgramStartMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

}  // namespace
}  // namespace tavlo::app
