#include <gtest/gtest.h>

#include <QProcess>

#include "support/ProgramHome.h"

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

}  // namespace
}  // namespace tavlo::app
