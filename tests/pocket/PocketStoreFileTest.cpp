#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "PocketFixture.h"
#include "base/DeploymentConfig.h"
#include "core/Uuid.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketCoding.h"
#include "support/FileSizeLimit.h"
#include "support/StaleTemporary.h"

namespace tavlo::pocket {
namespace {

using PocketStoreFileTest = PocketFixture;

QByteArray formatOne(const QString& text) {
    const PocketItem item = PocketItem::made(PocketItem::Kind::Text, text, QDateTime(QDate(2024, 1, 1), {}, Qt::UTC));
    return "[\n  " + itemBytes(item) + "\n]\n";
}

TEST_F(PocketStoreFileTest, FreshStoreShowsTheInboxAndWritesNothingUntilAChange) {
    const auto store = makeStore();
    EXPECT_EQ(store->drawers(), QList<PocketDrawer>{PocketDrawer::inbox()});
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->selectedFolder(), QStringLiteral("inbox"));
    EXPECT_EQ(store->selectedSurface(), QStringLiteral("pocket"));
    EXPECT_EQ(store->syncStatus(), QStringLiteral("Bu bilgisayarda saklanıyor"));
    EXPECT_FALSE(QFile::exists(storagePath));

    EXPECT_EQ(store->add(QStringLiteral("not"), QStringLiteral("inbox")), 1);
    const QJsonObject written = QJsonDocument::fromJson(storedBytes()).object();
    EXPECT_EQ(written.value("version").toInt(), 2);
    EXPECT_EQ(written.value("importedShortcutIDs").toArray(), QJsonArray());
    EXPECT_EQ(written.value("importedFolderNames").toArray(), QJsonArray());
    EXPECT_EQ(written.value("selectedFolder").toString(), QStringLiteral("inbox"));
    const QJsonObject item = written.value("items").toArray().first().toObject();
    EXPECT_EQ(item.value("id").toString(), item.value("id").toString().toUpper());
    // Seconds since 2001-01-01: the fake clock stands at 2024-05-01 12:00 UTC.
    EXPECT_EQ(item.value("addedAt").toDouble(), 736257600.0);
    EXPECT_EQ(QFileInfo(storagePath).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    const auto reread = makeStore();
    EXPECT_EQ(reread->items(), store->items());
}

TEST_F(PocketStoreFileTest, UnknownSelectionsFallBackAndMissingSurfaceIsPocket) {
    writeFile(storagePath, R"({"version":2,"drawers":[{"id":"A","name":"İş"}],"items":[],"selectedFolder":"gone"})");
    const auto store = makeStore();
    EXPECT_EQ(store->selectedFolder(), QStringLiteral("A"));
    EXPECT_EQ(store->selectedSurface(), QStringLiteral("pocket"));
    EXPECT_FALSE(store->error());
}

TEST_F(PocketStoreFileTest, FormatOneIsBackedUpOnceAndRewrittenAsFormatTwoAtTheNextChange) {
    const QByteArray first = formatOne(QStringLiteral("eski"));
    writeFile(storagePath, first);
    const auto store = makeStore();
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->drawers(), QList<PocketDrawer>{PocketDrawer::inbox()});
    EXPECT_EQ(storedBytes(), first);
    QFile backup(storagePath + ".v1-backup");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), first);
    backup.close();

    store->update(store->items().first(), std::nullopt, true);
    EXPECT_EQ(snapshotFromBytes(storedBytes()).version, 2);

    writeFile(storagePath, formatOne(QStringLiteral("başka")));
    const auto later = makeStore();
    EXPECT_EQ(later->items().first().value, QStringLiteral("başka"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), first);
}

// A form this program does not know, or a file it cannot open, is no damage it may set aside.
TEST_F(PocketStoreFileTest, UnreadableFileIsKeptAndRefusesChanges) {
    const QString keptNotice = QStringLiteral(
                                   "Çekmece dosyası %1 olduğu gibi korunuyor; çekmecedeki değişiklikler "
                                   "kaydedilmeyecek. Dosyayı başka bir yere taşıyıp Zibo’yu kapatıp yeniden "
                                   "açarsan çekmeceler bu dosyadaki kayıtlar olmadan, yeni bir dosyayla açılır ve "
                                   "değişiklikler yeniden kaydedilir.")
                                   .arg(storagePath);
    // A file of a version above this program's was written by a newer one, and the user is told so.
    const QString newerNotice = QStringLiteral(
                                    "Çekmece dosyası %1 Zibo’nun daha yeni bir sürümüyle yazılmış; bu sürüm onu "
                                    "okuyamadığı için dosya olduğu gibi korunuyor ve çekmecedeki değişiklikler "
                                    "kaydedilmeyecek. Zibo’nun yeni sürümünü kullanırsan çekmecelerin olduğu gibi "
                                    "açılır.")
                                    .arg(storagePath);
    const QList<QByteArray> unreadable = {
        R"({"version":3,"drawers":[],"items":[]})",
        R"({"version":3,"drawers":[{"id":"inbox","name":"Gelenler","color":"mavi"}],"items":[],"yeni":{}})",
    };
    for (const QByteArray& bytes : unreadable) {
        writeFile(storagePath, bytes);
        const auto store = makeStore();
        EXPECT_EQ(store->error(), QStringLiteral("Çekmece okunamadı. Mevcut kayıt dosyası korundu."));
        EXPECT_EQ(store->add(QStringLiteral("not"), QStringLiteral("inbox")), 0);
        EXPECT_EQ(store->error(), QStringLiteral("Mevcut çekmece okunamadığı için üzerine yazılmadı."));
        EXPECT_EQ(store->errorLine(),
                  QStringLiteral("Mevcut çekmece okunamadığı için üzerine yazılmadı.") + u'\n' + newerNotice);
        EXPECT_TRUE(store->items().isEmpty());
        EXPECT_EQ(storedBytes(), bytes);
        EXPECT_FALSE(QFile::exists(storagePath + ".v1-backup"));
    }
    QFile::remove(storagePath);
    ASSERT_TRUE(QDir().mkpath(storagePath));
    const auto store = makeStore();
    EXPECT_EQ(store->errorLine(),
              QStringLiteral("Çekmece okunamadı. Mevcut kayıt dosyası korundu.") + u'\n' + keptNotice);
    EXPECT_EQ(store->add(QStringLiteral("not"), QStringLiteral("inbox")), 0);
    EXPECT_TRUE(QFileInfo(storagePath).isDir());
    EXPECT_FALSE(QFile::exists(storagePath + ".damaged"));
}

// One damaged value costs only the drawer or item holding it: the rest is kept,
// the file as it was is set aside byte for byte, the user is told where, and
// changes go on.
TEST_F(PocketStoreFileTest, ADamagedFileKeepsWhatStillReadsSetsTheFileAsideAndTakesChanges) {
    const QDateTime added(QDate(2024, 1, 1), {}, Qt::UTC);
    const PocketItem plan = PocketItem::made(PocketItem::Kind::Text, QStringLiteral("plan"), added);
    QByteArray wrongType = itemBytes(PocketItem::made(PocketItem::Kind::Text, QStringLiteral("bozuk"), added));
    wrongType.replace("\"bozuk\"", "5");
    const QByteArray drawers = R"("drawers":[{"id":"inbox","name":"Gelenler"},{"id":"A","name":"İş"},{"id":"B"}])";
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList drawerNames;
        QStringList texts;
        const char* told;
    };
    const QList<Case> cases = {
        {"a wrong-typed item value",
         R"({"version":2,)" + drawers + R"(,"items":[)" + itemBytes(plan) + "," + wrongType +
             R"(],"selectedFolder":"A","selectedSurface":7})",
         {"Gelenler", "İş"},
         {"plan"},
         "Çekmece dosyasının bir kısmı okunamadı. Korunan: 2 çekmece, 1 öğe; okunamayan: 1 çekmece, 1 öğe."},
        {"a cut text",
         R"({"version":2,)" + drawers + R"(,"selectedFolder":"A","items":[)" + itemBytes(plan) + ",{\"id\":",
         {"Gelenler", "İş"},
         {"plan"},
         "Çekmece dosyasının bir kısmı okunamadı. Korunan: 2 çekmece, 1 öğe; okunamayan: 1 çekmece, 1 öğe. Dosya "
         "yarıda kesilmiş; kesildiği yerden sonrası okunamadı."},
        {"no JSON at all", "not json", {"Gelenler"}, {}, "Çekmece dosyası okunamadı; çekmeceler boş açıldı."},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        QDir(environment.dataDir()).removeRecursively();
        writeFile(storagePath, damaged.bytes);
        const auto store = makeStore();
        QStringList names;
        for (const PocketDrawer& drawer : store->drawers()) names << drawer.name;
        EXPECT_EQ(names, damaged.drawerNames);
        QStringList texts;
        for (const PocketItem& item : store->items()) texts << item.value;
        EXPECT_EQ(texts, damaged.texts);
        const QString copy = storagePath + QStringLiteral(".damaged");
        QFile kept(copy);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged.bytes);
        EXPECT_EQ(store->error(), std::nullopt);
        const QString notice =
            QString::fromUtf8(damaged.told) + QStringLiteral(" Hasarlı dosya %1 olarak saklandı.").arg(copy);
        EXPECT_EQ(store->errorLine(), notice);

        // Changes go on, and a successful one leaves the notice standing.
        EXPECT_EQ(store->add(QStringLiteral("yeni"), QStringLiteral("inbox")), 1);
        EXPECT_EQ(store->errorLine(), notice);
        const auto reread = makeStore();
        EXPECT_EQ(reread->items(), store->items());
        EXPECT_EQ(reread->drawers(), store->drawers());
        EXPECT_EQ(reread->errorLine(), std::nullopt);
        EXPECT_TRUE(QFile::exists(copy));
    }
}

// Whatever kind of damage an entry has, and whether it lies before or after
// the good ones, what a start shows is every drawer and item that reads whole,
// and the notice counts what was kept and what was not.
TEST_F(PocketStoreFileTest, EveryEntryThatReadsWholeIsShownWhereverTheDamagedOneLies) {
    const QDateTime added(QDate(2024, 1, 1), {}, Qt::UTC);
    const auto item = [&](const char* text, const char* drawerID, const QByteArray& from = {},
                          const QByteArray& to = {}) {
        PocketItem made = PocketItem::made(PocketItem::Kind::Text, QString::fromUtf8(text), added);
        made.drawerID = QString::fromLatin1(drawerID);
        made.pinned = true;
        QByteArray bytes = itemBytes(made);
        if (!from.isEmpty()) bytes.replace(from, to);
        return bytes;
    };
    const QByteArrayList goodDrawers = {R"({"id":"inbox","name":"Gelenler"})", R"({"id":"A","name":"İş"})"};
    const QByteArrayList goodItems = {item("plan", "A"), item("liste", "inbox")};
    struct Damage {
        const char* name;
        QByteArray drawer;  // a damaged drawer entry, if any
        QByteArray item;
        QStringList shown;  // the damaged entry's own items as shown ("text @ drawer")
        QString told;
    };
    const QString counted = QStringLiteral(
        "Çekmece dosyasının bir kısmı okunamadı. Korunan: %1 çekmece, %2 öğe; "
        "okunamayan: %3 çekmece, %4 öğe.");
    const QList<Damage> damages = {
        {"a wrong-typed item value", {}, item("bozuk", "A", "\"bozuk\"", "5"), {}, counted.arg(2).arg(2).arg(0).arg(1)},
        {"an item with a wrong-typed optional member",
         {},
         item("eksik", "A", "\"pinned\":true", "\"pinned\":\"evet\""),
         {"eksik @ İş"},
         counted.arg(2).arg(3).arg(0).arg(0) + " 1 öğenin okunamayan ayrıntıları boş bırakıldı."},
        {"an item that is no object", {}, "7", {}, counted.arg(2).arg(2).arg(0).arg(1)},
        {"an item missing a colon",
         {},
         item("kopuk", "A", "\"kind\":", "\"kind\" "),
         {},
         counted.arg(2).arg(2).arg(0).arg(1)},
        {"two items run together without a comma",
         {},
         item("bitişik", "A") + item("yapışık", "inbox"),
         {},
         counted.arg(2).arg(2).arg(0).arg(2)},
        {"a drawer with a wrong-typed name",
         R"({"id":"C","name":5})",
         item("evdeki", "C"),
         {"evdeki @ Gelenler"},
         counted.arg(2).arg(3).arg(1).arg(0) + " Çekmecesi okunamayan 1 öğe Gelenler’e kondu."},
    };
    for (const Damage& damage : damages) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(damage.name) + (before ? ", before the good entries" : ", after them"));
            QByteArrayList drawers = goodDrawers;
            QByteArrayList items = goodItems;
            if (!damage.drawer.isEmpty()) drawers.insert(before ? 0 : drawers.size(), damage.drawer);
            items.insert(before ? 0 : items.size(), damage.item);
            const QByteArray file = R"({"version":2,"drawers":[)" + drawers.join(',') + R"(],"items":[)" +
                                    items.join(',') + R"(],"selectedFolder":"A"})";
            QDir(environment.dataDir()).removeRecursively();
            writeFile(storagePath, file);
            const auto store = makeStore();

            QStringList drawerNames;
            for (const PocketDrawer& drawer : store->drawers()) drawerNames << drawer.name;
            EXPECT_EQ(drawerNames, (QStringList{"Gelenler", "İş"}));
            QStringList shown;
            for (const PocketItem& kept : store->items()) {
                const auto holder =
                    std::find_if(store->drawers().cbegin(), store->drawers().cend(),
                                 [&](const PocketDrawer& drawer) { return drawer.id == kept.drawer(); });
                ASSERT_NE(holder, store->drawers().cend()) << kept.value.toStdString();
                shown << kept.value + " @ " + holder->name;
            }
            QStringList expected = {"plan @ İş", "liste @ Gelenler"};
            for (const QString& own : damage.shown) expected.insert(before ? 0 : expected.size(), own);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(store->selectedFolder(), QStringLiteral("A"));

            const QString copy = storagePath + QStringLiteral(".damaged");
            EXPECT_EQ(read(copy), file);
            EXPECT_EQ(store->errorLine(), damage.told + QStringLiteral(" Hasarlı dosya %1 olarak saklandı.").arg(copy));
        }
    }
}

// A file that reads whole may still hold two items or two drawers of one id, or an item of a drawer it does not
// hold: an action on one would reach both, and the item would show in no drawer. Each is set right at once, told,
// and the file as it was is kept.
TEST_F(PocketStoreFileTest, AWholeFileWithRepeatedIDsOrAMissingDrawerIsSetRightToldAndKept) {
    const QDateTime added(QDate(2024, 1, 1), {}, Qt::UTC);
    const auto item = [&](const char* text, const char* drawerID) {
        PocketItem made = PocketItem::made(PocketItem::Kind::Text, QString::fromUtf8(text), added);
        made.drawerID = QString::fromLatin1(drawerID);
        return made;
    };
    const PocketItem first = item("bir", "inbox");
    PocketItem twin = item("altı", "inbox");
    twin.id = first.id;
    const QByteArray drawers =
        R"("drawers":[{"id":"inbox","name":"Gelenler"},{"id":"A","name":"İş"},{"id":"A","name":"Ev"}])";
    const QByteArray itemsOf = itemBytes(first) + ',' + itemBytes(item("iki", "A")) + ',' +
                               itemBytes(item("üç", "inbox")) + ',' + itemBytes(item("dört", "inbox")) + ',' +
                               itemBytes(item("beş", "yok")) + ',' + itemBytes(twin);
    const QByteArray file = R"({"version":2,)" + drawers + R"(,"items":[)" + itemsOf + "]}";
    writeFile(storagePath, file);
    const auto store = makeStore();

    const QString copy = storagePath + QStringLiteral(".damaged");
    EXPECT_EQ(read(copy), file);
    EXPECT_EQ(store->errorLine(),
              QStringLiteral("Çekmece dosyasındaki bazı kayıtlar düzeltildi. Başka bir çekmeceyle aynı kimliği "
                             "taşıyan 1 çekmeceye yeni kimlik verildi. Başka bir öğeyle aynı kimliği taşıyan 1 öğeye "
                             "yeni kimlik verildi; her biri artık ayrı kaldırılıp taşınabilir. Çekmecesi dosyada "
                             "olmayan 1 öğe Gelenler’e kondu. Dosyanın önceki hali %1 olarak saklandı.")
                  .arg(copy));
    ASSERT_EQ(store->drawers().size(), 3);
    EXPECT_EQ(store->drawers().at(1).id, QStringLiteral("A"));
    EXPECT_NE(store->drawers().at(2).id, QStringLiteral("A"));
    EXPECT_EQ(store->drawers().at(2).name, QStringLiteral("Ev"));
    EXPECT_EQ(values(store->orderedItems(kInboxDrawerID)), (QStringList{"bir", "üç", "dört", "beş", "altı"}));
    EXPECT_EQ(store->items().first().id, first.id);
    EXPECT_NE(store->items().last().id, first.id);
    // Written set right at once: the next start finds nothing to set right.
    EXPECT_EQ(makeStore()->items(), store->items());

    // Removing the second of the two removes it alone.
    store->remove(store->items().last().id);
    EXPECT_EQ(values(store->orderedItems(kInboxDrawerID)), (QStringList{"bir", "üç", "dört", "beş"}));
    EXPECT_EQ(values(makeStore()->items()), (QStringList{"bir", "iki", "üç", "dört", "beş"}));
    // Deleting the renewed drawer leaves the first drawer of that id as it was.
    store->deleteDrawer(store->drawers().at(2).id);
    ASSERT_EQ(store->drawers().size(), 2);
    EXPECT_EQ(store->drawers().at(1).name, QStringLiteral("İş"));
    EXPECT_EQ(values(store->orderedItems(QStringLiteral("A"))), QStringList{"iki"});
}

// Members this version does not know, of the file and of an item, are written back as they were at every save,
// so a file a newer version wrote loses nothing here.
TEST_F(PocketStoreFileTest, UnknownMembersOfTheFileAndOfAnItemOutliveASave) {
    PocketItem plan =
        PocketItem::made(PocketItem::Kind::Text, QStringLiteral("plan"), QDateTime(QDate(2024, 1, 1), {}, Qt::UTC));
    QByteArray item = itemBytes(plan);
    item.insert(item.size() - 1, R"(,"color":"mavi","tags":["iş",{"öncelik":2}])");
    writeFile(storagePath, R"({"version":2,"drawers":[{"id":"inbox","name":"Gelenler"}],"items":[)" + item +
                               R"(],"layout":{"columns":3,"dense":true},"note":null})");
    const auto store = makeStore();
    EXPECT_EQ(store->errorLine(), std::nullopt);
    EXPECT_EQ(store->add(QStringLiteral("yeni"), QStringLiteral("inbox")), 1);
    store->update(store->items().last(), std::nullopt, true);

    const QJsonObject written = QJsonDocument::fromJson(storedBytes()).object();
    EXPECT_EQ(written.value("layout").toObject(), (QJsonObject{{"columns", 3}, {"dense", true}}));
    EXPECT_TRUE(written.contains("note"));
    EXPECT_TRUE(written.value("note").isNull());
    const QJsonArray items = written.value("items").toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject kept = items.at(1).toObject();
    EXPECT_EQ(kept.value("value").toString(), QStringLiteral("plan"));
    EXPECT_EQ(kept.value("pinned").toBool(), true);
    EXPECT_EQ(kept.value("color").toString(), QStringLiteral("mavi"));
    EXPECT_EQ(kept.value("tags").toArray(), (QJsonArray{"iş", QJsonObject{{"öncelik", 2}}}));
    EXPECT_FALSE(items.at(0).toObject().contains("color"));
    EXPECT_EQ(makeStore()->items(), store->items());
}

// A drawer's members this version does not know are written back as they were, whether the file read whole or
// was set right, through a rename of that drawer and a new drawer beside it.
TEST_F(PocketStoreFileTest, UnknownMembersOfADrawerOutliveASave) {
    const QByteArray whole = R"({"version":2,"drawers":[{"id":"inbox","name":"Gelenler","renk":"mavi"},)"
                             R"({"id":"A","name":"İş","simge":{"ad":"çanta","boyut":2},"gizli":null}],"items":[]})";
    for (const QByteArray& bytes : {whole, whole.chopped(2)}) {
        SCOPED_TRACE(bytes.constData());
        QDir(environment.dataDir()).removeRecursively();
        writeFile(storagePath, bytes);
        const auto store = makeUnmanagedStore();
        ASSERT_TRUE(store->renameDrawer(QStringLiteral("A"), QStringLiteral("Proje")));
        ASSERT_TRUE(store->createDrawer(QStringLiteral("Ev")));

        const QJsonArray drawers = QJsonDocument::fromJson(storedBytes()).object().value("drawers").toArray();
        ASSERT_EQ(drawers.size(), 3);
        EXPECT_EQ(drawers.at(0), QJsonValue(QJsonObject{{"id", "inbox"}, {"name", "Gelenler"}, {"renk", "mavi"}}));
        EXPECT_EQ(drawers.at(1), QJsonValue(QJsonObject{{"id", "A"},
                                                        {"name", "Proje"},
                                                        {"simge", QJsonObject{{"ad", "çanta"}, {"boyut", 2}}},
                                                        {"gizli", QJsonValue::Null}}));
        EXPECT_EQ(drawers.at(2).toObject().keys(), (QStringList{"id", "name"}));
        EXPECT_EQ(makeUnmanagedStore()->drawers(), store->drawers());
    }
}

TEST_F(PocketStoreFileTest, FailedWriteTakesTheChangeBackAndKeepsTheOldFile) {
    const auto store = makeStore();
    store->add(QStringLiteral("bir"), QStringLiteral("inbox"));
    const QList<PocketItem> before = store->items();
    breakStorage();
    QSignalSpy itemsChanged(store.get(), &PocketStore::itemsChanged);
    EXPECT_EQ(store->add(QStringLiteral("iki"), QStringLiteral("inbox")), 0);
    EXPECT_EQ(store->items(), before);
    EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
    // Only what was written is published: the item never showed, so it never had to disappear.
    EXPECT_EQ(itemsChanged.count(), 0);
}

TEST_F(PocketStoreFileTest, AFullDiskIsReportedKeepsTheSavedFileAndTheNextWriteSucceeds) {
    const auto store = makeStore();
    store->add(QStringLiteral("bir"), QStringLiteral("inbox"));
    const QByteArray saved = storedBytes();
    {
        const test::FileSizeLimit full(64);
        EXPECT_EQ(store->add(QStringLiteral("iki"), QStringLiteral("inbox")), 0);
        EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
    }
    EXPECT_EQ(storedBytes(), saved);
    EXPECT_EQ(store->add(QStringLiteral("iki"), QStringLiteral("inbox")), 1);
    EXPECT_EQ(store->error(), std::nullopt);
    EXPECT_EQ(makeStore()->items().size(), 2);
}

// A damaged drawer file whose readable part cannot be written (a full disk) stays in its place, told as kept: the
// next start, with room again, takes what reads of it then. Nothing is lost to a start with empty drawers.
TEST_F(PocketStoreFileTest, WhatReadsOfADamagedFileThatCannotBeWrittenIsTakenAtTheNextStart) {
    QByteArray items;
    for (int i = 0; i < 24; ++i) {
        if (i > 0) items += ',';
        items += itemBytes(PocketItem::made(PocketItem::Kind::Text, QStringLiteral("metin %1").arg(i), clock.now()));
    }
    const QByteArray damaged = R"({"version":2,"drawers":[{"id":"inbox","name":"Gelenler"},{"id":"A","name":"İş"}],)"
                               R"("items":[)" +
                               items + R"(,{"id":)";
    writeFile(storagePath, damaged);
    {
        const test::FileSizeLimit full(64);
        const auto store = makeStore();
        EXPECT_EQ(storedBytes(), damaged);
        EXPECT_FALSE(QFile::exists(storagePath + QStringLiteral(".damaged")));
        EXPECT_EQ(store->errorLine(), QStringLiteral("Çekmece okunamadı. Mevcut kayıt dosyası korundu.") + u'\n' +
                                          DamagedDrawerFile::keptInPlaceNotice(storagePath));
        EXPECT_EQ(store->add(QStringLiteral("yeni"), QStringLiteral("inbox")), 0) << "nothing written over it";
    }
    const auto restarted = makeStore();
    EXPECT_EQ(restarted->items().size(), 24);
    ASSERT_EQ(restarted->drawers().size(), 2);
    EXPECT_EQ(restarted->drawers().last().name, QStringLiteral("İş"));
    EXPECT_EQ(read(storagePath + QStringLiteral(".damaged")), damaged);
    EXPECT_TRUE(restarted->errorLine()->startsWith(QStringLiteral("Çekmece dosyasının bir kısmı okunamadı.")));
    EXPECT_EQ(makeStore()->items().size(), 24) << "what was kept is on disk";
}

TEST_F(PocketStoreFileTest, StartingRemovesWhatAKilledSaveLeftBehind) {
    makeStore()->add(QStringLiteral("bir"), QStringLiteral("inbox"));
    test::putStaleTemporary(storagePath);
    EXPECT_EQ(makeStore()->items().size(), 1);
    EXPECT_EQ(QDir(environment.dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"pocket.json"});
}

TEST_F(PocketStoreFileTest, RememberWritesOnlyRealSelectionChanges) {
    const auto store = makeStore();
    store->remember(QStringLiteral("nowhere"), QStringLiteral("home"));
    EXPECT_FALSE(QFile::exists(storagePath));
    const QString drawer = *store->createDrawer(QStringLiteral("İş"));
    store->remember(drawer, QStringLiteral("notifications"));
    EXPECT_EQ(store->selectedFolder(), drawer);
    const auto reread = makeStore();
    EXPECT_EQ(reread->selectedFolder(), drawer);
    EXPECT_EQ(reread->selectedSurface(), QStringLiteral("notifications"));
}

TEST_F(PocketStoreFileTest, RelinkRecordsThisMachinesPathForFileItemsOnly) {
    const auto store = makeUnmanagedStore();
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.pdf"))});
    store->add(QStringLiteral("metin"), QStringLiteral("inbox"));
    const PocketItem text = store->items().first();
    const PocketItem file = store->items().last();
    store->relink(text, QUrl::fromLocalFile("/x"));
    store->relink(PocketItem::made(PocketItem::Kind::File, "/y", {}), QUrl::fromLocalFile("/x"));
    EXPECT_EQ(store->items().first(), text);
    store->relink(file, QUrl::fromLocalFile("/moved/a.pdf"));
    EXPECT_EQ(store->items().last().localLocations->value(deviceID()), QStringLiteral("/moved/a.pdf"));
    EXPECT_EQ(store->items().last().value, file.value);
}

TEST_F(PocketStoreFileTest, FoldersAreManagedUnderZiboOnlyForThisProgramsIdentifiers) {
    base::DeploymentConfig config = base::DeploymentConfig::compiled();
    EXPECT_EQ(PocketStore::defaultManagedRoot(), environment.homeDir() + QStringLiteral("/Zibo"));
    config.set(base::deployment_keys::kBundleIdentifier, std::string("org.example.other"));
    base::DeploymentConfig::overrideForTesting(config);
    EXPECT_FALSE(PocketStore::defaultManagedRoot());
    EXPECT_FALSE(makeUnmanagedStore()->managesFolders());
    base::DeploymentConfig::clearOverrideForTesting();
}

TEST_F(PocketStoreFileTest, AnEmptyDataFolderVariableMeansTheDefaultFolder) {
    EXPECT_EQ(PocketStore::defaultStoragePath(), environment.dataDir() + QStringLiteral("/pocket.json"));
    environment.set("TAVLO_DATA_DIR", "");
    EXPECT_EQ(PocketStore::defaultStoragePath(),
              environment.homeDir() + QStringLiteral("/.local/share/tavlo/pocket.json"));
}

}  // namespace
}  // namespace tavlo::pocket
