#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

#include "PocketFixture.h"
#include "support/FileSizeLimit.h"

namespace tavlo::pocket {
namespace {

using PocketDrawersTest = PocketFixture;

QStringList names(const QList<PocketDrawer>& drawers) {
    QStringList list;
    for (const PocketDrawer& drawer : drawers) list << drawer.name;
    return list;
}

TEST_F(PocketDrawersTest, NamesAreTrimmedLimitedAndUniqueInTurkishCase) {
    const auto store = makeStore();
    const QString sixty = QString(59, u'a') + QStringLiteral("👋🏽");
    ASSERT_TRUE(store->createDrawer(QStringLiteral("  faturalar  ")));
    EXPECT_EQ(store->drawers().last().name, QStringLiteral("faturalar"));
    struct Case {
        QString name;
        bool accepted;
    };
    const QList<Case> cases = {
        {QStringLiteral("FATURALAR"), false},
        {QStringLiteral("Faturalar"), false},
        {QStringLiteral("GELENLER"), false},
        {QStringLiteral("   "), false},
        {sixty, true},
        {QString(61, u'b'), false},
        {QStringLiteral("İSTANBUL"), true},
        {QStringLiteral("istanbul"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->createDrawer(c.name).has_value(), c.accepted) << c.name.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(store->error(), QStringLiteral("Çekmeceye benzersiz, en fazla 60 karakterlik bir ad ver."));
        }
    }
    EXPECT_TRUE(QFileInfo(drawerFolder(sixty)).isDir());
}

TEST_F(PocketDrawersTest, FolderNameRulesApplyOnlyWithManagedFolders) {
    const auto managed = makeStore();
    EXPECT_FALSE(managed->createDrawer(QStringLiteral("2024/25")));
    EXPECT_EQ(managed->error(), QStringLiteral("Çekmece adı klasör adı olarak geçerli değil."));
    const QString id = *managed->createDrawer(QStringLiteral("İş"));
    EXPECT_FALSE(managed->renameDrawer(id, QStringLiteral("..")));
    EXPECT_EQ(managed->error(), QStringLiteral("Çekmece adı klasör adı olarak geçerli değil."));
    EXPECT_TRUE(makeUnmanagedStore()->createDrawer(QStringLiteral("2024/25")));
}

TEST_F(PocketDrawersTest,
       NamesWithControlCharactersDirectionMarksOrInvisibleFormatCharactersAreRefusedWithOrWithoutFolders) {
    const QString refusal = QStringLiteral(
        "Çekmece adında satır sonu, sekme, denetim karakteri, yazı yönü işareti veya "
        "görünmez biçim karakteri olamaz.");
    const QString refused[] = {
        QStringLiteral("abc\u202Etxt.exe"),
        QStringLiteral("iki\nsatır"),
        QStringLiteral("sekme\tli"),
        QStringLiteral("zil\u0007sesi"),
        QStringLiteral("a\u0085b"),
        QStringLiteral("satır\u2028ayracı"),
        QStringLiteral("para\u2029graf"),
        QStringLiteral("\u202Asol"),
        QStringLiteral("ltr\u200Eişaret"),
        QStringLiteral("rtl\u200Fişaret"),
        QStringLiteral("yalıt\u2066ım\u2069"),
        QStringLiteral("ilk\u2068güçlü"),
        // Drawn as nothing, each would give a second "Faturalar".
        QStringLiteral("Faturalar\u200B"),
        QStringLiteral("\uFEFFFaturalar"),
        QStringLiteral("Fatu\u00ADralar"),
        QStringLiteral("Fatu\u2060ralar"),
        QStringLiteral("Fatu\u200Dralar"),
        QStringLiteral("Fatu\u200Cralar"),
        QStringLiteral("Fatu\U000E0041ralar"),
    };
    for (const bool managed : {true, false}) {
        const auto store = managed ? makeStore() : makeUnmanagedStore();
        const QString kept = *store->createDrawer(QStringLiteral("Faturalar"));
        const qsizetype drawers = store->drawers().size();
        for (const QString& name : refused) {
            const QString shown = name.toHtmlEscaped() + (managed ? " (folders)" : "");
            store->setError(std::nullopt);
            EXPECT_FALSE(store->createDrawer(name)) << shown.toStdString();
            EXPECT_EQ(store->error(), refusal) << shown.toStdString();
            store->setError(std::nullopt);
            EXPECT_FALSE(store->renameDrawer(kept, name)) << shown.toStdString();
            EXPECT_EQ(store->error(), refusal) << shown.toStdString();
        }
        EXPECT_EQ(store->drawers().size(), drawers);
        EXPECT_EQ(names(store->drawers()).last(), QStringLiteral("Faturalar"));
    }
    for (const QString& name : refused) EXPECT_FALSE(QFileInfo::exists(drawerFolder(name.trimmed())));
    // Letters of right-to-left scripts are no direction marks, and the format characters that shape what is seen
    // stay: joiners in emoji (a skin tone between), a non-joiner between Persian letters, a flag's tags.
    const auto store = makeStore();
    for (const QString& name :
         {QStringLiteral("שלום"), QStringLiteral("aile 👨‍👩‍👧"), QStringLiteral("ekip 👩🏽\u200D💻"),
          QStringLiteral("می\u200Cخواهم"),
          QStringLiteral("gezi 🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F")})
        EXPECT_TRUE(store->createDrawer(name)) << name.toStdString();
}

TEST_F(PocketDrawersTest, CreatingSelectsTheNewDrawerOnlyWhenTheSelectionIsGone) {
    const auto store = makeUnmanagedStore();
    const QString first = *store->createDrawer(QStringLiteral("Bir"));
    EXPECT_EQ(store->selectedFolder(), QStringLiteral("inbox"));
    store->deleteDrawer(QStringLiteral("inbox"));
    EXPECT_EQ(store->selectedFolder(), first);
    store->deleteDrawer(first);
    const QString second = *store->createDrawer(QStringLiteral("İki"));
    EXPECT_EQ(store->selectedFolder(), second);
    breakStorage();
    EXPECT_FALSE(store->createDrawer(QStringLiteral("Üç")));
    EXPECT_EQ(store->drawers().size(), 1);
}

// A drawer change that cannot be written is never shown: the drawers, their items and the selection stay as the
// file holds them, and the user is told why.
TEST_F(PocketDrawersTest, ADrawerChangeThatCannotBeWrittenIsNeverShown) {
    const std::vector<std::pair<const char*, std::function<void(PocketStore&, const QString&)>>> changes = {
        {"create", [](PocketStore& store, const QString&) { EXPECT_FALSE(store.createDrawer(QStringLiteral("Ev"))); }},
        {"rename", [](PocketStore& store,
                      const QString& work) { EXPECT_FALSE(store.renameDrawer(work, QStringLiteral("Proje"))); }},
        {"delete", [](PocketStore& store, const QString& work) { store.deleteDrawer(work); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        QFile::remove(storagePath);
        const auto store = makeUnmanagedStore();
        const QString work = *store->createDrawer(QStringLiteral("İş"));
        store->add(QStringLiteral("not"), work);
        store->remember(work, std::nullopt);
        const QList<PocketDrawer> drawers = store->drawers();
        const QList<PocketItem> items = store->items();
        const QByteArray saved = storedBytes();
        QSignalSpy drawersChanged(store.get(), &PocketStore::drawersChanged);
        QSignalSpy itemsChanged(store.get(), &PocketStore::itemsChanged);
        QSignalSpy selectionChanged(store.get(), &PocketStore::selectedFolderChanged);
        {
            const test::FileSizeLimit full(64);
            change(*store, work);
        }
        EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
        EXPECT_EQ(drawersChanged.count(), 0);
        EXPECT_EQ(itemsChanged.count(), 0);
        EXPECT_EQ(selectionChanged.count(), 0);
        EXPECT_EQ(store->drawers(), drawers);
        EXPECT_EQ(store->items(), items);
        EXPECT_EQ(store->selectedFolder(), work);
        EXPECT_EQ(storedBytes(), saved);
    }
}

TEST_F(PocketDrawersTest, RenamingMovesTheFolderAndItemsFollowInEveryDrawer) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.txt"))}, work);
    writeFile(drawerFolder("İş") + "/alt/b.txt");
    store->refreshFolderContents();
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("c.txt"))}, work);
    ASSERT_TRUE(store->canUndoFileMove());
    // An inbox item whose file lies in the "İş" folder, deeper down.
    store->createDrawer(QStringLiteral("Diğer"));
    const auto other = makeUnmanagedStore();
    other->add(QList<QUrl>{QUrl::fromLocalFile(drawerFolder("İş") + "/alt/b.txt")});
    const auto reread = makeStore();

    EXPECT_TRUE(reread->renameDrawer(work, QStringLiteral(" Proje ")));
    EXPECT_FALSE(QFileInfo::exists(drawerFolder("İş")));
    EXPECT_TRUE(QFile::exists(drawerFolder("Proje") + "/alt/b.txt"));
    for (const PocketItem& item : reread->items()) {
        EXPECT_TRUE(item.value.startsWith(drawerFolder("Proje") + u'/')) << item.value.toStdString();
    }
    EXPECT_EQ(reread->drawers().at(1), (PocketDrawer{work, QStringLiteral("Proje")}));
    EXPECT_FALSE(reread->canUndoFileMove());

    // A case-only rename: Linux file systems tell the two names apart, so the folder moves.
    EXPECT_TRUE(reread->renameDrawer(work, QStringLiteral("PROJE")));
    EXPECT_TRUE(QFileInfo(drawerFolder("PROJE")).isDir());
    EXPECT_FALSE(QFileInfo::exists(drawerFolder("Proje")));

    QDir().mkpath(drawerFolder("Eski"));
    EXPECT_FALSE(reread->renameDrawer(work, QStringLiteral("Eski")));
    EXPECT_EQ(reread->error(), QStringLiteral("Bu adla bir klasör zaten var."));
    EXPECT_FALSE(reread->renameDrawer(work, QStringLiteral("diğer")));
    EXPECT_EQ(reread->error(), QStringLiteral("Geçerli ve benzersiz bir çekmece adı yaz."));
    EXPECT_FALSE(reread->renameDrawer(QStringLiteral("yok"), QStringLiteral("Yeni")));
    EXPECT_TRUE(QFileInfo(drawerFolder("PROJE")).isDir());
}

TEST_F(PocketDrawersTest, AFailedWriteOfARenameMovesTheFolderBack) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.txt"))}, work);
    const QList<PocketItem> before = store->items();
    breakStorage();
    EXPECT_FALSE(store->renameDrawer(work, QStringLiteral("Proje")));
    EXPECT_TRUE(QFileInfo(drawerFolder("İş")).isDir());
    EXPECT_FALSE(QFileInfo::exists(drawerFolder("Proje")));
    EXPECT_EQ(store->items(), before);
    EXPECT_EQ(store->drawers().at(1).name, QStringLiteral("İş"));
}

TEST_F(PocketDrawersTest, DeletingKeepsFilesAndHandsItemsToTheFirstDrawer) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.txt"))}, work);
    store->remember(work, std::nullopt);
    store->deleteDrawer(work);
    EXPECT_EQ(store->items().first().drawerID, QStringLiteral("inbox"));
    EXPECT_EQ(store->selectedFolder(), QStringLiteral("inbox"));
    EXPECT_TRUE(QFile::exists(drawerFolder("İş") + "/a.txt"));

    store->deleteDrawer(QStringLiteral("inbox"));
    EXPECT_TRUE(store->drawers().isEmpty());
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_FALSE(QJsonDocument::fromJson(storedBytes()).object().contains("selectedFolder"));
}

TEST_F(PocketDrawersTest, ItemNamesAreLimitedTo500Characters) {
    const auto store = makeUnmanagedStore();
    store->add(QStringLiteral("not"), QStringLiteral("inbox"));
    const QUuid id = store->items().first().id;
    EXPECT_TRUE(store->renameItem(id, QString(500, u'a')));
    for (const QString& refused : {QString(501, u'a'), QStringLiteral("  ")}) {
        EXPECT_FALSE(store->renameItem(id, refused));
        EXPECT_EQ(store->error(), QStringLiteral("En fazla 500 karakterlik bir ad yaz."));
    }
    EXPECT_FALSE(store->renameItem(QUuid::createUuid(), QStringLiteral("ad")));
    EXPECT_EQ(store->items().first().displayName, QString(500, u'a'));
}

}  // namespace
}  // namespace tavlo::pocket
