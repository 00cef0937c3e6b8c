#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "core/Clock.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/ApplicationNames.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::launcher {
namespace {

using ::tavlo::test::ApplicationsTree;

class ApplicationCatalogTest : public ::testing::Test {
protected:
    // A Turkish session: the locale allows translations, LANGUAGE orders them.
    ApplicationCatalogTest() {
        environment.unset("LC_ALL");
        environment.unset("LC_MESSAGES");
        environment.set("LANG", "tr_TR.UTF-8");
        environment.set("LANGUAGE", "tr_TR:en");
    }

    QString user(const QString& relative, const QByteArray& content) {
        return ApplicationsTree::write(tree.userFolder() + u'/' + relative, content);
    }
    QString system(const QString& relative, const QByteArray& content) {
        return ApplicationsTree::write(tree.systemFolder() + u'/' + relative, content);
    }

    std::unique_ptr<ApplicationCatalog> start() {
        auto catalog = std::make_unique<ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QSignalSpy published(catalog.get(), &ApplicationCatalog::itemsChanged);
        EXPECT_TRUE(published.wait(5000));
        return catalog;
    }

    // Lets every scan and publish that was started finish and land.
    static void settle() {
        for (int round = 0; round < 4; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
    }

    static QStringList describe(const QList<Item>& items) {
        QStringList lines;
        for (const Item& item : items) {
            lines << item.name + " | " + item.value.value_or("-") + " | " +
                         item.searchAliases.value_or(QStringList()).join(",");
        }
        return lines;
    }

    ::tavlo::test::TemporaryEnvironment environment;
    ApplicationsTree tree{environment};
    core::FakeClock clock;
};

TEST_F(ApplicationCatalogTest, ListsUserFacingApplicationsOnceWithLocalizedNamesInNaturalOrder) {
    const QString files =
        user("org.gnome.Nautilus.desktop", ApplicationsTree::entry("Files", "Name[tr]=Dosyalar\nName[de]=Dateien\n"));
    system("org.gnome.Nautilus.desktop", ApplicationsTree::entry("System Files"));
    user("hidden-by-user.desktop", ApplicationsTree::entry("Off", "Hidden=true\n"));
    system("hidden-by-user.desktop", ApplicationsTree::entry("Shadowed by a hidden entry"));
    system("settings-daemon.desktop", ApplicationsTree::entry("Daemon", "NoDisplay=true\n"));
    system("absent.desktop", ApplicationsTree::entry("Absent", "TryExec=tavlo-no-such-program\n"));
    system("other-desktop.desktop", ApplicationsTree::entry("Elsewhere", "OnlyShowIn=KDE;\n"));
    const QString app10 =
        system("app10.desktop", ApplicationsTree::entry("App 10", "Categories=Utility;TextEditor;\n"));
    const QString app2 = system("sub/app2.desktop", ApplicationsTree::entry("App 2"));
    const QString elsewhere =
        ApplicationsTree::write(environment.path() + "/opt/tool.desktop", ApplicationsTree::entry("Ağ Aracı"));
    ASSERT_TRUE(QFile::link(elsewhere, tree.systemFolder() + "/tool-link.desktop"));
    ASSERT_TRUE(QFile::link(elsewhere, tree.userFolder() + "/tool-again.desktop"));
    system("broken.desktop", "not a desktop entry");
    // Links to entries in the user's trash or a volume's trash.
    ASSERT_TRUE(QFile::link(ApplicationsTree::write(environment.homeDir() + "/.local/share/Trash/files/old.desktop",
                                                    ApplicationsTree::entry("Trashed")),
                            tree.userFolder() + "/old.desktop"));
    ASSERT_TRUE(QFile::link(ApplicationsTree::write(environment.path() + "/media/usb/.Trash-1000/files/gone.desktop",
                                                    ApplicationsTree::entry("Trashed on a volume")),
                            tree.systemFolder() + "/gone.desktop"));

    const auto catalog = start();
    EXPECT_EQ(describe(catalog->items()), QStringList({
                                              "Ağ Aracı | " + elsewhere + " | tool,Ağ Aracı",
                                              "App 2 | " + app2 + " | app2,App 2",
                                              "App 10 | " + app10 + " | app10,App 10",
                                              "Dosyalar | " + files + " | org.gnome.Nautilus,Files",
                                          }));
    for (const Item& item : catalog->items()) {
        EXPECT_EQ(item.type, "app");
        EXPECT_FALSE(item.group || item.icon || item.usage);
    }
    // The same applications as the folders were walked, the user's first; an
    // entry linked from two folders answers to both ids.
    const QList<InstalledApplication> walked{
        {{"org.gnome.Nautilus.desktop"}, {}, "Dosyalar"},
        {{"tool-again.desktop", "tool-link.desktop"}, {}, "Ağ Aracı"},
        {{"app10.desktop"}, {"Utility", "TextEditor"}, "App 10"},
        {{"sub-app2.desktop"}, {}, "App 2"},
    };
    EXPECT_EQ(catalog->applications(), walked);
}

TEST_F(ApplicationCatalogTest, HasListedOnlyOnceTheFirstListIsPublished) {
    user("a.desktop", ApplicationsTree::entry("A"));
    ApplicationCatalog catalog(platform::ApplicationFolders::fromEnvironment(), clock);
    EXPECT_FALSE(catalog.hasListed());
    EXPECT_TRUE(catalog.applications().isEmpty());
    QSignalSpy published(&catalog, &ApplicationCatalog::itemsChanged);
    ASSERT_TRUE(published.wait(20000));
    EXPECT_TRUE(catalog.hasListed());
    ASSERT_EQ(catalog.applications().size(), 1);
    EXPECT_EQ(catalog.applications().at(0).ids, QStringList{"a.desktop"});
}

TEST_F(ApplicationCatalogTest, ScansAtMostOnceEvery30SecondsAndKeepsIds) {
    user("a.desktop", ApplicationsTree::entry("A"));
    const auto catalog = start();
    const QUuid id = catalog->items().at(0).id;
    QSignalSpy published(catalog.get(), &ApplicationCatalog::itemsChanged);

    clock.advance(std::chrono::seconds(10));
    catalog->refresh();
    clock.advance(std::chrono::seconds(20));
    catalog->refresh();
    settle();
    EXPECT_EQ(published.count(), 0);

    clock.advance(std::chrono::seconds(1));
    catalog->refresh();
    catalog->refresh();  // during the scan: ignored
    settle();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(catalog->items().at(0).id, id);
}

TEST_F(ApplicationCatalogTest, PicksUpANewEntryThroughTheFolderWatch) {
    const QString first = user("a.desktop", ApplicationsTree::entry("A"));
    const auto catalog = start();
    const QUuid id = catalog->items().at(0).id;

    const QString added = system("new/b.desktop", ApplicationsTree::entry("B"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == 2; }, 5000));
    EXPECT_EQ(catalog->items().at(1).value, added);
    EXPECT_EQ(catalog->items().at(0).id, id);

    QFile::remove(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == 1; }, 5000));
    EXPECT_EQ(catalog->items().at(0).value, added);
}

// A menu editor writes the user's entry while tavlo runs: it shadows the system
// entry with the same id at once, whether it hides it or renames it.
TEST_F(ApplicationCatalogTest, AUserEntryWrittenWhileRunningShadowsTheSystemOneAtOnce) {
    system("maps.desktop", ApplicationsTree::entry("Maps"));
    system("notes.desktop", ApplicationsTree::entry("Notes"));
    const auto catalog = start();
    ASSERT_EQ(catalog->items().size(), 2);

    user("maps.desktop", ApplicationsTree::entry("Maps", "Hidden=true\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == 1; }, 5000));
    EXPECT_EQ(catalog->items().at(0).name, "Notes");

    const QString mine = user("notes.desktop", ApplicationsTree::entry("My Notes"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().value(0).name == "My Notes"; }, 5000));
    settle();
    ASSERT_EQ(catalog->items().size(), 1);
    EXPECT_EQ(catalog->items().at(0).value, mine);
}

TEST_F(ApplicationCatalogTest, AnEntryEditedInPlaceIsReadAgain) {
    const QString path = user("editor.desktop", ApplicationsTree::entry("Editor"));
    const auto catalog = start();
    ASSERT_EQ(catalog->items().size(), 1);

    ApplicationsTree::write(path, ApplicationsTree::entry("Editor", "Name[tr]=Düzenleyici\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().value(0).name == "Düzenleyici"; }, 5000));
    EXPECT_EQ(catalog->applications().value(0).name, "Düzenleyici");
    ApplicationsTree::write(path, ApplicationsTree::entry("Editor", "NoDisplay=true\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return catalog->items().isEmpty(); }, 5000));
    EXPECT_TRUE(catalog->applications().isEmpty());
}

// Thousands of entries are watched a batch at a time: the last of many is
// watched all the same once the catalogue has settled.
TEST_F(ApplicationCatalogTest, AnEntryEditedInPlaceAmongManyIsReadAgain) {
    constexpr qsizetype kEntries = 2 * ApplicationCatalog::kEntryWatchBatch + 100;
    QString last;
    for (qsizetype index = 0; index < kEntries; ++index)
        last = user(QStringLiteral("app%1.desktop").arg(index, 4, 10, QLatin1Char('0')),
                    ApplicationsTree::entry(QStringLiteral("App %1").arg(index)));
    const auto catalog = start();
    settle();
    ASSERT_EQ(catalog->items().size(), kEntries);

    ApplicationsTree::write(last, ApplicationsTree::entry("Editor", "NoDisplay=true\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == kEntries - 1; }, 20000));
}

// The user's applications folder often does not exist until the first
// application installed for the user makes it.
TEST_F(ApplicationCatalogTest, AnApplicationsFolderMadeWhileRunningIsWatched) {
    system("maps.desktop", ApplicationsTree::entry("Maps"));
    ASSERT_TRUE(QDir(tree.userFolder()).removeRecursively());
    ASSERT_TRUE(QDir(environment.homeDir() + "/.local/share").removeRecursively());
    const auto catalog = start();
    ASSERT_EQ(catalog->items().size(), 1);

    const QString mine = user("notes.desktop", ApplicationsTree::entry("Notes"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == 2; }, 5000));
    EXPECT_EQ(catalog->items().at(1).value, mine);

    // Once there, the folder itself is watched.
    const QString more = user("zed.desktop", ApplicationsTree::entry("Zed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog->items().size() == 3; }, 5000));
    EXPECT_EQ(catalog->items().at(2).value, more);
}

TEST(ApplicationNamesTest, NamesFollowThePreferredLanguagesAndAliasesKeepThePlainNames) {
    ::tavlo::test::TemporaryEnvironment environment;
    const QString path = ApplicationsTree::write(environment.path() + "/org.example.Notes.desktop",
                                                 ApplicationsTree::entry("Notes", "Name[tr]=Notlar\n"));
    EXPECT_EQ(ApplicationNames::names(path, {"tr_TR"}).name, "Notlar");
    EXPECT_EQ(ApplicationNames::names(path, {"tr_TR"}).aliases, QStringList({"org.example.Notes", "Notes"}));
    EXPECT_EQ(ApplicationNames::names(path, {"de", "en"}).name, "Notes");
    const QString emptyTranslation =
        ApplicationsTree::write(environment.path() + "/empty.desktop", ApplicationsTree::entry("Files", "Name[tr]=\n"));
    EXPECT_EQ(ApplicationNames::names(emptyTranslation, {"tr"}).name, "Files");

    const QString nameless = ApplicationsTree::write(environment.path() + "/bare.desktop", "[Desktop Entry]\n");
    EXPECT_EQ(ApplicationNames::names(nameless, {"tr"}).name, "bare");
    EXPECT_EQ(ApplicationNames::names(nameless, {"tr"}).aliases, QStringList{"bare"});
    EXPECT_EQ(ApplicationNames::names(environment.path() + "/missing.desktop", {"tr"}).name, "missing");
}

}  // namespace
}  // namespace tavlo::launcher
