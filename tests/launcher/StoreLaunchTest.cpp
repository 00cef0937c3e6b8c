#include <QDir>
#include <QMimeDatabase>
#include <QTest>

#include <limits>

#include "StoreFixture.h"
#include "core/Dates.h"
#include "launcher/ItemCoding.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/LateFailingOpener.h"

namespace tavlo::launcher {
namespace {

using ::tavlo::test::ApplicationsTree;

class StoreLaunchTest : public StoreFixture {
protected:
    static Item launched(Item item, qint64 count, double lastOpened) {
        item.usage = ItemUsage{*item.value, item.type, count, core::dateFromSecondsSinceReferenceDate(lastOpened)};
        return item;
    }
    const Item& stored(const Store& store, const Item& item) {
        for (const Item& candidate : store.items()) {
            if (candidate.id == item.id) return candidate;
        }
        throw std::runtime_error("not stored");
    }
};

TEST_F(StoreLaunchTest, OpeningALinkRecordsALaunchOnlyWhenTheDesktopOpenedIt) {
    const Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com/a"));
    const Item invalid(QStringLiteral("Bad"), item_types::kUrl, QStringLiteral("https://exa mple.com"));
    const auto store = storeWith({link, invalid});

    store->open(invalid);
    EXPECT_TRUE(workspace.openedUrls.isEmpty());

    workspace.openUrlSucceeds = false;
    store->open(link);
    EXPECT_EQ(stored(*store, link).launchCount(), 0);

    workspace.openUrlSucceeds = true;
    store->open(link);
    EXPECT_EQ(workspace.openedUrls.last(), QUrl("https://example.com/a"));
    EXPECT_EQ(stored(*store, link).launchCount(), 1);
    EXPECT_EQ(stored(*store, link).lastOpened(), clock.now());
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

// Where the user asked, the status line says which entry did not open and why; nothing counts as a launch.
TEST_F(StoreLaunchTest, AnEntryThatDoesNotOpenSaysSoOnTheStatusLine) {
    const QString editor = writeApp("editor.desktop", "Editor");
    const QString notOpened =
        QStringLiteral("açılamadı: açacak bir uygulama bulunamadı ya da uygulama açılırken hata verip kapandı.");
    struct Case {
        Item item;
        QString told;
        bool desktopAnswers;
    };
    const QList<Case> cases = {
        {Item(QStringLiteral("Bozuk"), item_types::kUrl, QStringLiteral("https://exa mple.com")),
         QStringLiteral("“Bozuk” açılamadı: adres geçerli değil."), false},
        {Item(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com")),
         QStringLiteral("“Site” ") + notOpened, false},
        {Item(QStringLiteral("Notlar"), item_types::kFile, QStringLiteral("~/notlar.txt")),
         QStringLiteral("“Notlar” ") + notOpened, false},
        {Item(QStringLiteral("Gitmiş"), item_types::kApp, QStringLiteral("not-installed")),
         QStringLiteral("“Gitmiş” açılamadı: uygulama bu bilgisayarda bulunamadı."), false},
        {Item(QStringLiteral("Editör"), item_types::kApp, QStringLiteral("editor")),
         QStringLiteral("“Editör” açılamadı: uygulama başlatılamadı ya da açılırken hata verip kapandı."), true},
    };
    QList<Item> items;
    for (const Case& entry : cases) items << entry.item;
    const auto store = storeWith(items);
    workspace.openUrlSucceeds = false;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.item.name.toStdString());
        store->open(entry.item);
        if (entry.desktopAnswers) {
            ASSERT_EQ(workspace.pendingOpens.size(), 1);
            EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, editor);
            EXPECT_NE(store->dropMessage(), entry.told) << "nothing is told before the desktop answers";
            workspace.answerOpens(false);
        }
        EXPECT_EQ(store->dropMessage(), entry.told);
        EXPECT_EQ(stored(*store, entry.item).launchCount(), 0);
    }
}

// A drop's receipt clears itself after a while; a failure told after it stays until another message takes its place.
TEST_F(StoreLaunchTest, AFailureIsNotTakenAwayByTheClearingOfAnEarlierReceipt) {
    const Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com"));
    const auto store = storeWith({link});
    store->addDroppedURLs({QUrl(QStringLiteral("https://drop.example"))});
    ASSERT_EQ(store->dropMessage(), QStringLiteral("1 öğe eklendi"));
    workspace.openUrlSucceeds = false;
    store->open(link);
    clock.advance(Store::kDropMessageLifetime * 2);
    EXPECT_EQ(store->dropMessage(),
              QStringLiteral("“Site” açılamadı: açacak bir uygulama bulunamadı ya da uygulama açılırken hata verip "
                             "kapandı."));
}

TEST_F(StoreLaunchTest, OpeningAFileExpandsTheHomeFolder) {
    const Item file(QStringLiteral("Notes"), item_types::kFile, QStringLiteral("~/notes.txt"));
    const auto store = storeWith({file, Item(QStringLiteral("-"), item_types::kSeparator)});
    store->open(file);
    store->open(store->items()[1]);
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(environment.homeDir() + "/notes.txt")});
    EXPECT_EQ(stored(*store, file).launchCount(), 1);
}

TEST_F(StoreLaunchTest, AnApplicationLaunchIsRecordedAtTheTimeOfASuccessfulReport) {
    const QString path = writeApp("editor.desktop", "Editor");
    const Item editor(QStringLiteral("Editor"), item_types::kApp, QStringLiteral("editor"));
    const Item missing(QStringLiteral("Gone"), item_types::kApp, QStringLiteral("not-installed"));
    const auto store = storeWith({editor, missing});

    store->open(missing);
    EXPECT_TRUE(workspace.pendingOpens.isEmpty());

    store->open(editor);
    ASSERT_EQ(workspace.pendingOpens.size(), 1);
    EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, path);
    clock.advance(std::chrono::seconds(7));
    workspace.answerOpens(true);
    EXPECT_EQ(stored(*store, editor).launchCount(), 1);
    EXPECT_EQ(stored(*store, editor).lastOpened(), clock.now());

    store->open(editor);
    workspace.answerOpens(false);
    EXPECT_EQ(stored(*store, editor).launchCount(), 1);
}

TEST_F(StoreLaunchTest, AReportArrivingAfterTheStoreIsGoneDoesNothing) {
    writeApp("editor.desktop", "Editor");
    auto store = storeWith({Item(QStringLiteral("Editor"), item_types::kApp, QStringLiteral("editor"))});
    store->open(store->items()[0]);
    ASSERT_EQ(workspace.pendingOpens.size(), 1);
    // The report is bound to the store's own life: its context goes with the store.
    ASSERT_FALSE(workspace.pendingOpens[0].context.isNull());
    store.reset();
    EXPECT_TRUE(workspace.pendingOpens[0].context.isNull());
    workspace.answerOpens(true);
    EXPECT_TRUE(workspace.pendingOpens.isEmpty());
}

TEST_F(StoreLaunchTest, RecordingFindsTheStoredEntryByIdTargetOrApplication) {
    writeApp("editor.desktop", "Editor");
    const QString editorPath = tree.userFolder() + "/editor.desktop";
    const Item byPath(QStringLiteral("Editor"), item_types::kApp, editorPath);
    const Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://old.example"));
    Item linkTwin(QStringLiteral("Site twin"), item_types::kUrl, QStringLiteral("https://old.example"));
    const auto store = storeWith({byPath, link, linkTwin});
    const QDateTime at = clock.now();

    // A stale copy (the value was edited since) counts on the first other entry with the old value.
    Item stale = link;
    Item edited = link;
    edited.value = QStringLiteral("https://new.example");
    QList<Item> items = store->items();
    items[1] = edited;
    store->setItems(items);
    store->recordLaunch(stale, at);
    EXPECT_EQ(stored(*store, link).launchCount(), 0);
    EXPECT_EQ(stored(*store, linkTwin).launchCount(), 1);

    // An application named otherwise counts on the entry that resolves to the same file.
    store->recordLaunch(Item(QStringLiteral("E"), item_types::kApp, QStringLiteral("editor.desktop")), at);
    EXPECT_EQ(stored(*store, byPath).launchCount(), 1);

    store->recordLaunch(Item(QStringLiteral("Nothing"), item_types::kUrl, QStringLiteral("https://other")), at);
    store->recordLaunch(Item(QStringLiteral("No value"), item_types::kUrl), at);
    store->recordLaunch(Item(QStringLiteral("Custom"), QStringLiteral("custom"), QStringLiteral("x")), at);
    EXPECT_EQ(stored(*store, linkTwin).launchCount(), 1);
}

TEST_F(StoreLaunchTest, TheCountStopsAtTheLargest64BitInteger) {
    const Item full = launched(Item(QStringLiteral("Full"), item_types::kUrl, QStringLiteral("https://full.example")),
                               std::numeric_limits<qint64>::max(), 10);
    const auto store = storeWith({full});
    store->recordLaunch(full, clock.now());
    EXPECT_EQ(stored(*store, full).usage->count, std::numeric_limits<qint64>::max());
    EXPECT_EQ(stored(*store, full).lastOpened(), clock.now());
}

TEST_F(StoreLaunchTest, FrequentItemsRankExistingTargetsByCountThenDateThenPosition) {
    writeApp("editor.desktop", "Editor");
    ApplicationsTree::write(environment.homeDir() + "/notes.txt", "x");
    const Item a = launched(Item(QStringLiteral("a"), item_types::kUrl, QStringLiteral("https://a.example")), 3, 100);
    const Item b = launched(Item(QStringLiteral("b"), item_types::kUrl, QStringLiteral("http://b.example")), 3, 200);
    const Item never1(QStringLiteral("never 1"), item_types::kFile, QStringLiteral("~/notes.txt"));
    const Item never2(QStringLiteral("never 2"), item_types::kApp, QStringLiteral("editor"));
    const Item once =
        launched(Item(QStringLiteral("once"), item_types::kUrl, QStringLiteral("https://c.example")), 1, 5);
    const QList<Item> leftOut = {
        launched(Item(QStringLiteral("ftp"), item_types::kUrl, QStringLiteral("ftp://files.example")), 9, 1),
        launched(Item(QStringLiteral("no host"), item_types::kUrl, QStringLiteral("https:///path")), 9, 1),
        launched(Item(QStringLiteral("gone"), item_types::kFile, QStringLiteral("~/missing.txt")), 9, 1),
        launched(Item(QStringLiteral("gone app"), item_types::kApp, QStringLiteral("missing")), 9, 1),
        Item(QStringLiteral("empty"), item_types::kUrl, QString()),
        Item(QStringLiteral("-"), item_types::kSeparator),
    };
    const auto store = storeWith(QList<Item>{never1, a} + leftOut + QList<Item>{once, never2, b});

    QStringList names;
    for (const Item& item : store->frequentItems(10)) names << item.name;
    EXPECT_EQ(names, QStringList({"b", "a", "once", "never 1", "never 2"}));
    EXPECT_EQ(store->frequentItems(2).size(), 2);
    EXPECT_TRUE(store->frequentItems(0).isEmpty());
    EXPECT_TRUE(store->frequentItems(-1).isEmpty());
}

TEST_F(StoreLaunchTest, IconsComeFromTheDesktopAndAreCachedByKindAndTarget) {
    const QString editorPath = writeApp("editor.desktop", "Editor");
    const QString notes = ApplicationsTree::write(environment.homeDir() + "/notes.txt", "x");
    QPixmap pixel(4, 4);
    pixel.fill(Qt::red);
    workspace.applicationIcons.insert(editorPath, QIcon(pixel));
    workspace.fileIcons.insert(notes, QIcon(pixel));
    workspace.symbolIcons.insert(platform::Workspace::Symbol::Globe, QIcon(pixel));
    workspace.symbolIcons.insert(platform::Workspace::Symbol::QuestionMark, QIcon(pixel));
    const auto store = storeWith({});

    EXPECT_TRUE(store->icon(Item(QStringLiteral("-"), item_types::kSeparator)).isNull());
    EXPECT_TRUE(store->icon(Item(QStringLiteral("?"), QStringLiteral("custom"), QStringLiteral("x"))).isNull());
    EXPECT_EQ(workspace.iconLookups, 0);

    const Item notesA(QStringLiteral("a"), item_types::kFile, QStringLiteral("~/notes.txt"));
    const Item notesB(QStringLiteral("b"), item_types::kFile, QStringLiteral("~/notes.txt"));
    EXPECT_EQ(store->icon(notesA).cacheKey(), workspace.fileIcons[notes].cacheKey());
    EXPECT_EQ(store->icon(notesB).cacheKey(), workspace.fileIcons[notes].cacheKey());
    EXPECT_EQ(workspace.iconLookups, 1);

    EXPECT_FALSE(store->icon(Item(QStringLiteral("E"), item_types::kApp, QStringLiteral("editor"))).isNull());
    const QIcon globe = store->icon(Item(QStringLiteral("bad"), item_types::kUrl, QStringLiteral("not a url")));
    EXPECT_EQ(globe.cacheKey(), workspace.symbolIcons[platform::Workspace::Symbol::Globe].cacheKey());
    const QIcon unknown = store->icon(Item(QStringLiteral("?"), item_types::kApp, QStringLiteral("missing")));
    EXPECT_EQ(unknown.cacheKey(), workspace.symbolIcons[platform::Workspace::Symbol::QuestionMark].cacheKey());
    EXPECT_EQ(workspace.iconLookups, 4);

    // A file created after its icon was first asked for keeps the question mark.
    const Item later(QStringLiteral("later"), item_types::kFile, QStringLiteral("~/later.txt"));
    store->icon(later);
    ApplicationsTree::write(environment.homeDir() + "/later.txt", "x");
    EXPECT_EQ(store->icon(later).cacheKey(), unknown.cacheKey());
}

TEST_F(StoreLaunchTest, DeletingAndMovingRewriteTheList) {
    const Item a(QStringLiteral("a"), item_types::kUrl, QStringLiteral("https://a"));
    const Item b(QStringLiteral("b"), item_types::kUrl, QStringLiteral("https://b"));
    const Item c(QStringLiteral("c"), item_types::kUrl, QStringLiteral("https://c"));
    const Item d(QStringLiteral("d"), item_types::kUrl, QStringLiteral("https://d"));
    const auto store = storeWith({a, b, c});

    store->move({0}, 2);
    EXPECT_EQ(store->items(), QList<Item>({b, a, c}));
    store->move({0, 1}, 3);
    EXPECT_EQ(store->items(), QList<Item>({c, b, a}));
    store->move({2}, 0);
    EXPECT_EQ(store->items(), QList<Item>({a, c, b}));

    store->setItems({a, b, c, d});
    store->deleteItems({1, 3});
    EXPECT_EQ(store->items(), QList<Item>({a, c}));
    QFile::remove(location.itemsPath);
    store->deleteItem(QUuid::createUuid());
    EXPECT_EQ(decodeItems(read(location.itemsPath)), QList<Item>({a, c}));
    store->deleteItem(a.id);
    EXPECT_EQ(store->items(), QList<Item>({c}));
}

TEST_F(StoreLaunchTest, LaunchAtLoginShowsTheRealStatusAfterEachChange) {
    loginItem.current = platform::LoginItem::Status::Enabled;
    const auto store = storeWith({});
    EXPECT_TRUE(store->launchAtLogin());
    QSignalSpy changed(store.get(), &Store::launchAtLoginChanged);

    store->setLaunchAtLogin(false);
    EXPECT_FALSE(store->launchAtLogin());

    loginItem.statusAfterRegistering = platform::LoginItem::Status::RequiresApproval;
    store->setLaunchAtLogin(true);
    EXPECT_FALSE(store->launchAtLogin());

    loginItem.statusAfterRegistering = platform::LoginItem::Status::Enabled;
    loginItem.failure = QStringLiteral("denied");
    {
        const LogLines log;
        store->setLaunchAtLogin(true);
        EXPECT_EQ(log.startingWith("Login item hatasi: "), "Login item hatasi: denied");
    }
    EXPECT_FALSE(store->launchAtLogin());

    loginItem.failure.reset();
    store->setLaunchAtLogin(true);
    EXPECT_TRUE(store->launchAtLogin());
    EXPECT_EQ(changed.count(), 2);
}

// The desktop's only opener starts, so the start itself succeeds, and ends with an error a moment later. Every entry
// and the list's own file say so on the status line, and no launch is counted.
class StoreLateOpenerFailureTest : public StoreLaunchTest {
protected:
    // The items file's type as this desktop reads it: the private data folders may hold no MIME database.
    static QString itemsFileType(const QString& path) {
        ::tavlo::test::ApplicationsTree::write(path, "[]");
        return QMimeDatabase().mimeTypeForFile(path).name();
    }

    const ::tavlo::test::LateFailingOpener opener{
        environment, tree, "x-scheme-handler/https;inode/directory;" + itemsFileType(location.itemsPath) + ";"};
    platform::LinuxWorkspace desktop{clock, platform::kStartPatience};
};

TEST_F(StoreLateOpenerFailureTest, EveryOpeningSaysSoWhereItWasAsked) {
    // A folder kept as a file entry: its type needs no MIME database.
    ASSERT_TRUE(QDir().mkpath(environment.homeDir() + "/Belgeler"));
    const Item link(QStringLiteral("Haberler"), item_types::kUrl, QStringLiteral("https://haber.example/"));
    const Item folder(QStringLiteral("Belgeler"), item_types::kFile, QStringLiteral("~/Belgeler"));
    const Item application(QStringLiteral("Açıcı"), item_types::kApp, opener.desktopFile());
    const QString notOpened =
        QStringLiteral("açılamadı: açacak bir uygulama bulunamadı ya da uygulama açılırken hata verip kapandı.");
    ::tavlo::test::ApplicationsTree::write(location.itemsPath, *encodeItems({link, folder, application}, nullptr));
    const auto store = makeStore(desktop);
    struct Case {
        const char* name;
        std::function<void()> open;
        QString told;
    };
    const QList<Case> cases = {
        {"a link", [&] { store->open(link); }, QStringLiteral("“Haberler” ") + notOpened},
        {"a file", [&] { store->open(folder); }, QStringLiteral("“Belgeler” ") + notOpened},
        {"an application", [&] { store->open(application); },
         QStringLiteral("“Açıcı” açılamadı: uygulama başlatılamadı ya da açılırken hata verip kapandı.")},
        {"the list's own file", [&] { store->editConfigFile(); },
         QStringLiteral("Başlatıcı listesi açılamadı: açacak bir uygulama bulunamadı ya da uygulama açılırken hata "
                        "verip kapandı. Liste %1 dosyasında; bir metin düzenleyiciyle açabilirsin.")
             .arg(location.itemsPath)},
    };
    for (const Case& opening : cases) {
        SCOPED_TRACE(opening.name);
        opener.forget();
        opening.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return store->dropMessage() == opening.told; }, 10000))
            << store->dropMessage().value_or(QString()).toStdString();
        EXPECT_TRUE(opener.started()) << "the opener started before it failed";
    }
    for (const Item& entry : store->items()) EXPECT_EQ(entry.launchCount(), 0) << entry.name.toStdString();
}

TEST(ApplicationOpenerTest, RestoringOpensTheEntryOrRaisesTheWindows) {
    platform::MemoryWorkspace workspace;
    ApplicationOpener opener(workspace);
    opener.restore({42, QStringLiteral("/apps/editor.desktop"), {7}});
    ASSERT_EQ(workspace.pendingOpens.size(), 1);
    EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, "/apps/editor.desktop");
    EXPECT_TRUE(workspace.activated.isEmpty());

    opener.restore({43, std::nullopt, {8, 9}});
    ASSERT_EQ(workspace.activated.size(), 1);
    EXPECT_EQ(workspace.activated[0].windows, QList<quint32>({8, 9}));
}

}  // namespace
}  // namespace tavlo::launcher
