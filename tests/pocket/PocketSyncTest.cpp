#include <QRegularExpression>

#include "PocketSyncFixture.h"
#include "core/ZiboLanguage.h"

namespace tavlo::pocket {
namespace {

using test::LoopbackWorkspace;
using test::RecordedRequest;
using test::Response;
using namespace std::chrono_literals;

const QString kSynced = QStringLiteral("Hesabınla eşitlendi");
const QString kSending = QStringLiteral("Değişiklikler gönderiliyor…");
const QString kConflict = QStringLiteral("Başka bir bilgisayarda düzen değişti");
const QString kFailed = QStringLiteral("Eşitlenemedi · bu bilgisayarda kayıtlı");
const QString kSignedOut = QStringLiteral("Eşitlemek için giriş yap");

class PocketSyncTest : public PocketSyncFixture {
protected:
    // The server stores the upload, then answers `answer` instead of its new revision.
    LoopbackWorkspace::Interception storedThenAnswered(Response answer) {
        return [this, answer](const RecordedRequest& sent) {
            workspace.setLayout(
                kToken, {workspace.layout(kToken).revision + 1, sent.json().object().value("snapshot").toObject()});
            return std::optional(answer);
        };
    }
    // The connection closes before the answer.
    static Response lostAnswer() {
        Response lost;
        lost.drop = true;
        return lost;
    }
};

TEST_F(PocketSyncTest, FirstConnectTakesTheLocalDrawerIntoTheAccountAndUploadsItAtRevisionZero) {
    // A drawer file from before machines were told apart: its file item has no device.
    PocketSnapshot local;
    local.drawers = {PocketDrawer::inbox(), {QStringLiteral("work"), QStringLiteral("İş")}};
    PocketItem file = PocketItem::made(PocketItem::Kind::File, QStringLiteral("/home/ali/rapor.pdf"), clock.now());
    file.drawerID = QStringLiteral("work");
    local.items = {file, PocketItem::made(PocketItem::Kind::Text, QStringLiteral("not"), clock.now())};
    writeFile(storagePath, snapshotBytes(local));
    const QByteArray localBytes = storedBytes();
    auto store = makeStore(false);

    store->connect(account(), transport());
    EXPECT_EQ(read(markerPath()), keyOf(account()).toUtf8());
    EXPECT_EQ(store->syncStatus(), "Eşitleniyor…");
    EXPECT_EQ(texts(store->items()), (QStringList{"/home/ali/rapor.pdf", "not"}));
    EXPECT_EQ(store->items().first().fileDeviceID, deviceID());
    const QJsonObject cache = readObject(accountFile());
    EXPECT_EQ(cache.value("revision"), 0);
    EXPECT_EQ(cache.value("pending"), true);
    EXPECT_EQ(storedBytes(), localBytes);  // the local drawer file is only read

    ASSERT_TRUE(runPass(*store));
    ASSERT_EQ(workspace.requests("GET").size(), 1);
    ASSERT_EQ(workspace.requests("PUT").size(), 1);
    const QJsonObject body = workspace.requests("PUT").first().json().object();
    EXPECT_EQ(body.value("revision"), 0);
    EXPECT_EQ(texts(body.value("snapshot").toObject()), (QStringList{"/home/ali/rapor.pdf", "not"}));
    EXPECT_EQ(body.value("snapshot").toObject().value("drawers").toArray().size(), 2);
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
}

TEST_F(PocketSyncTest, EveryRequestCarriesTheAccountHeaders) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_EQ(server.requests().size(), 2);
    for (const RecordedRequest& sent : server.requests()) {
        SCOPED_TRACE(sent.method.toStdString());
        EXPECT_EQ(sent.path, LoopbackWorkspace::kPath);
        EXPECT_EQ(sent.header("Authorization"), "Bearer " + kToken.toUtf8());
        EXPECT_EQ(sent.header("Origin"), origin().toUtf8());
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
        EXPECT_EQ(sent.header("X-Zibo-Language"), core::ZiboLanguage::code().toUtf8());
    }
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_TRUE(server.requests().first().body.isEmpty());
    EXPECT_EQ(server.requests().last().method, "PUT");
}

TEST_F(PocketSyncTest, ANonEmptyLocalDrawerMeetsAnAccountThatMovedOnAsAConflict) {
    workspace.storeElsewhere(kToken, layoutOf({"sunucudaki"}));
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    EXPECT_TRUE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kConflict);
    EXPECT_TRUE(workspace.requests("PUT").isEmpty());
    EXPECT_EQ(texts(store->items()), QStringList{"yereldeki"});

    // No pass runs while the conflict waits, but edits are still kept.
    ASSERT_EQ(store->add(QStringLiteral("sonra"), kInboxDrawerID), 1);
    EXPECT_EQ(store->syncStatus(), kSending);
    clock.advance(PocketStore::kSyncInterval);
    EXPECT_EQ(workspace.requests("GET").size(), 1);
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);
}

TEST_F(PocketSyncTest, AnEmptyLocalDrawerTakesTheAccountsLayout) {
    workspace.storeElsewhere(kToken, layoutOf({"bir", "iki"}, {QJsonObject{{"id", "work"}, {"name", "İş"}}}));
    auto store = makeStore(false);
    store->connect(account(), transport());
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
    ASSERT_TRUE(runPass(*store));
    EXPECT_TRUE(workspace.requests("PUT").isEmpty());
    EXPECT_EQ(texts(store->items()), (QStringList{"bir", "iki"}));
    ASSERT_EQ(store->drawers().size(), 2);
    EXPECT_EQ(store->drawers().last().name, "İş");
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
}

TEST_F(PocketSyncTest, ASecondAccountImportsNothingAndNeverSeesTheFirstAccountsDrawers) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("ali'nin"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    const QByteArray localBytes = storedBytes();

    const QString other = account(QStringLiteral("ayse@example.com"));
    workspace.storeElsewhere(QStringLiteral("tok-ayse"), layoutOf({"ayşe'nin"}));
    store->connect(other, transport(QStringLiteral("tok-ayse")));
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(readObject(accountFile(environment.dataDir(), other)).value("pending"), false);
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(texts(store->items()), QStringList{"ayşe'nin"});
    EXPECT_EQ(workspace.requests("PUT").size(), 1);  // only the first account's import
    EXPECT_EQ(read(markerPath()), keyOf(account()).toUtf8());
    EXPECT_EQ(storedBytes(), localBytes);

    // A later start for the same second account does not import the local drawer either.
    auto restarted = makeStore(false);
    QFile::remove(accountFile(environment.dataDir(), other));
    restarted->connect(other, transport(QStringLiteral("tok-ayse")));
    EXPECT_TRUE(restarted->items().isEmpty());
}

TEST_F(PocketSyncTest, ConnectingTheSameAccountAgainOnlyReplacesTheTransport) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    workspace.setLayout(QStringLiteral("tok-new"), workspace.layout(kToken));

    store->connect(account(), transport(QStringLiteral("tok-new")));
    EXPECT_EQ(texts(store->items()), QStringList{"not"});
    EXPECT_EQ(store->syncStatus(), kSynced);
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(workspace.requests("GET").last().header("Authorization"), "Bearer tok-new");
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
    EXPECT_EQ(store->syncStatus(), kSynced);
}

TEST_F(PocketSyncTest, AFetchWithoutLayoutWhileNothingIsPendingChangesOnlyTheRevision) {
    auto store = makeStore(false);
    store->connect(account(), transport());
    workspace.setLayout(kToken, {7, std::nullopt});
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(store->drawers(), QList<PocketDrawer>{PocketDrawer::inbox()});
    EXPECT_EQ(readObject(accountFile()).value("revision"), 7);
    EXPECT_EQ(store->syncStatus(), kSynced);
}

TEST_F(PocketSyncTest, AnEditDuringTheUploadLeadsToAnotherPass) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("ilk"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    workspace.interceptNext("PUT", [&](const RecordedRequest&) {
        EXPECT_EQ(store->add(QStringLiteral("yolda eklenen"), kInboxDrawerID), 1);
        return std::optional<Response>();
    });
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), QStringList{"ilk"});
    EXPECT_EQ(store->syncStatus(), kSending);
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);

    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(workspace.requests("PUT").size(), 2);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), (QStringList{"yolda eklenen", "ilk"}));
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
}

TEST_F(PocketSyncTest, ADisconnectWhileThePassWaitsAppliesNothing) {
    workspace.storeElsewhere(kToken, layoutOf({"sunucudaki"}));
    auto store = makeStore(false);
    store->connect(account(), transport());
    const QByteArray before = read(accountFile());
    workspace.interceptNext("GET", [&](const RecordedRequest&) {
        store->disconnect();
        return std::optional<Response>();
    });
    ASSERT_TRUE(runPass(*store));
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->syncStatus(), kSignedOut);
    EXPECT_EQ(read(accountFile()), before);
}

TEST_F(PocketSyncTest, AnAnswerForTheFormerAccountLeavesTheNewAccountsPassAlone) {
    workspace.storeElsewhere(kToken, layoutOf({"ali'nin"}));
    workspace.storeElsewhere(QStringLiteral("tok-ayse"), layoutOf({"ayşe'nin"}));
    auto store = makeStore(false);
    store->connect(account(), transport());
    const QString other = account(QStringLiteral("ayse@example.com"));
    workspace.interceptNext("GET", [&](const RecordedRequest&) {
        store->connect(other, transport(QStringLiteral("tok-ayse")));
        return std::optional<Response>();
    });
    clock.advance(PocketStore::kSyncDebounce);
    ASSERT_TRUE(answered(1));  // the first account's answer, dropped
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_FALSE(store->syncing());
    EXPECT_EQ(store->syncStatus(), "Eşitleniyor…");

    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(texts(store->items()), QStringList{"ayşe'nin"});
}

TEST_F(PocketSyncTest, A409OnTheUploadIsAConflict) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    workspace.interceptNext("PUT", [&](const RecordedRequest&) {
        workspace.storeElsewhere(kToken, layoutOf({"öbür Mac'teki"}));
        return std::optional<Response>();  // the stale revision gets the played 409
    });
    ASSERT_TRUE(runPass(*store));
    EXPECT_TRUE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kConflict);
    EXPECT_EQ(texts(store->items()), QStringList{"yereldeki"});
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 0);
}

// The server stores an upload, then the connection closes before its answer. The upload is never sent again on its
// own; the next pass finds this machine's own layout on the account, and edits made meanwhile go out on top of it.
TEST_F(PocketSyncTest, AnUploadWhoseAnswerWasLostIsThisMachinesOwn) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    workspace.interceptNext("PUT", storedThenAnswered(lostAnswer()));
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(workspace.requests("PUT").size(), 1) << "sent once";
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kFailed);
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);

    test::await(store->synchronize());
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(workspace.requests("PUT").size(), 1) << "nothing left to send";
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);

    workspace.interceptNext("PUT", storedThenAnswered(lostAnswer()));
    ASSERT_EQ(store->add(QStringLiteral("ikinci"), kInboxDrawerID), 1);
    test::await(store->synchronize());
    ASSERT_EQ(store->syncStatus(), kFailed);
    ASSERT_EQ(store->add(QStringLiteral("üçüncü"), kInboxDrawerID), 1);
    test::await(store->synchronize());
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(workspace.requests("PUT").size(), 3);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), (QStringList{"üçüncü", "ikinci", "yereldeki"}));
    EXPECT_EQ(workspace.layout(kToken).revision, 3);
}

// A 409 answers an upload that the account holds already (a copy sent by someone between): the layout stored is
// this machine's, no conflict.
TEST_F(PocketSyncTest, A409OverThisMachinesOwnLayoutIsNoConflict) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    workspace.interceptNext("PUT", storedThenAnswered(Response::json(409, QJsonObject{{"message", "conflict"}})));
    test::await(store->synchronize());
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
}

// The account went back to an older revision (its server restored from a backup) while nothing was pending here:
// what this machine saw stored is not removed unasked. Keeping it writes the account over; an older revision that
// holds the very layout of this machine is taken quietly.
TEST_F(PocketSyncTest, AnAccountThatWentBackAsksBeforeRemovingAnything) {
    auto store = makeStore(false);
    store->connect(account(), transport());
    const QJsonObject one = layoutOf({"bir"});
    workspace.storeElsewhere(kToken, one);
    test::await(store->synchronize());
    QJsonObject two = one;
    QJsonArray items = two.value("items").toArray();
    items.append(layoutOf({"iki"}).value("items").toArray().first());
    two.insert("items", items);
    workspace.storeElsewhere(kToken, two);
    test::await(store->synchronize());
    ASSERT_EQ(texts(store->items()), (QStringList{"bir", "iki"}));

    workspace.setLayout(kToken, {1, one});
    test::await(store->synchronize());
    EXPECT_TRUE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), "Hesaptaki düzen bu bilgisayarın gördüğünden eski");
    EXPECT_EQ(texts(store->items()), (QStringList{"bir", "iki"}));
    EXPECT_EQ(readObject(accountFile()).value("revision"), 2);

    test::await(store->resolveConflict(true));
    ASSERT_TRUE(passEnds(*store));
    EXPECT_EQ(backups(accountFile()).size(), 1);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), (QStringList{"bir", "iki"}));
    EXPECT_EQ(store->syncStatus(), kSynced);

    workspace.setLayout(kToken, {1, workspace.layout(kToken).snapshot.value()});
    test::await(store->synchronize());
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
}

struct Resolution {
    const char* name;
    bool useLocal;
    QStringList localAfter;
    QStringList serverAfter;
    int uploads;
};

class ConflictResolutionTest : public PocketSyncFixture, public ::testing::WithParamInterface<Resolution> {};

TEST_P(ConflictResolutionTest, BothLayoutsAreBackedUpBeforeTheChoiceIsApplied) {
    const Resolution& resolution = GetParam();
    workspace.storeElsewhere(kToken, layoutOf({"öbür Mac'teki"}));
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("bu Mac'teki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_TRUE(store->syncConflict());

    test::await(store->resolveConflict(resolution.useLocal));
    ASSERT_TRUE(passEnds(*store));
    const QStringList written = backups(accountFile());
    ASSERT_EQ(written.size(), 1);
    const QString name = QFileInfo(written.first()).fileName();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}\\.json\\.conflict-[0-9A-F-]{36}\\.json$").match(name).hasMatch())
        << name.toStdString();
    const QJsonObject backup = readObject(written.first());
    EXPECT_EQ(texts(backup.value("local").toObject()), QStringList{"bu Mac'teki"});
    EXPECT_EQ(backup.value("remote").toObject().value("revision"), 1);
    EXPECT_EQ(texts(backup.value("remote").toObject().value("snapshot").toObject()), QStringList{"öbür Mac'teki"});

    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(texts(store->items()), resolution.localAfter);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), resolution.serverAfter);
    EXPECT_EQ(workspace.requests("PUT").size(), resolution.uploads);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
}

INSTANTIATE_TEST_SUITE_P(Choices, ConflictResolutionTest,
                         ::testing::Values(Resolution{"ThisMachine", true, {"bu Mac'teki"}, {"bu Mac'teki"}, 1},
                                           Resolution{"TheAccount", false, {"öbür Mac'teki"}, {"öbür Mac'teki"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PocketSyncTest, TakingTheAccountsMissingLayoutKeepsTheLocalOneWithoutChanges) {
    workspace.setLayout(kToken, {2, std::nullopt});
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_TRUE(store->syncConflict());

    test::await(store->resolveConflict(false));
    ASSERT_TRUE(passEnds(*store));
    EXPECT_EQ(texts(store->items()), QStringList{"yereldeki"});
    EXPECT_TRUE(workspace.requests("PUT").isEmpty());
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 2);
    EXPECT_EQ(store->syncStatus(), kSynced);
}

TEST_F(PocketSyncTest, AResolutionLeavesItsBackupAlsoWhenTheFollowingPassFailsAndRetriesAFailedFetch) {
    workspace.storeElsewhere(kToken, layoutOf({"öbür Mac'teki"}));
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("bu Mac'teki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));

    // The resolution's own fetch fails: nothing is chosen, nothing is backed up.
    workspace.interceptNext("GET", [](const RecordedRequest&) { return std::optional(answerWith(503)); });
    test::await(store->resolveConflict(true));
    EXPECT_TRUE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), "İki düzen de korundu; yeniden dene");
    EXPECT_TRUE(backups(accountFile()).isEmpty());

    // Now the fetch works but the pass after it fails.
    workspace.interceptNext("PUT", [](const RecordedRequest&) { return std::optional(answerWith(500)); });
    test::await(store->resolveConflict(true));
    ASSERT_TRUE(passEnds(*store));
    EXPECT_EQ(backups(accountFile()).size(), 1);
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), kFailed);
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);
}

TEST_F(PocketSyncTest, ASecondPressWhileAResolutionRunsDoesNothingAndAFailedOneIsRetried) {
    workspace.storeElsewhere(kToken, layoutOf({"öbür Mac'teki"}));
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("bu Mac'teki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_TRUE(store->syncConflict());

    // A failed resolution releases the guard, so the next press tries again.
    workspace.interceptNext("GET", [](const RecordedRequest&) { return std::optional(answerWith(503)); });
    test::await(store->resolveConflict(true));
    EXPECT_FALSE(store->resolvingConflict());
    EXPECT_TRUE(store->syncConflict());

    // The second press comes while the first one's fetch is on its way: it
    // returns at once, without a fetch or a backup of its own.
    QCoro::Task<> first = store->resolveConflict(false);
    EXPECT_TRUE(store->resolvingConflict());
    test::await(store->resolveConflict(true));
    EXPECT_TRUE(store->resolvingConflict());
    EXPECT_TRUE(store->syncConflict());
    test::await(std::move(first));
    ASSERT_TRUE(passEnds(*store));
    EXPECT_FALSE(store->resolvingConflict());
    EXPECT_EQ(backups(accountFile()).size(), 1);
    EXPECT_FALSE(store->syncConflict());
    EXPECT_EQ(texts(store->items()), QStringList{"öbür Mac'teki"});
}

// One wrong value costs only its entry. The account may still hold the lost
// entry whole, so the salvaged layout never writes over the account's unasked:
// it meets it as a conflict, and the user can take the account's back.
TEST_F(PocketSyncTest, ADamagedAccountFileKeepsWhatReadsSetsTheFileAsideAndTakesChanges) {
    const QJsonObject whole = layoutOf({"plan", "bozuk"});
    const QByteArray wholeCache =
        cacheBytes({snapshotFromBytes(QJsonDocument(whole).toJson(QJsonDocument::Compact)), 1, false});
    const QByteArray wrongType = QByteArray(wholeCache).replace("\"bozuk\"", "5");
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList kept;
        QString told;
    };
    const QList<Case> cases = {
        {"a wrong-typed item value",
         wrongType,
         {"plan"},
         "Çekmece dosyasının bir kısmı okunamadı. Korunan: 1 çekmece, 1 öğe; okunamayan: 0 çekmece, 1 öğe."},
        {"a text cut inside the second item",
         wholeCache.left(wholeCache.indexOf("\"bozuk\"")),
         {"plan"},
         "Çekmece dosyasının bir kısmı okunamadı. Korunan: 1 çekmece, 1 öğe; okunamayan: 0 çekmece, 1 öğe. Dosya "
         "yarıda kesilmiş; kesildiği yerden sonrası okunamadı."},
        {"a cut text", "{\"snapshot\":", {}, "Çekmece dosyası okunamadı; çekmeceler boş açıldı."},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        QDir(environment.dataDir()).removeRecursively();
        workspace.setLayout(kToken, {1, whole});
        writeFile(accountFile(), damaged.bytes);
        auto store = makeStore(false);
        store->connect(account(), transport());
        EXPECT_EQ(texts(store->items()), damaged.kept);
        const QString copy = accountFile() + QStringLiteral(".damaged");
        EXPECT_EQ(read(copy), damaged.bytes);
        const QString notice = damaged.told + QStringLiteral(" Hasarlı dosya %1 olarak saklandı.").arg(copy);
        EXPECT_EQ(store->errorLine(), notice);

        ASSERT_EQ(store->add(QStringLiteral("yeni"), kInboxDrawerID), 1);
        EXPECT_EQ(store->errorLine(), notice);
        EXPECT_EQ(texts(store->items()), QStringList{"yeni"} + damaged.kept);
        EXPECT_EQ(texts(readObject(accountFile()).value("snapshot").toObject()), texts(store->items()));
        ASSERT_TRUE(runPass(*store));
        EXPECT_TRUE(store->syncConflict());
        EXPECT_TRUE(workspace.requests("PUT").isEmpty());

        test::await(store->resolveConflict(false));
        ASSERT_TRUE(passEnds(*store));
        EXPECT_EQ(texts(store->items()), (QStringList{"plan", "bozuk"}));
        EXPECT_EQ(read(copy), damaged.bytes);
    }
}

TEST_F(PocketSyncTest, AnAccountFileOfAnotherVersionLeavesTheStoreStuckAndTheFileUntouched) {
    const QByteArray later = R"({"snapshot":{"version":3},"revision":4,"pending":true})";
    writeFile(accountFile(), later);
    auto store = makeStore(false);
    store->connect(account(), transport());
    EXPECT_EQ(store->syncStatus(), "Yerel kayıt okunamadı; üzerine yazılmadı");
    EXPECT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 0);
    EXPECT_EQ(store->error(), "Mevcut çekmece okunamadığı için üzerine yazılmadı.");
    // The line names the file, so the user can find what is kept.
    EXPECT_EQ(store->errorLine(), "Mevcut çekmece okunamadığı için üzerine yazılmadı.\nHesabın çekmece dosyası " +
                                      accountFile() +
                                      " olduğu gibi korunuyor; çekmecedeki değişiklikler kaydedilmeyecek ve hesapla "
                                      "eşitlenmeyecek.");
    clock.advance(PocketStore::kSyncInterval + PocketStore::kSyncDebounce);
    test::await(store->synchronize());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(read(accountFile()), later);
    EXPECT_FALSE(QFile::exists(accountFile() + QStringLiteral(".damaged")));
    EXPECT_FALSE(QFile::exists(markerPath()));
}

TEST_F(PocketSyncTest, AnUnreadableLocalDrawerIsNotTakenIntoTheAccount) {
    writeFile(storagePath, "{\"version\":3}");
    auto store = makeStore(false);
    store->setError(std::nullopt);
    store->connect(account(), transport());
    EXPECT_EQ(store->syncStatus(), "Eski kayıtlar korunuyor; geçiş tamamlanamadı");
    EXPECT_EQ(store->error(), "Çekmece okunamadı. Mevcut kayıt dosyası korundu.");
    EXPECT_FALSE(QFile::exists(accountFile()));
    clock.advance(PocketStore::kSyncInterval);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(storedBytes(), "{\"version\":3}");
}

TEST_F(PocketSyncTest, AMarkerThatCannotBeWrittenStopsTheImport) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 1);
    QDir().mkpath(markerPath() + QStringLiteral("/in-the-way"));  // a folder takes the marker's place
    store->connect(account(), transport());
    EXPECT_EQ(store->syncStatus(), "Eski kayıtlar korunuyor; geçiş tamamlanamadı");
    EXPECT_FALSE(QFile::exists(accountFile()));
    clock.advance(PocketStore::kSyncInterval);
    EXPECT_TRUE(server.requests().isEmpty());
}

struct Refusal {
    const char* name;
    Response answer;
};

class PassFailureTest : public PocketSyncFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PassFailureTest, EndsAsAStatusAndKeepsTheChangesForTheNextPass) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    server.route("GET", "/elsewhere", Response::json(200, QJsonObject{{"revision", 0}}));
    workspace.interceptNext("GET", [&](const RecordedRequest&) { return std::optional(GetParam().answer); });
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(store->syncStatus(), kFailed);
    EXPECT_FALSE(store->error());
    EXPECT_TRUE(server.requests("GET", "/elsewhere").isEmpty());  // a redirect is not followed
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);

    // The timer's next pass sends them.
    clock.advance(PocketStore::kSyncInterval);
    ASSERT_TRUE(passEnds(*store));
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(workspace.requests("PUT").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PassFailureTest,
    ::testing::Values(Refusal{"Redirect", Response::redirect(302, "/elsewhere")},
                      Refusal{"Unauthorized", answerWith(401)}, Refusal{"ServerError", answerWith(500)},
                      Refusal{"NotJson", answerWith(200, "<html>")},
                      Refusal{"NoRevision", Response::json(200, QJsonObject{{"snapshot", QJsonValue::Null}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PocketSyncTest, EditsAreDebouncedAndTheTimerLooksEveryThirtySeconds) {
    auto store = makeStore(false);
    store->connect(account(), transport());
    clock.advance(PocketStore::kSyncDebounce - 1ms);
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_TRUE(runPass(*store));  // the connect's own pass
    EXPECT_EQ(workspace.requests("GET").size(), 1);

    // Edits within 0.8 s of each other lead to one pass, 0.8 s after the last.
    ASSERT_EQ(store->add(QStringLiteral("bir"), kInboxDrawerID), 1);
    clock.advance(500ms);
    ASSERT_EQ(store->add(QStringLiteral("iki"), kInboxDrawerID), 1);
    clock.advance(PocketStore::kSyncDebounce - 1ms);
    EXPECT_EQ(workspace.requests("GET").size(), 1);
    clock.advance(1ms);
    ASSERT_TRUE(passEnds(*store));
    EXPECT_EQ(workspace.requests("GET").size(), 2);
    ASSERT_EQ(workspace.requests("PUT").size(), 1);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), (QStringList{"iki", "bir"}));

    // The timer schedules a pass every 30 s (which then waits the 0.8 s).
    clock.advance(PocketStore::kSyncInterval - PocketStore::kSyncDebounce - 1ms);
    EXPECT_EQ(workspace.requests("GET").size(), 2);
    clock.advance(1ms);
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(workspace.requests("GET").size(), 3);
    clock.advance(PocketStore::kSyncInterval - PocketStore::kSyncDebounce);
    ASSERT_TRUE(runPass(*store));
    EXPECT_EQ(workspace.requests("GET").size(), 4);

    // Disconnected, nothing is timed any more.
    store->disconnect();
    clock.advance(PocketStore::kSyncInterval * 3);
    EXPECT_EQ(workspace.requests("GET").size(), 4);
}

TEST_F(PocketSyncTest, DisconnectShowsAnEmptyReadOnlyInboxAndWritesNothing) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("not"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    const QByteArray accountBytes = read(accountFile());
    const QByteArray localBytes = storedBytes();

    store->disconnect();
    EXPECT_EQ(store->drawers(), QList<PocketDrawer>{PocketDrawer::inbox()});
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->syncStatus(), kSignedOut);
    EXPECT_EQ(store->add(QStringLiteral("yeni"), kInboxDrawerID), 0);
    test::await(store->synchronize());
    EXPECT_EQ(read(accountFile()), accountBytes);
    EXPECT_EQ(storedBytes(), localBytes);

    // Back on this account, the layout returns from its file.
    store->connect(account(), transport());
    EXPECT_EQ(texts(store->items()), QStringList{"not"});
}

TEST_F(PocketSyncTest, ASyncedLinkKeepsItsAddressAsItCame) {
    // Another machine (or the server) may send any address; the layout keeps it, only opening looks at the scheme.
    QJsonObject remote = layoutOf({});
    PocketItem link = PocketItem::made(PocketItem::Kind::Url, QStringLiteral("javascript:alert(1)"), clock.now());
    remote.insert("items", QJsonArray{QJsonDocument::fromJson(itemBytes(link)).object()});
    workspace.storeElsewhere(kToken, remote);
    auto store = makeStore(false);
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first(), link);
}

// Headers at once, then a byte now and then: each byte keeps the idle limit at bay, the whole deadline ends the
// exchange, and the next timed pass sends what waits.
TEST_F(PocketSyncTest, AServerThatTricklesItsAnswerFailsThePassAtTheDeadlineAndTheNextPassSyncs) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("bekleyen"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    Response trickle = answerWith(200, QByteArray(4000, ' ') + R"({"revision":0})");
    trickle.dripEvery = 5ms;
    workspace.interceptNext("GET", [trickle](const RecordedRequest&) { return std::optional(trickle); });
    std::optional<std::chrono::milliseconds> failedAfter;
    const std::chrono::milliseconds started = clock.uptime() + PocketStore::kSyncDebounce;
    QObject::connect(store.get(), &PocketStore::syncStatusChanged, store.get(), [&] {
        if (store->syncStatus() == kFailed) failedAfter = clock.uptime() - started;
    });
    clock.advance(PocketStore::kSyncDebounce);
    ASSERT_TRUE(server.waitForRequests(1));

    // Steps well within the idle limit, each after the answer moved on, through twice the deadline.
    const std::chrono::milliseconds step = ZiboWorkspaceSyncAPI::kTimeout / 4;
    for (int steps = 0; !failedAfter && steps < 2 * ZiboWorkspaceSyncAPI::kDeadline / step; ++steps) {
        const int moved = server.drippedBytes();
        ASSERT_TRUE(QTest::qWaitFor([&] { return failedAfter || server.drippedBytes() >= moved + 2; }, 5000))
            << "the answer stopped at byte " << server.drippedBytes();
        clock.advance(step);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return failedAfter.has_value(); }, 5000))
        << "still " << store->syncStatus().toStdString() << " after " << server.drippedBytes() << " bytes";
    EXPECT_GE(*failedAfter, ZiboWorkspaceSyncAPI::kDeadline);
    EXPECT_LT(*failedAfter, ZiboWorkspaceSyncAPI::kDeadline + step);
    EXPECT_FALSE(store->syncConflict());
    ASSERT_TRUE(passEnds(*store));

    clock.advance(PocketStore::kSyncInterval + PocketStore::kSyncDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->syncStatus() == kSynced; }, 5000))
        << store->syncStatus().toStdString();
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value()), QStringList{"bekleyen"});
}

// Only a newer revision of the account's is a change made elsewhere; a fetch refused as a conflict and a revision
// no server gives are faults of the answer, with nothing here changed, pending or not.
TEST_F(PocketSyncTest, AFetchRefusedOrWithANegativeRevisionFailsThePassWithoutAConflict) {
    const QJsonObject elsewhere = layoutOf({"başka"});
    const struct {
        const char* name;
        Response answer;
    } faults[] = {
        {"a 409 to the fetch", Response::json(409, QJsonObject{{"message", "conflict"}})},
        {"a negative revision", Response::json(200, QJsonObject{{"revision", -5}})},
        {"a negative revision with a layout",
         Response::json(200, QJsonObject{{"revision", -5}, {"snapshot", elsewhere}})},
    };
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("yereldeki"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    const auto expectFailed = [&](const char* state) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(fault.name) + ", " + state);
            const QByteArray before = read(accountFile());
            workspace.interceptNext("GET", [&](const RecordedRequest&) { return std::optional(fault.answer); });
            test::await(store->synchronize());
            EXPECT_FALSE(store->syncConflict());
            EXPECT_EQ(store->syncStatus(), kFailed);
            EXPECT_EQ(texts(store->items()), QStringList{"yereldeki"});
            EXPECT_EQ(read(accountFile()), before);
        }
    };
    expectFailed("pending");
    EXPECT_TRUE(workspace.requests("PUT").isEmpty());
    test::await(store->synchronize());
    ASSERT_EQ(store->syncStatus(), kSynced);
    expectFailed("synced");
    test::await(store->synchronize());
    EXPECT_EQ(store->syncStatus(), kSynced);

    // With an edit pending, an account gone back to an older revision is told as such, not as a change elsewhere.
    ASSERT_EQ(store->add(QStringLiteral("sonraki"), kInboxDrawerID), 1);
    workspace.setLayout(kToken, {0, elsewhere});
    test::await(store->synchronize());
    EXPECT_TRUE(store->syncConflict());
    EXPECT_EQ(store->syncStatus(), "Hesaptaki düzen bu bilgisayarın gördüğünden eski");
}

// An account emptied on the server while this machine holds a layout and nothing is pending: the layout goes back
// up, never left out while the drawers say synced; a layout-less answer to an empty machine only moves the revision.
TEST_F(PocketSyncTest, AnAccountEmptiedOnTheServerGetsThisMachinesLayoutBack) {
    auto store = makeStore(false);
    ASSERT_EQ(store->add(QStringLiteral("burada"), kInboxDrawerID), 1);
    store->connect(account(), transport());
    test::await(store->synchronize());
    ASSERT_EQ(workspace.layout(kToken).revision, 1);

    workspace.setLayout(kToken, {0, std::nullopt});
    test::await(store->synchronize());
    ASSERT_EQ(workspace.requests("PUT").size(), 2);
    EXPECT_EQ(workspace.requests("PUT").last().json().object().value("revision"), 0);
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value_or(QJsonObject())), QStringList{"burada"});
    EXPECT_EQ(texts(store->items()), QStringList{"burada"});
    EXPECT_EQ(store->syncStatus(), kSynced);
    EXPECT_EQ(readObject(accountFile()).value("revision"), 1);
    EXPECT_EQ(readObject(accountFile()).value("pending"), false);

    // The upload fails: the layout waits as pending, and the next pass sends it.
    workspace.setLayout(kToken, {0, std::nullopt});
    workspace.interceptNext("PUT", [](const RecordedRequest&) { return std::optional(answerWith(500)); });
    test::await(store->synchronize());
    EXPECT_EQ(store->syncStatus(), kFailed);
    EXPECT_EQ(readObject(accountFile()).value("pending"), true);
    test::await(store->synchronize());
    EXPECT_EQ(texts(workspace.layout(kToken).snapshot.value_or(QJsonObject())), QStringList{"burada"});
    EXPECT_EQ(store->syncStatus(), kSynced);
}

// Each removal made on another machine backs up both layouts here; only the newest few backups stay.
TEST_F(PocketSyncTest, OnlyTheNewestBackupsOfRemovalsMadeElsewhereStay) {
    QStringList eight;
    for (int index = 0; index < 8; ++index) eight << QStringLiteral("öğe %1").arg(index);
    workspace.storeElsewhere(kToken, layoutOf(eight));
    auto store = makeStore(false);
    store->connect(account(), transport());
    test::await(store->synchronize());
    ASSERT_EQ(store->items().size(), 8);

    QStringList made;  // the backups in the order they were written
    const QDateTime longAgo = clock.now().addDays(-1);
    for (int removal = 0; removal < 7; ++removal) {
        QJsonObject layout = workspace.layout(kToken).snapshot.value();
        QJsonArray items = layout.value("items").toArray();
        items.removeFirst();
        layout.insert("items", items);
        workspace.storeElsewhere(kToken, layout);
        test::await(store->synchronize());
        ASSERT_EQ(store->items().size(), 7 - removal);
        const QStringList found = backups(accountFile(), QStringLiteral("removed"));
        QStringList added;
        for (const QString& backup : found) {
            if (!made.contains(backup)) added << backup;
        }
        ASSERT_EQ(added.size(), 1) << "after removal " << removal;
        made << added;
        // Written a minute apart, so that their times tell them apart however fast this runs.
        QFile written(added.first());
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        ASSERT_TRUE(written.setFileTime(longAgo.addSecs(60 * removal), QFileDevice::FileModificationTime));
        EXPECT_EQ(found.size(), std::min<qsizetype>(removal + 1, DrawerSync::kRemovedBackupsKept));
    }
    QStringList kept = backups(accountFile(), QStringLiteral("removed"));
    QStringList newest = made.mid(made.size() - DrawerSync::kRemovedBackupsKept);
    kept.sort();
    newest.sort();
    EXPECT_EQ(kept, newest);
}

TEST(PocketSharedStoreTest, ALocalDrawerTakenOverByAnAccountStartsEmptyAndReadOnly) {
    test::TemporaryEnvironment environment;
    writeFile(environment.dataDir() + QStringLiteral("/pocket.json"),
              R"({"version":2,"drawers":[{"id":"inbox","name":"Gelenler"}],"items":[{"id":)"
              R"("5D3C3E1A-0B1C-4C47-9E0E-6B9B9A2B4F10","kind":"text","value":"hesabın","addedAt":1}]})");
    writeFile(environment.dataDir() + QStringLiteral("/pocket.json.account-owner"), QByteArray(64, 'a'));
    PocketStore& store = PocketStore::shared();
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_EQ(store.syncStatus(), kSignedOut);
    EXPECT_EQ(store.add(QStringLiteral("yeni"), kInboxDrawerID), 0);
}

}  // namespace
}  // namespace tavlo::pocket
