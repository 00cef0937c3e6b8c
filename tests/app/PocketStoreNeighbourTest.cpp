#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include "app/ShellNeighbours.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"
#include "server/MokuAccountKeychain.h"
#include "server/RecordingNeighbours.h"
#include "server/ServerFixture.h"
#include "support/LoopbackWorkspace.h"

namespace tavlo::app {
namespace {

using ::tavlo::test::LoopbackWorkspace;
using ::tavlo::test::Response;

const QString kDrawersToken = QStringLiteral("tok-drawers");

// The real drawer store behind the shell's neighbour, reached by the real
// account on the loopback server, which also plays the account's workspace.
class PocketStoreNeighbourTest : public ::tavlo::test::ServerTest {
protected:
    PocketStoreNeighbourTest() {
        server.route("GET", "/api/profile", Response::json(200, QJsonObject{{"email", "Ayse@Example.com"}}));
        server.route("POST", "/api/auth/sign-out", Response::json(200, QJsonObject()));
    }

    std::unique_ptr<server::MokuAccount> makeAccount() {
        return std::make_unique<server::MokuAccount>(
            server::AccountEnvironment{
                clock, clock, *preferences,
                server::AccountNeighbours{neighbour, recorded.voice, recorded.notifications, recorded.onboarding,
                                          recorded.agenda, recorded.applications}},
            origin());
    }
    // An empty file the user chose in the welcome, outside the drawer folders.
    QString chosenFile(const QString& name) const {
        const QString file = environment.path() + u'/' + name;
        QFile chosen(file);
        EXPECT_TRUE(chosen.open(QIODevice::WriteOnly));
        return file;
    }
    bool passEnded() {
        return waitUntil([&] { return !store.syncing(); });
    }

    pocket::NoPocketLibrary library;
    pocket::PocketStore store{{environment.dataDir() + "/pocket.json", environment.homeDir() + "/Zibo", *preferences,
                               clock, clock, platform::ApplicationFolders({}), library, pocket::FileMover()}};
    PocketStoreNeighbour neighbour{store, clock};
    ::tavlo::test::RecordingNeighbours recorded;
    LoopbackWorkspace workspace{server};
};

TEST_F(PocketStoreNeighbourTest, TheAccountsChosenFilesGoIntoTheRealDrawerStore) {
    const QString file = chosenFile(QStringLiteral("seçilen.pdf"));
    EXPECT_EQ(neighbour.add({QUrl::fromLocalFile(file)}, QStringLiteral("inbox")), 1);
    EXPECT_EQ(store.items().first().value, environment.homeDir() + "/Zibo/Gelenler/seçilen.pdf");

    EXPECT_EQ(neighbour.add({QUrl::fromLocalFile(file)}, QStringLiteral("gone")), 0);
    EXPECT_EQ(neighbour.error(), QStringLiteral("Bu klasör artık yok. Başka bir klasör seç."));
    neighbour.setError(std::nullopt);
    EXPECT_FALSE(store.error());
}

// The setup's move is told on the drawers' error line with its way back, and only as long as that way is there.
TEST_F(PocketStoreNeighbourTest, TheSetupsMoveIsToldOnTheDrawersUntilItIsUndone) {
    const QString file = chosenFile(QStringLiteral("bütçe.txt"));
    ASSERT_EQ(neighbour.add({QUrl::fromLocalFile(file)}, QStringLiteral("inbox")), 1);
    neighbour.tellFilesMoved(QStringLiteral("Taşındı; geri alınabilir."));
    EXPECT_EQ(store.errorLine(), QStringLiteral("Taşındı; geri alınabilir."));
    store.add(QStringLiteral("not"), QStringLiteral("inbox"));
    EXPECT_EQ(store.errorLine(), QStringLiteral("Taşındı; geri alınabilir."));

    store.undoFileMove();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(store.errorLine(), std::nullopt);
}

TEST_F(PocketStoreNeighbourTest, TheAccountConnectsSynchronizesAndDisconnectsTheRealDrawerSync) {
    ASSERT_EQ(store.add(QStringLiteral("bu Mac'teki not"), QStringLiteral("inbox")), 1);
    server::MokuAccountKeychain::save(kDrawersToken, origin());
    auto account = makeAccount();
    account->restore();
    ASSERT_TRUE(waitUntil([&] { return account->signedIn() && !account->busy(); }));

    // Turning sync on connects the store to the account "<origin>|<address in lower case>",
    // with a transport that carries the session's token.
    account->enableWorkspaceSync();
    EXPECT_EQ(store.syncStatus(), "Eşitleniyor…");
    clock.advance(pocket::PocketStore::kSyncDebounce);
    ASSERT_TRUE(passEnded());
    EXPECT_EQ(store.syncStatus(), "Hesabınla eşitlendi");
    ASSERT_EQ(workspace.requests("PUT").size(), 1);
    EXPECT_EQ(workspace.requests("PUT").first().header("Authorization"), "Bearer " + kDrawersToken.toUtf8());
    const QJsonObject uploaded = workspace.layout(kDrawersToken).snapshot.value_or(QJsonObject());
    EXPECT_EQ(uploaded.value("items").toArray().first().toObject().value("value"), "bu Mac'teki not");
    const QByteArray key =
        QCryptographicHash::hash((origin() + "|ayse@example.com").toUtf8(), QCryptographicHash::Sha256).toHex();
    EXPECT_TRUE(QFile::exists(environment.dataDir() + "/workspaces/" + key + ".json"));

    // Log-out sends the last change before it signs out, and the sign-out disconnects the drawers.
    ASSERT_EQ(store.add(QStringLiteral("son değişiklik"), QStringLiteral("inbox")), 1);
    account->logout();
    ASSERT_TRUE(waitUntil([&] { return !account->signedIn() && !account->busy(); }));
    ASSERT_EQ(workspace.requests("PUT").size(), 2);
    EXPECT_EQ(workspace.layout(kDrawersToken).snapshot->value("items").toArray().size(), 2);
    EXPECT_EQ(store.syncStatus(), "Eşitlemek için giriş yap");
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_EQ(neighbour.add({QUrl(QStringLiteral("https://example.com"))}, QStringLiteral("inbox")), 0);
}

}  // namespace
}  // namespace tavlo::app
