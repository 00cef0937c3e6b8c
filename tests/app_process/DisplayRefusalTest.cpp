#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include "support/PrivateSessionBus.h"
#include "support/ProgramHome.h"
#include "support/UnservedDisplay.h"

namespace tavlo::app {
namespace {

// A Wayland session without Xwayland: the program says in the user's language what it needs and ends, rather than
// aborting inside Qt with an English message about plugins.
TEST(DisplayRefusal, WithoutAnXDisplayTheProgramSaysWhatItNeedsAndEnds) {
    test::ProgramHome home;
    home.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    home.environment.remove(QStringLiteral("DISPLAY"));
    home.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    home.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-absent"));
    home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
    QProcess tavlo;
    home.start(tavlo);
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
    const QString said = QString::fromUtf8(tavlo.readAllStandardError());
    EXPECT_EQ(tavlo.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(tavlo.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Zibo bir X11 veya Xwayland ekranı gerektirir"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("platform plugin"))) << said.toStdString();
}

// The desktop's bus would start a notification daemon for the notice, which without a display dies at once with an
// error of its own: the program tells in its own words only, and starts nothing.
TEST(DisplayRefusal, WithoutAnXDisplayTheProgramStartsNoNotificationDaemon) {
    test::ProgramHome home;
    const QString started = home.path() + QStringLiteral("/notification-daemon-started");
    test::PrivateSessionBus bus(
        {{QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/usr/bin/touch ") + started}});
    ASSERT_TRUE(bus.ok());
    home.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    home.environment.remove(QStringLiteral("DISPLAY"));
    home.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
    QProcess tavlo;
    home.start(tavlo);
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
    const QString said = QString::fromUtf8(tavlo.readAllStandardError());
    EXPECT_EQ(tavlo.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Zibo bir X11 veya Xwayland ekranı gerektirir"))) << said.toStdString();
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    // A notice sent waits for the bus's answer, which comes once the service it started has ended.
    EXPECT_FALSE(QFileInfo::exists(started)) << "the bus started the notification daemon";
}

// What the program said on a display that did not take it, and how it ended.
struct Refusal {
    QString said;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
};

Refusal startOn(const QString& display) {
    test::ProgramHome home;
    home.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    home.environment.insert(QStringLiteral("DISPLAY"), display);
    home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
    QProcess tavlo;
    home.start(tavlo);
    if (!tavlo.waitForFinished(test::kProgramStartMs)) return {QStringLiteral("still running")};
    return {QString::fromUtf8(tavlo.readAllStandardError()), tavlo.exitStatus(), tavlo.exitCode()};
}

// An autostart that runs before the session's X server is up, or after it went: the program says so in the user's
// language and ends as without a display, rather than aborting inside Qt with a core and an English message.
TEST(DisplayRefusal, OnAnXDisplayThatDoesNotAnswerTheProgramSaysSoAndEnds) {
    const QString display = test::unservedDisplay();
    const Refusal refusal = startOn(display);
    const std::string said = refusal.said.toStdString();
    EXPECT_EQ(refusal.status, QProcess::NormalExit) << said;
    EXPECT_EQ(refusal.code, 1) << said;
    EXPECT_TRUE(refusal.said.contains(QStringLiteral("Zibo X ekranına (DISPLAY=%1) bağlanamadı").arg(display))) << said;
    EXPECT_FALSE(refusal.said.contains(QStringLiteral("could not connect to display"))) << said;
}

// A server that takes the connection but never greets (still starting) is not waited on for ever.
TEST(DisplayRefusal, OnAnXServerThatNeverGreetsTheProgramSaysSoAndEnds) {
    // X servers listen on TCP port 6000 plus the display's number.
    QTcpServer silentServer;
    int number = 200;
    while (!silentServer.listen(QHostAddress::LocalHost, quint16(6000 + number))) ASSERT_LT(++number, 400);
    const QString display = QStringLiteral("127.0.0.1:%1").arg(number);
    const Refusal refusal = startOn(display);
    const std::string said = refusal.said.toStdString();
    EXPECT_EQ(refusal.status, QProcess::NormalExit) << said;
    EXPECT_EQ(refusal.code, 1) << said;
    EXPECT_TRUE(refusal.said.contains(QStringLiteral("Zibo X ekranına (DISPLAY=%1) bağlanamadı").arg(display))) << said;
}

}  // namespace
}  // namespace tavlo::app
