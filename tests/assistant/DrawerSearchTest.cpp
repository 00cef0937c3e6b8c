#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "assistant/tools/ZiboDrawerSearch.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketStore.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::assistant {
namespace {

using pocket::PocketItem;

QDateTime added(int dayOfJanuary, int hour = 12) {
    return QDateTime(QDate(2025, 1, dayOfJanuary), QTime(hour, 0));
}

// A drawer store loaded from a "pocket.json" of about thirty items.
class DrawerSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString home = environment.homeDir();
        QDir().mkpath(home + "/Belgeler");
        QFile(home + "/Belgeler/mart-fatura.pdf").open(QIODevice::WriteOnly);
        longNote = "Alışveriş listesi\nsüt\r\nekmek\n" + QString(600, u'y');

        struct Row {
            PocketItem::Kind kind;
            QString value;
            int day;
            std::optional<QString> drawer = std::nullopt;
            bool pinned = false;
            std::optional<QString> device = std::nullopt;
        };
        const QList<Row> rows{
            {PocketItem::Kind::Text, "Mart faturası ödendi", 5, "FATURA"},
            {PocketItem::Kind::Url, "https://www.fatura.example.com/mart", 6},
            {PocketItem::Kind::File, home + "/Belgeler/mart-fatura.pdf", 7, "FATURA"},
            {PocketItem::Kind::File, "/Users/baska/kira.pdf", 8, std::nullopt, false, QString("baska-makine")},
            {PocketItem::Kind::Text, longNote, 9},
            {PocketItem::Kind::Text, "kayıp çekmecedeki not", 10, "silinmis"},
            {PocketItem::Kind::Text, "IŞIK ayarları", 11},
            {PocketItem::Kind::File, home + "/Resimler/tatil.PNG", 12},
            {PocketItem::Kind::File, home + "/.local/share/applications/editor.desktop", 13},
            {PocketItem::Kind::Text, "eski sabit not", 1, std::nullopt, true},
            {PocketItem::Kind::Url, "https://sabit.example.org", 2, "FATURA", true},
        };
        QList<PocketItem> items;
        for (const Row& row : rows) {
            PocketItem item = PocketItem::made(row.kind, row.value, added(row.day));
            item.drawerID = row.drawer;
            if (row.pinned) item.pinned = true;
            item.fileDeviceID = row.device;
            items.append(item);
        }
        for (int index = 0; index < 19; ++index) {
            items.append(PocketItem::made(PocketItem::Kind::Text, QStringLiteral("dolgu notu %1").arg(index),
                                          added(14 + index % 10, index)));
        }
        pocket::PocketSnapshot snapshot;
        snapshot.drawers = {pocket::PocketDrawer::inbox(), {"FATURA", "Faturalar"}};
        snapshot.items = items;
        ASSERT_TRUE(
            core::writeFileAtomically(storagePath, pocket::snapshotBytes(snapshot), core::FilePrivacy::Private));
        store = std::make_unique<pocket::PocketStore>(
            pocket::PocketStoreServices{storagePath,
                                        home + "/Zibo",
                                        *preferences,
                                        clock,
                                        clock,
                                        platform::ApplicationFolders({home + "/.local/share/applications"}),
                                        library,
                                        {}});
        ASSERT_EQ(store->items().size(), 30);
    }

    QString results(const QString& query, const QString& kind = "all", std::optional<QDateTime> from = {},
                    std::optional<QDateTime> to = {}) const {
        return ZiboDrawerSearch::results(query, kind, from, to, store->items(), store->drawers(), store->machine());
    }
    // The title of every line, in order.
    QStringList titles(const QString& text) const {
        QStringList list;
        for (const QString& line : text.split('\n')) list << line.section(", title: ", 1).section(", folder: ", 0, 0);
        return list;
    }

    test::TemporaryEnvironment environment;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    pocket::NoPocketLibrary library;
    QString storagePath = environment.dataDir() + "/pocket.json";
    std::unique_ptr<pocket::PocketStore> store;
    QString longNote;
};

TEST_F(DrawerSearchTest, FindsItemsHoldingEveryWord) {
    struct Case {
        QString query;
        QString kind;
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
        QStringList titles;
    };
    const QList<Case> cases{
        {"fatura mart", "all", {}, {}, {"mart-fatura.pdf", "fatura.example.com", "Mart faturası ödendi"}},
        {"FATURA  MART", "all", {}, {}, {"mart-fatura.pdf", "fatura.example.com", "Mart faturası ödendi"}},
        {"faturalar", "all", {}, {}, {"sabit.example.org", "mart-fatura.pdf", "Mart faturası ödendi"}},
        {"ışık", "all", {}, {}, {"IŞIK ayarları"}},
        {"IŞIK", "all", {}, {}, {"IŞIK ayarları"}},
        {"AYARLARI", "all", {}, {}, {"IŞIK ayarları"}},
        {"", "link", {}, {}, {"sabit.example.org", "fatura.example.com"}},
        {"", "image", {}, {}, {"tatil.PNG"}},
        {"", "app", {}, {}, {"editor.desktop"}},
        {"fatura", "file", {}, {}, {"mart-fatura.pdf"}},
        {"ALIŞVERİŞ", "note", {}, {}, {"Alışveriş listesi"}},
        {"fatura", "all", added(6, 0), added(7, 0), {"fatura.example.com"}},
        {"fatura", "all", added(6, 12), std::nullopt, {"mart-fatura.pdf", "fatura.example.com"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titles(results(c.query, c.kind, c.from, c.to)), c.titles)
            << c.query.toStdString() << " / " << c.kind.toStdString();
    }
}

TEST_F(DrawerSearchTest, AnswersPlainlyWhenNothingMatches) {
    for (const auto& [query, kind] :
         QList<std::pair<QString, QString>>{{"isik", "all"}, {"", "pdf"}, {"fatura yok-boyle-kelime", "all"}}) {
        EXPECT_EQ(results(query, kind), "No matching drawer items.") << query.toStdString();
    }
    EXPECT_EQ(ZiboDrawerSearch::results("", "all", {}, {}, {}, {}, store->machine()), "No matching drawer items.");
}

TEST_F(DrawerSearchTest, ListsTwentyItemsPinnedFirstThenNewest) {
    const QStringList lines = results("").split('\n');
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(titles(lines.mid(0, 2).join('\n')), QStringList({"sabit.example.org", "eski sabit not"}));
    EXPECT_EQ(titles(lines[2]), QStringList({"dolgu notu 9"}));  // 23 January, 9 o'clock
    EXPECT_EQ(lines[0], "type: link, title: sabit.example.org, folder: Faturalar, added: " +
                            QLocale().toString(QDate(2025, 1, 2), QLocale::ShortFormat) +
                            ", detail: https://sabit.example.org");
}

TEST_F(DrawerSearchTest, LinesTellMissingDrawersUnavailableFilesAndNotesOnOneLine) {
    const QString date9 = QLocale().toString(QDate(2025, 1, 9), QLocale::ShortFormat);
    EXPECT_EQ(results("kayıp"), "type: note, title: kayıp çekmecedeki not, folder: Gelenler, added: " +
                                    QLocale().toString(QDate(2025, 1, 10), QLocale::ShortFormat) +
                                    ", detail: kayıp çekmecedeki not");
    EXPECT_EQ(results("kira"), "type: file, title: kira.pdf, folder: Gelenler, added: " +
                                   QLocale().toString(QDate(2025, 1, 8), QLocale::ShortFormat) +
                                   ", detail: This computer: unavailable");
    EXPECT_TRUE(results("mart-fatura").endsWith(", detail: mart-fatura.pdf"));

    const QString note = results("süt ekmek");
    EXPECT_FALSE(note.contains('\n'));
    EXPECT_FALSE(note.contains('\r'));
    const QString prefix = "type: note, title: Alışveriş listesi, folder: Gelenler, added: " + date9 + ", detail: ";
    ASSERT_TRUE(note.startsWith(prefix)) << note.toStdString();
    const QString detail = note.mid(prefix.size());
    EXPECT_EQ(detail.size(), 500);
    EXPECT_TRUE(detail.startsWith("Alışveriş listesi süt ekmek yyy"));
}

}  // namespace
}  // namespace tavlo::assistant
