#include <QJsonDocument>

#include "core/StrictJson.h"
#include "core/Uuid.h"
#include "gtest/gtest.h"
#include "pocket/PocketCoding.h"

namespace tavlo::pocket {
namespace {

const QByteArray kItem =
    R"({"id":"5b9e4c1a-1f0e-4c8e-9d7a-0c1b2d3e4f50","kind":"file","value":"/a/b.pdf","addedAt":86400.5,)"
    R"("pinned":null,"fileDeviceID":"D1","localLocations":{"D2":"/c/b.pdf"},"drawerID":"X","extra":1})";

TEST(PocketCodingTest, ItemReadsLenientlyOnlyWhereOptionalAndWritesCanonicalForm) {
    const PocketItem item = decodeItem(QJsonDocument::fromJson(kItem).object());
    EXPECT_EQ(item.kind, PocketItem::Kind::File);
    EXPECT_FALSE(item.pinned);
    EXPECT_EQ(item.addedAt, QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(item.localLocations->value("D2"), QStringLiteral("/c/b.pdf"));

    const QJsonObject written = QJsonDocument::fromJson(itemBytes(item)).object();
    EXPECT_EQ(written.value("id").toString(), QStringLiteral("5B9E4C1A-1F0E-4C8E-9D7A-0C1B2D3E4F50"));
    EXPECT_EQ(written.value("addedAt").toDouble(), 86400.5);
    EXPECT_FALSE(written.contains("pinned"));
    EXPECT_FALSE(written.contains("displayName"));
    // A member this version does not know is written back as it was read.
    EXPECT_EQ(written.value("extra"), QJsonValue(1));
    EXPECT_EQ(decodeItem(written), item);
}

TEST(PocketCodingTest, OneBadFieldFailsTheWholeDocument) {
    const QList<QByteArray> brokenItems = {
        R"("kind":"folder")", R"("id":"not-a-uuid")",        R"("addedAt":"2024-01-01")", R"("value":null)",
        R"("pinned":"yes")",  R"("localLocations":{"D":1})", R"("drawerID":7)",
    };
    for (const QByteArray& broken : brokenItems) {
        QJsonObject item = QJsonDocument::fromJson(kItem).object();
        const QJsonObject patch = QJsonDocument::fromJson("{" + broken + "}").object();
        for (auto it = patch.begin(); it != patch.end(); ++it) item.insert(it.key(), it.value());
        const QByteArray document =
            QJsonDocument(QJsonObject{{"version", 2}, {"drawers", QJsonArray()}, {"items", QJsonArray{item}}}).toJson();
        EXPECT_THROW(snapshotFromBytes(document), core::JsonDecodeError) << broken.toStdString();
    }
    EXPECT_THROW(snapshotFromBytes(R"({"version":2,"drawers":[{"name":"A"}],"items":[]})"), core::JsonDecodeError);
    EXPECT_THROW(snapshotFromBytes(R"({"version":2,"drawers":[],"items":[],"importedShortcutIDs":["x"]})"),
                 core::JsonDecodeError);
    EXPECT_THROW(snapshotFromBytes(R"({"drawers":[],"items":[]})"), core::JsonDecodeError);
}

TEST(PocketCodingTest, SnapshotRoundTripsWithOptionalFieldsOnlyWhenPresent) {
    PocketSnapshot snapshot;
    snapshot.drawers = {PocketDrawer::inbox(), {QStringLiteral("D"), QStringLiteral("İş")}};
    PocketItem odd = PocketItem::made(PocketItem::Kind::Text, QStringLiteral("\"tırnak\" \\ \n\t\x01 👋🏽"),
                                      QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0, 250), Qt::UTC));
    odd.localLocations = QMap<QString, QString>{{QStringLiteral("ma\"k"), QStringLiteral("/ç")}};
    odd.pinned = false;
    snapshot.items = {odd};
    snapshot.importedShortcutIDs = QList<QUuid>{QUuid::createUuid()};
    snapshot.importedFolderNames = QStringList{QStringLiteral("Genel")};
    snapshot.selectedSurface = QStringLiteral("pocket");
    const QByteArray bytes = snapshotBytes(snapshot);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_FALSE(bytes.contains("selectedFolder"));
    EXPECT_TRUE(bytes.contains(core::uuidText(snapshot.importedShortcutIDs->first()).toUtf8()));
    EXPECT_EQ(snapshotFromBytes(bytes), snapshot);
    EXPECT_EQ(itemListFromBytes("[" + itemBytes(snapshot.items.first()) + "]"), snapshot.items);
}

}  // namespace
}  // namespace tavlo::pocket
