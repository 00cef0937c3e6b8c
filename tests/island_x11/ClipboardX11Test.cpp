#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <memory>

#include "core/Clock.h"
#include "island/MokuClipboardHistory.h"
#include "platform/linux/QtClipboard.h"
#include "support/BuildPaths.h"

namespace tavlo::island {
namespace {

using namespace std::chrono_literals;

// Another program on the test's X server, started with the fixture's arguments.
std::unique_ptr<QProcess> startOwner(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->start(QString::fromUtf8(tavlo::build_paths::kClipboardOwner), arguments);
    return process;
}

class ClipboardX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    }
    void TearDown() override {
        for (auto& owner : owners) {
            owner->terminate();
            owner->waitForFinished(5000);
        }
    }

    // Another program takes the clipboard; true once it owns it and we saw the change.
    bool copiedElsewhere(const QStringList& arguments) {
        const qint64 before = clipboard.changeCount();
        owners.push_back(startOwner(QStringList{"copy"} + arguments));
        QProcess& owner = *owners.back();
        return QTest::qWaitFor([&] { return owner.canReadLine() && owner.readLine().startsWith("owned"); }, 10000) &&
               QTest::qWaitFor([&] { return clipboard.changeCount() > before; }, 10000);
    }
    // Lets the history look at the change it was told of.
    void poll() { clock.runNextTurns(); }

    platform::QtClipboard clipboard;
    core::FakeClock clock;
    MokuClipboardHistory history{clipboard, clock, clock};
    std::vector<std::unique_ptr<QProcess>> owners;
};

TEST_F(ClipboardX11Test, CapturesAnotherProgramsCopiesButNotSecretsOrItsOwnWrites) {
    history.start();
    ASSERT_TRUE(copiedElsewhere({"  merhaba dünya\n"}));
    poll();
    ASSERT_EQ(history.clips().size(), 1);
    EXPECT_EQ(history.clips().first().text, QStringLiteral("merhaba dünya"));

    ASSERT_TRUE(copiedElsewhere({"parola123", "x-kde-passwordManagerHint"}));
    EXPECT_TRUE(clipboard.formats().contains(QStringLiteral("x-kde-passwordManagerHint")));
    poll();
    EXPECT_EQ(history.clips().size(), 1) << "a password manager's copy is skipped";

    ASSERT_TRUE(copiedElsewhere({"ikinci metin"}));
    poll();
    ASSERT_EQ(history.clips().size(), 2);

    // Copying back makes us the owner, which another program can read.
    const qint64 before = clipboard.changeCount();
    history.copy(history.clips().at(1));
    QProcess reader;
    reader.start(QString::fromUtf8(tavlo::build_paths::kClipboardOwner), {"read"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()), QStringLiteral("merhaba dünya"));
    poll();
    poll();
    EXPECT_EQ(clipboard.changeCount(), before) << "our own write is not a change";
    ASSERT_EQ(history.clips().size(), 2);
    EXPECT_EQ(history.clips().first().text, QStringLiteral("merhaba dünya"));
    EXPECT_EQ(history.clips().at(1).text, QStringLiteral("ikinci metin"));
}

}  // namespace
}  // namespace tavlo::island
