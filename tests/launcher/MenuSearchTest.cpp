#include <gtest/gtest.h>

#include <QHash>

#include "launcher/MenuSearch.h"

namespace tavlo::launcher {
namespace {

Item app(const QString& name, const QString& value, const QStringList& aliases = {}) {
    Item item(name, item_types::kApp, value);
    if (!aliases.isEmpty()) item.searchAliases = aliases;
    return item;
}

// Values resolve through a table; anything else resolves to nothing.
struct TableResolver {
    QHash<QString, QString> paths;
    mutable int calls = 0;
    std::optional<QUrl> operator()(const QString& value) const {
        ++calls;
        if (!paths.contains(value)) return std::nullopt;
        return QUrl::fromLocalFile(paths.value(value));
    }
};

QStringList names(const QList<Item>& items) {
    QStringList list;
    for (const Item& item : items) list << item.name;
    return list;
}

class MenuSearchTest : public ::testing::Test {
protected:
    const QString notesPath = QStringLiteral("/apps/org.example.Notes.desktop");
    const QString filesPath = QStringLiteral("/apps/org.example.Files.desktop");
    TableResolver resolver{{{"notes", notesPath}, {"org.example.Notes.desktop", notesPath}, {"files", filesPath}}};
    MenuSearch::Resolver resolve = [this](const QString& value) { return resolver(value); };

    QList<Item> installed = {
        app("Dosyalar", filesPath, {"org.example.Files", "Files"}),
        app("Notlar", notesPath, {"org.example.Notes", "Notes"}),
        app("Işık Ölçer", "/apps/light.desktop", {"light", "Light Meter"}),
        app("İnce Ayar", "/apps/tweaks.desktop", {"tweaks"}),
        app("Şarkı Çalar", "/apps/player.desktop"),
    };

    QList<Item> search(const QString& query, const QList<Item>& saved) {
        const QList<Item> result = MenuSearch::results(query, saved, installed, resolve);
        EXPECT_EQ(MenuSearch::Index(saved, installed, resolve).results(query), result) << query.toStdString();
        return result;
    }
};

TEST_F(MenuSearchTest, ABlankQueryReturnsTheSavedEntriesAsStored) {
    const QList<Item> saved = {app("Notes", "notes"), Item(QStringLiteral("-"), item_types::kSeparator)};
    EXPECT_EQ(MenuSearch::results(" \n\t", saved, installed, resolve), saved);
    EXPECT_EQ(resolver.calls, 0);
}

TEST_F(MenuSearchTest, MatchingFoldsTurkishCaseAndDiacritics) {
    struct Case {
        QString query;
        QStringList expected;
    };
    const Case cases[] = {
        {"ışık", {"Işık Ölçer"}},        {"IŞIK", {"Işık Ölçer"}},
        {"isik", {"Işık Ölçer"}},        {"OLC", {"Işık Ölçer"}},
        {"ölç", {"Işık Ölçer"}},         {"ince", {"İnce Ayar"}},
        {"İNCE", {"İnce Ayar"}},         {"ınce", {"İnce Ayar"}},
        {"sarki", {"Şarkı Çalar"}},      {"ŞARKI ÇALAR", {"Şarkı Çalar"}},
        {"  calar  ", {"Şarkı Çalar"}},  {"ki  ça", {}},
        {"light meter", {"Işık Ölçer"}}, {"xyz", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(search(c.query, {})), c.expected) << c.query.toStdString();
}

// Every name is folded once and the query scanned over them end to end: a
// match still lies within one name of one entry, dotted, dotless, capital and
// decomposed i all fold alike, and a query that folds to nothing matches
// every entry but a separator.
TEST_F(MenuSearchTest, AQueryMatchesWithinOneFoldedNameOfAnEntry) {
    const QList<Item> saved = {
        Item(QStringLiteral("Notlar ayırıcı"), item_types::kSeparator),
        Item(QStringLiteral("IRC sohbet"), item_types::kUrl, QStringLiteral("https://irc.example")),
        app("Notes", "notes"),
    };
    const QStringList everyEntry = {"IRC sohbet", "Notlar", "Dosyalar", "Işık Ölçer", "İnce Ayar", "Şarkı Çalar"};
    struct Case {
        QString query;
        QStringList expected;
    };
    const Case cases[] = {
        {"ırc", {"IRC sohbet"}},
        {"İRC", {"IRC sohbet"}},
        {"irc SOHBET", {"IRC sohbet"}},
        {"İşık", {"Işık Ölçer"}},
        {QStringLiteral(u"i\u0307nce"), {"İnce Ayar"}},
        {"INCE AYAR", {"İnce Ayar"}},
        {"notlar", {"Notlar"}},
        {"r", everyEntry},
        {QStringLiteral(u"\u0307"), everyEntry},
        // The end of one name and the start of the next are no match.
        {"ölçerlight", {}},
        {"erlight", {}},
        {"larorg", {}},
        {"notlarorg", {}},
        {"ayırıcı", {}},
        {"Işık Ölçer light Light Meter", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(search(c.query, saved)), c.expected) << c.query.toStdString();
}

TEST_F(MenuSearchTest, SavedEntriesComeFirstAndHideTheirInstalledApplication) {
    const QList<Item> saved = {
        Item(QStringLiteral("Notlar ayırıcı"), item_types::kSeparator),
        app("Notes", "notes"),
        Item(QStringLiteral("Not defteri sitesi"), item_types::kUrl, QStringLiteral("https://notlar.example")),
    };
    const QList<Item> result = search("not", saved);
    EXPECT_EQ(names(result), QStringList({"Notlar", "Not defteri sitesi"}));
    EXPECT_EQ(result[0].id, saved[1].id);
    EXPECT_EQ(result[0].searchAliases, QStringList({"Notlar", "org.example.Notes", "Notes"}));
    // The value of a link is never searched.
    EXPECT_TRUE(search("notlar.example", {saved[2]}).isEmpty());
}

TEST_F(MenuSearchTest, SavedApplicationsAreFoundByTheirCatalogueNamesButKeepOwnNames) {
    const QList<Item> saved = {
        app("Notlar", "org.example.Notes.desktop"),
        app("Benim dosyalarım", "files", {"stale alias"}),
        app("Eski uygulama", "uninstalled"),
    };
    EXPECT_EQ(names(search("notes", saved)), QStringList{"Notlar"});
    const QList<Item> files = search("files", saved);
    EXPECT_EQ(names(files), QStringList{"Benim dosyalarım"});
    EXPECT_EQ(files[0].searchAliases, QStringList({"Dosyalar", "org.example.Files", "Files"}));
    EXPECT_TRUE(search("stale", saved).isEmpty());
    EXPECT_EQ(names(search("eski", saved)), QStringList{"Eski uygulama"});
    EXPECT_TRUE(search("uninstalled", saved).isEmpty());
}

TEST_F(MenuSearchTest, OnlyAnInstalledEntryWhoseValueIsASavedPathIsDropped) {
    installed.append(app("Notlar (ikinci)", notesPath, {"Second"}));
    installed.append(app("Notes link", "/links/notes.desktop"));
    EXPECT_EQ(names(search("not", {})), QStringList({"Notlar", "Notlar (ikinci)", "Notes link"}));
    // A saved entry hides every installed entry with its path, and takes its names from the first.
    const QList<Item> result = search("not", {app("Notes", "notes")});
    EXPECT_EQ(names(result), QStringList({"Notlar", "Notes link"}));
    EXPECT_EQ(result[0].searchAliases->first(), "Notlar");
}

}  // namespace
}  // namespace tavlo::launcher
