#include <gtest/gtest.h>
#include <QJsonArray>
#include <QSignalSpy>

#include "ShellFakes.h"
#include "app/AccountSession.h"
#include "app/AppDelegate.h"
#include "app/ShellNeighbours.h"
#include "core/NotificationBus.h"
#include "core/ProfileChoices.h"
#include "launcher/ApplicationCatalog.h"
#include "onboarding/MokuOnboardingGate.h"
#include "server/MokuAccount.h"
#include "server/MokuAccountKeychain.h"
#include "server/RecordingNeighbours.h"
#include "server/ServerFixture.h"
#include "support/ApplicationsTree.h"

namespace tavlo::app {
namespace {

using server::MokuAccount;
using ::tavlo::test::answer;
using ::tavlo::test::ApplicationsTree;
using ::tavlo::test::Response;
using namespace std::chrono_literals;

const QString kToken = QStringLiteral("tok-wired");

// The start-up delegate with recording fakes everywhere but the account: the
// real account on the loopback server, reached through the shell's adapters,
// with the real onboarding gate and the launcher's real catalogue as its neighbours.
class AccountWiringTest : public ::tavlo::test::ServerTest {
protected:
    AccountWiringTest() {
        calculator = ApplicationsTree::write(tree.userFolder() + "/calculator.desktop",
                                             ApplicationsTree::entry("Hesap Makinesi"));
        files = ApplicationsTree::write(tree.systemFolder() + "/files.desktop", ApplicationsTree::entry("Dosyalar"));
        catalog =
            std::make_unique<launcher::ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QSignalSpy published(catalog.get(), &launcher::ApplicationCatalog::itemsChanged);
        EXPECT_TRUE(published.wait(5000));
        catalogNeighbour = std::make_unique<ApplicationCatalogNeighbour>(*catalog);

        account = std::make_unique<MokuAccount>(
            server::AccountEnvironment{
                clock, clock, *preferences,
                server::AccountNeighbours{recorded.pocket, recorded.voice, recorded.notifications, gateNeighbour,
                                          recorded.agenda, *catalogNeighbour}},
            origin());
        session = std::make_unique<AccountSession>(*account);
        services = std::make_unique<ShellServices>(fakes.bind(clock, bus, gate, *session));
        delegate = std::make_unique<AppDelegate>(*services, LaunchOptions{});
    }

    void answerProfile(const QString& name) {
        server.route("GET", "/api/profile",
                     Response::json(200, QJsonObject{{"email", "ayse@example.com"},
                                                     {"profile", QJsonObject{{"name", name}, {"age", 34}}}}));
    }
    int profileReads() const { return static_cast<int>(server.requests("GET", "/api/profile").size()); }
    // Runs the turns the delegate queued and lets the account's request finish.
    QStringList settle() {
        clock.runNextTurns();
        EXPECT_TRUE(waitUntil([&] { return !account->busy(); }));
        return fakes.log.take();
    }

    test::RecordingServices fakes{[this] { return gate.isComplete(); }};
    core::NotificationBus bus;
    onboarding::MokuOnboardingGate gate{*preferences, bus};
    OnboardingGateNeighbour gateNeighbour{gate};
    // The drawer store, the calendar store, the hub and capture are not part of this test.
    ::tavlo::test::RecordingNeighbours recorded;
    ApplicationsTree tree{environment};
    QString calculator;
    QString files;
    std::unique_ptr<launcher::ApplicationCatalog> catalog;
    std::unique_ptr<ApplicationCatalogNeighbour> catalogNeighbour;
    std::unique_ptr<MokuAccount> account;
    std::unique_ptr<AccountSession> session;

    std::unique_ptr<ShellServices> services;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AccountWiringTest, EveryReadyExperienceRestoresTheStoredSessionUntilAProfileReadSucceeds) {
    server::MokuAccountKeychain::save(kToken, origin());
    server.route("GET", "/api/profile", answer(503));
    gate.complete();

    // Launch: the ready experience asks for the restore, which reads the profile and fails.
    delegate->applicationDidFinishLaunching();
    settle();
    EXPECT_EQ(profileReads(), 1);
    EXPECT_FALSE(account->signedIn());
    EXPECT_EQ(account->error(), "Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim.");

    // The token was kept, so reopening tries once more, and this time it works.
    answerProfile("Ayşe Yılmaz");
    delegate->applicationShouldHandleReopen();
    settle();
    EXPECT_EQ(profileReads(), 2);
    EXPECT_TRUE(account->signedIn());
    EXPECT_EQ(server.requests("GET", "/api/profile").last().header("Authorization"), "Bearer " + kToken.toUtf8());

    // Later ready experiences still ask, and the account does nothing more.
    delegate->applicationShouldHandleReopen();
    settle();
    EXPECT_EQ(profileReads(), 2);

    // Completing onboarding again greets with the restored account's name.
    gate.reset();
    settle();
    gate.complete();
    EXPECT_TRUE(settle().contains("voice.welcome:Ayşe Yılmaz"));
    EXPECT_EQ(profileReads(), 2);
}

TEST_F(AccountWiringTest, TheAccountOpensAndClosesTheRealGateAndNamesCatalogueApplications) {
    server::MokuAccountKeychain::save(kToken, origin());
    answerProfile("Ali Veli");
    server.route("PUT", "/api/profile", Response::json(200, QJsonObject()));
    server.route("POST", "/api/auth/sign-out", Response::json(200, QJsonObject()));

    // First run: the welcome window shows; its page restores the stored session.
    delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(settle().contains("welcome.show"));
    account->restore();
    settle();
    ASSERT_TRUE(account->signedIn());
    EXPECT_EQ(account->step(), MokuAccount::Profile);  // the gate is not set yet

    // The last onboarding page saves: the chosen applications go out by their
    // catalogue names (an uninstalled one is left out), then the gate opens and
    // the shell enters its ready form.
    account->setProfession("Mimar");
    account->setFavoriteAppPaths({files, calculator, "/gone/old.desktop"});
    account->save();
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));
    clock.advance(MokuAccount::kPreparationPause);
    clock.advance(MokuAccount::kFinishingPause);
    ASSERT_EQ(account->step(), MokuAccount::Done);
    const QJsonObject sent = server.requests("PUT", "/api/profile").last().json().object();
    EXPECT_EQ(sent.value("favoriteApps").toArray(), (QJsonArray{"Dosyalar", "Hesap Makinesi"}));
    EXPECT_TRUE(gate.isComplete());
    const QStringList ready = settle();
    EXPECT_TRUE(ready.contains("statusItem.add"));
    EXPECT_TRUE(ready.contains("voice.welcome:Ali Veli"));

    // Signing out resets the gate, and the shell goes back to its first-run form.
    account->logout();
    ASSERT_TRUE(waitUntil([&] { return !account->busy(); }));
    EXPECT_FALSE(gate.isComplete());
    EXPECT_EQ(settle(), (QStringList{"statusItem.remove", "drawer.suspend", "welcome.show"}));
}

TEST(ShellNeighbours, TheSharedAccountIsBuiltOnceWithTheSharedGate) {
    ::tavlo::test::TemporaryEnvironment environment;
    environment.set("MOKU_API_URL", "");
    platform::MemorySecretStore secrets;
    server::SessionVault vault(secrets, core::Preferences::shared());
    server::SessionVault::install(&vault);

    MokuAccount& account = sharedAccountWithShellNeighbours();
    EXPECT_EQ(&account, &MokuAccount::shared());
    EXPECT_EQ(&sharedAccountWithShellNeighbours(), &account);

    // A complete sign-out of the shared account returns the application to onboarding.
    onboarding::MokuOnboardingGate::shared().complete();
    account.signOutLocally(true);
    EXPECT_FALSE(onboarding::MokuOnboardingGate::shared().isComplete());
    server::SessionVault::install(nullptr);
}

}  // namespace
}  // namespace tavlo::app
