#include <gtest/gtest.h>

#include <QFile>

#include "core/Dates.h"
#include "core/StrictJson.h"
#include "launcher/Item.h"
#include "launcher/ItemCoding.h"
#include "support/BuildPaths.h"

namespace tavlo::launcher {
namespace {

QByteArray golden(const QString& name) {
    QFile file(QString::fromUtf8(tavlo::build_paths::kLauncherGoldenFolder) + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QDateTime at(double secondsSince2001) {
    return core::dateFromSecondsSinceReferenceDate(secondsSince2001);
}

Item launched(const QString& value, qint64 count, const QString& usageTarget, const QString& usageType = "app") {
    Item item(QStringLiteral("Uygulama"), item_types::kApp, value);
    item.usage = ItemUsage{usageTarget, usageType, count, at(1000)};
    return item;
}

TEST(ItemTest, GroupNameTrimsAndFallsBackToTheDefaultFolder) {
    Item item(QStringLiteral("a"), item_types::kUrl);
    EXPECT_EQ(item.groupName(), "Genel");
    item.group = QStringLiteral("   ");
    EXPECT_EQ(item.groupName(), "Genel");
    item.group = QStringLiteral(" Work\n");
    EXPECT_EQ(item.groupName(), "Work");
}

TEST(ItemTest, LaunchStatisticsCountOnlyForTheCurrentTargetAndKind) {
    const Item current = launched(QStringLiteral("a.desktop"), 5, QStringLiteral("a.desktop"));
    EXPECT_EQ(current.launchCount(), 5);
    EXPECT_EQ(current.lastOpened(), at(1000));

    const Item negative = launched(QStringLiteral("a.desktop"), -3, QStringLiteral("a.desktop"));
    EXPECT_EQ(negative.launchCount(), 0);
    EXPECT_FALSE(negative.lastOpened());

    const Item editedValue = launched(QStringLiteral("b.desktop"), 5, QStringLiteral("a.desktop"));
    EXPECT_EQ(editedValue.launchCount(), 0);
    EXPECT_FALSE(editedValue.lastOpened());

    const Item editedType = launched(QStringLiteral("a.desktop"), 5, QStringLiteral("a.desktop"), "file");
    EXPECT_EQ(editedType.launchCount(), 0);
    EXPECT_FALSE(editedType.lastOpened());

    Item withoutValue = launched(QStringLiteral("a.desktop"), 5, QStringLiteral("a.desktop"));
    withoutValue.value.reset();
    EXPECT_EQ(withoutValue.launchCount(), 0);
}

TEST(ItemTest, EqualityCoversAliasesAndUsage) {
    Item a(QStringLiteral("a"), item_types::kApp, QStringLiteral("x"));
    Item b = a;
    EXPECT_EQ(a, b);
    b.searchAliases = QStringList{};
    EXPECT_NE(a, b);
    b = a;
    b.usage = ItemUsage{QStringLiteral("x"), item_types::kApp, 1, at(5)};
    EXPECT_NE(a, b);
}

TEST(ItemCodingTest, WritesTheGoldenFormExactly) {
    Item editor(QUuid::fromString(QStringLiteral("0f8e5a2c-1b3d-4e6f-8a9b-0c1d2e3f4a5b")),
                QStringLiteral("Metin Düzenleyici"), item_types::kApp, QStringLiteral("org.gnome.TextEditor.desktop"),
                QStringLiteral("accessories-text-editor"));
    editor.usage = ItemUsage{QStringLiteral("org.gnome.TextEditor.desktop"), item_types::kApp,
                             std::numeric_limits<qint64>::max(), at(736171200.125)};
    editor.group = QStringLiteral("İş");
    editor.searchAliases = QStringList{QStringLiteral("never written")};
    const Item link(QUuid::fromString(QStringLiteral("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF")),
                    QStringLiteral("Haberler \"günlük\""), item_types::kUrl,
                    QStringLiteral("https://example.com/a/b?q=1&r=2"));
    const Item separator(QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555555555555")), QString(),
                         item_types::kSeparator);

    QString error;
    const auto bytes = encodeItems({editor, link, separator}, &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_EQ(QString::fromUtf8(*bytes), QString::fromUtf8(golden(QStringLiteral("items.json"))));
    EXPECT_EQ(QString::fromUtf8(encodeFolderNames({QStringLiteral("İş"), QStringLiteral("Okul/Ders")})),
              QString::fromUtf8(golden(QStringLiteral("shortcut-folders.json"))));
}

TEST(ItemCodingTest, ReadsTheGoldenFormBackUnchanged) {
    const QByteArray original = golden(QStringLiteral("items.json"));
    const QList<Item> items = decodeItems(original);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].usage->count, std::numeric_limits<qint64>::max());
    EXPECT_EQ(items[0].usage->lastOpened, at(736171200.125));
    EXPECT_EQ(items[0].group, QStringLiteral("İş"));
    EXPECT_FALSE(items[0].searchAliases);
    EXPECT_FALSE(items[2].value);
    EXPECT_EQ(*encodeItems(items, nullptr), original);
    EXPECT_EQ(decodeFolderNames(golden(QStringLiteral("shortcut-folders.json"))),
              QStringList({QStringLiteral("İş"), QStringLiteral("Okul/Ders")}));
}

TEST(ItemCodingTest, AnItemWithOnlyTheRequiredFieldsWritesThreeKeys) {
    const Item item(QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555555555555")), QStringLiteral("a/b"),
                    item_types::kUrl);
    EXPECT_EQ(*encodeItems({item}, nullptr),
              "[\n  {\n    \"id\": \"11111111-2222-4333-8444-555555555555\",\n    \"name\": \"a/b\",\n"
              "    \"type\": \"url\"\n  }\n]\n");
    EXPECT_EQ(*encodeItems({}, nullptr), "[]\n");
}

TEST(ItemCodingTest, ReadingAcceptsAnyKeyOrderNullsAndUnknownKeys) {
    const QList<Item> items = decodeItems(R"([
        {"type": "url", "name": "Bağlantı"},
        {"group": null, "extra": [1, 2], "value": null, "name": "b", "type": "custom", "id": "a1b2c3d4-e5f6-4711-8899-aabbccddeeff"},
        {"type": "url", "name": "c"}
    ])");
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].type, "url");
    EXPECT_FALSE(items[0].value || items[0].group || items[0].icon || items[0].usage);
    EXPECT_FALSE(items[0].id.isNull());
    EXPECT_NE(items[0].id, items[2].id);
    EXPECT_EQ(items[1].id, QUuid::fromString(QStringLiteral("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF")));
    EXPECT_EQ(items[1].type, "custom");

    // Entries without an id get a different one at every read.
    EXPECT_NE(decodeItems(R"([{"name": "a", "type": "url"}])")[0].id,
              decodeItems(R"([{"name": "a", "type": "url"}])")[0].id);
}

TEST(ItemCodingTest, OneBadElementFailsTheWholeArray) {
    const char* const good = R"({"name": "ok", "type": "url"})";
    const char* const badElements[] = {
        R"({"type": "url"})",
        R"({"name": "a"})",
        R"({"name": null, "type": "url"})",
        R"({"name": 3, "type": "url"})",
        R"({"name": "a", "type": "url", "value": 5})",
        R"({"name": "a", "type": "url", "group": false})",
        R"({"name": "a", "type": "url", "id": "not-a-uuid"})",
        R"({"name": "a", "type": "url", "id": "{a1b2c3d4-e5f6-4711-8899-aabbccddeeff}"})",
        R"({"name": "a", "type": "app", "usage": {"target": "x", "type": "app", "count": 1}})",
        R"({"name": "a", "type": "app", "usage": {"target": "x", "type": "app", "count": 1.5, "lastOpened": 1}})",
        R"({"name": "a", "type": "app", "usage": {"target": "x", "type": "app", "count": "1", "lastOpened": 1}})",
        R"({"name": "a", "type": "app", "usage": {"target": "x", "count": 1, "lastOpened": 1}})",
        R"({"name": "a", "type": "app", "usage": "x"})",
        R"("just text")",
    };
    for (const char* bad : badElements) {
        const QByteArray document = QByteArray("[") + good + "," + bad + "]";
        EXPECT_THROW(decodeItems(document), core::JsonDecodeError) << bad;
    }
    EXPECT_THROW(decodeItems(R"({"name": "a", "type": "url"})"), core::JsonDecodeError);
    EXPECT_THROW(decodeItems("[{"), core::JsonDecodeError);
}

TEST(ItemCodingTest, FolderNamesAreReadOnlyFromAnArrayOfTexts) {
    EXPECT_EQ(decodeFolderNames("[]"), QStringList());
    EXPECT_FALSE(decodeFolderNames("[\"a\", 1]"));
    EXPECT_FALSE(decodeFolderNames("{\"a\": 1}"));
    EXPECT_FALSE(decodeFolderNames("not json"));
}

}  // namespace
}  // namespace tavlo::launcher
