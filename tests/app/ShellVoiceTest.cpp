#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ShellVoice.h"
#include "launcher/Store.h"
#include "notifications/MokuNotificationJournal.h"
#include "support/TemporaryEnvironment.h"
#include "voice/MokuVoice.h"

namespace tavlo::app {
namespace {

// The process's hub behind the shell's, the account's and the monitor's ports.
TEST(ShellVoice, ThePortsReachTheProcesssHubAndItsJournalLivesBesideTheItems) {
    tavlo::test::TemporaryEnvironment environment;
    const QString key = QStringLiteral("https://tavlo.example|ayse@example.com");
    ShellVoice& shell = ShellVoice::shared();
    shell.accountDidSignIn(key);
    voice::MokuVoice& hub = sharedVoiceHub();
    EXPECT_EQ(hub.notificationAccount(), key);

    hub.publishLocal(QStringLiteral("Günaydın"), QStringLiteral("morning-2026-12-12"));
    const QString folder =
        QDir(QFileInfo(launcher::Store::configURL().toLocalFile()).absolutePath()).filePath("notification-history");
    // Written a turn later, off the main thread.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(QDir(folder).filePath(notifications::MokuNotificationJournal::fileName(key))); },
        10000));

    shell.welcomeAfterSetup(QStringLiteral("Ayşe"));
    ASSERT_EQ(hub.messages().size(), 1);
    EXPECT_TRUE(hub.messages().first().text.startsWith("Merhaba, Ayşe!"));
    shell.showLocalAction(QStringLiteral("Güncelleme yok."));
    EXPECT_EQ(hub.message(), QStringLiteral("Güncelleme yok."));
    shell.cancel();
    EXPECT_FALSE(hub.message());
}

}  // namespace
}  // namespace tavlo::app
