#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include "onboarding/MokuOnboardingGate.h"
#include "support/ProgramHome.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::app {
namespace {

// The readable members: the onboarding gate first, then two more that the start must keep.
const QByteArray kGate = R"("mokuAccountOnboardingCompleted": {"type": "bool", "value": true})";
const QByteArray kQuiet = R"("ziboFocusQuiet": {"type": "bool", "value": false})";
const QByteArray kGoal = R"("ziboFocusGoal": {"type": "string", "value": "rapor"})";

QByteArray randomBytes() {
    QRandomGenerator generator(20261215);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char& byte : bytes) byte = char(generator.bounded(256));
    return bytes;
}

struct DamagedFile {
    const char* kind;
    QByteArray content;
    // Which of the members above still read.
    bool keepsMembers;
};

const DamagedFile kDamagedFiles[] = {
    {"truncated", "{" + kGate + ", " + kQuiet + ", " + kGoal.left(kGoal.size() - 9), true},
    {"empty", "", false},
    {"not JSON", "gate = true\nquiet = false\n", false},
    {"a wrong-typed value",
     "{" + kGate + ", " + kQuiet + ", " + kGoal + R"(, "ziboFocusCompanion": {"type": "bool", "value": "yes"}})", true},
    {"random bytes", randomBytes(), false},
};

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Whatever damaged the settings file, the real program starts on it and keeps running: what still reads is kept
// and saved at once (the onboarding gate above all, so a user who finished onboarding is not welcomed again), and
// the damaged bytes are set aside untouched.
TEST(DamagedPreferencesStart, TheProgramStartsOnEveryKindOfDamagedFileAndKeepsWhatStillReads) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.kind);
        test::ProgramHome home;
        home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(home.preferencesPath()).absolutePath()));
        QFile file(home.preferencesPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged.content), damaged.content.size());
        file.close();

        QProcess tavlo;
        home.start(tavlo);
        QByteArray log;
        if (damaged.keepsMembers) {
            ASSERT_TRUE(test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs))
                << (log + tavlo.readAllStandardError()).toStdString();
        } else {
            // Nothing said that onboarding was done: the welcome window greets the user again.
            ASSERT_TRUE(test::waitForShownWindow(tavlo, QStringLiteral("merhaba")))
                << (log + tavlo.readAllStandardError()).toStdString();
        }
        ASSERT_EQ(tavlo.state(), QProcess::Running);

        EXPECT_EQ(bytesOf(home.preferencesPath() + QStringLiteral(".damaged")), damaged.content);
        const QJsonObject stored = home.storedPreferences();
        const auto value = [&](const QString& key) { return stored.value(key).toObject().value("value"); };
        if (damaged.keepsMembers) {
            EXPECT_EQ(value(onboarding::MokuOnboardingGate::completed.name), QJsonValue(true));
            EXPECT_EQ(value(vude::ZiboFocusPreferences::quiet.name), QJsonValue(false));
        }
        EXPECT_FALSE(stored.contains(vude::ZiboFocusPreferences::companion.name)) << "a value that did not read";

        // It runs on: a second start hands over to it, and it ends only when asked to.
        QProcess second;
        home.start(second);
        ASSERT_TRUE(second.waitForFinished(test::kProgramStartMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        tavlo.terminate();
        ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
        EXPECT_EQ(tavlo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tavlo.exitCode(), 0) << (log + tavlo.readAllStandardError()).toStdString();
    }
}

}  // namespace
}  // namespace tavlo::app
