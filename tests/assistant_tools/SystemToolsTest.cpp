#include <gtest/gtest.h>

#include "assistant/AssistantError.h"
#include "assistant/tools/SystemTools.h"
#include "assistant/tools/ZiboSpeech.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryClipPlayer.h"
#include "platform/memory/MemoryMailIndex.h"
#include "platform/memory/MemorySpeechSynthesizer.h"
#include "platform/memory/MemoryWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/AwaitTask.h"
#include "voice/VoicePreferences.h"

namespace tavlo::assistant {
namespace {

using namespace std::chrono_literals;

// The system tools with no desktop under them.
class SystemToolsOnly final : public SystemTools {
public:
    using SystemTools::SystemTools;
    bool screenGlowActive() const override { return false; }
    void endScreenGlow() override {}
    QCoro::Task<Capture> capture() override { co_return Capture{}; }
    void forgetCapture() override {}
    QCoro::Task<QString> readUI(int) override { co_return QString(); }
    QCoro::Task<QString> uiAction(qint64, QString, QString, bool, QString, core::CancellationToken) override {
        co_return QString();
    }
    QCoro::Task<> execute(QList<ZiboComputerAction>, core::CancellationToken) override { co_return; }
};

// The assistant's tool table reaches the built tools through SystemTools.
class SystemToolsTest : public ::testing::Test {
protected:
    SystemToolsTest() {
        test::ApplicationsTree::write(tree.systemFolder() + "/firefox.desktop",
                                      test::ApplicationsTree::entry("Firefox", "MimeType=x-scheme-handler/https;\n"));
        index.setInbox({{QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC), "Banka", "Hesap özeti"}});
        preferences->set(voice::voicePreferences::naturalVoice.name, false);
    }

    test::TemporaryEnvironment environment;
    test::ApplicationsTree tree{environment};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    platform::MemoryMailIndex index;
    platform::MemoryClipPlayer player;
    platform::MemorySpeechSynthesizer synthesizer;
    ZiboMail mail{index};
    ZiboBrowsers browsers{*preferences, platform::ApplicationFolders::fromEnvironment(), "tavlo.desktop", {"tr"}};
    SpokenReplies speech{{*preferences, clock, {}, player, synthesizer, [] { return QStringLiteral("tr"); }}};
    platform::MemoryWorkspace workspace;
    SystemToolsOnly tools{mail, browsers, speech, workspace};
};

TEST_F(SystemToolsTest, LookupsReachTheBuiltTools) {
    EXPECT_TRUE(test::await(tools.searchMail("özet")).startsWith("1 messages in Mail's inbox match"));
    EXPECT_EQ(tools.namedFolder("home"), environment.homeDir());
    const auto browser = tools.chooseBrowser(QStringLiteral("firefox"));
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->name, "Firefox");
    EXPECT_EQ(browser->desktopFilePath, tree.systemFolder() + "/firefox.desktop");
    EXPECT_EQ(tools.chooseBrowser(std::nullopt)->name, "Firefox") << "the first choice became the preference";
}

TEST_F(SystemToolsTest, APageOpensInTheChosenBrowserOrFailsWithItsName) {
    const auto firefox = tools.chooseBrowser(QStringLiteral("firefox"));
    ASSERT_TRUE(firefox);
    const QUrl page(QStringLiteral("https://example.com/a"));
    test::await(tools.openInBrowser(page, *firefox));
    ASSERT_EQ(workspace.urlsOpenedWith.size(), 1);
    EXPECT_EQ(workspace.urlsOpenedWith[0].first, page);
    EXPECT_EQ(workspace.urlsOpenedWith[0].second, firefox->desktopFilePath);

    workspace.openUrlSucceeds = false;
    try {
        test::await(tools.openInBrowser(page, *firefox));
        ADD_FAILURE() << "a browser that does not start fails the call";
    } catch (const AssistantError& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Firefox açılamadı."));
    }
}

TEST_F(SystemToolsTest, StoppingForACancelDropsTheCompletion) {
    int completions = 0;
    tools.speak("Merhaba, nasılsın?", [&] { ++completions; });
    clock.advance(50ms);
    ASSERT_TRUE(synthesizer.speaking());
    tools.stopSpeaking(false);
    EXPECT_FALSE(synthesizer.speaking());

    tools.speak("Merhaba, nasılsın?", [&] { ++completions; });
    clock.advance(50ms);
    tools.stopSpeaking(true);
    tools.speak("", {});
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tavlo::assistant
