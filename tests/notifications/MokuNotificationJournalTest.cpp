#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "core/Clock.h"
#include "notifications/MokuNotificationJournal.h"
#include "support/FileSizeLimit.h"

namespace tavlo::notifications {
namespace {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;
using Journal = MokuNotificationJournal;

const QString kAccount = QStringLiteral("https://zibo.example|ayse@example.com");

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QFile::Permissions modeOf(const QString& path) {
    return QFileInfo(path).permissions() & QFile::Permissions(0x7077);
}

MokuNotificationRow noticeRow(CapabilityKind kind, const QString& signature, int count = 1) {
    return MokuNotificationRow::current({test::countedNotice(kind, signature, count)}).first();
}

class JournalTest : public ::testing::Test {
protected:
    QString directory() const { return root.path() + QStringLiteral("/data/notification-history"); }
    Journal open(const QString& account = kAccount) { return Journal(account, directory(), clock, clock); }

    QTemporaryDir root;
    core::FakeClock clock;
};

TEST_F(JournalTest, OneFileForEachAccount) {
    Journal ayse = open();
    Journal other = open(QStringLiteral("https://zibo.example|ali@example.com"));
    EXPECT_EQ(QFileInfo(ayse.path()).fileName(),
              "notifications-" +
                  QString::fromLatin1(QCryptographicHash::hash(kAccount.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                  ".json");
    EXPECT_EQ(QFileInfo(ayse.path()).fileName().size(), QStringLiteral("notifications-.json").size() + 64);
    EXPECT_NE(ayse.path(), other.path());

    ASSERT_TRUE(ayse.receive(test::capturedEntry("e1", clock.now())));
    ayse.flush();
    EXPECT_EQ(open().snapshot().entries.size(), 1);
    EXPECT_TRUE(open(QStringLiteral("https://zibo.example|ali@example.com")).snapshot().entries.isEmpty());
    EXPECT_EQ(modeOf(ayse.path()), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(modeOf(directory()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(JournalTest, TheFileHoldsCompactJsonWith2001EpochDates) {
    Journal journal = open();
    auto entry = test::capturedEntry("e1", QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40, 500), Qt::UTC));
    journal.receive(entry);
    journal.update({noticeRow(CapabilityKind::calendar, "c1", 2)}, clock.now());
    journal.flush();

    const QByteArray bytes = contentOf(journal.path());
    EXPECT_FALSE(bytes.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const QJsonArray entries = object["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]["id"].toString(), "content:whatsapp:linux-local-session:e1");
    EXPECT_EQ(entries[0]["text"].toString(), "WhatsApp\nBildirim\nMerhaba");
    EXPECT_EQ(entries[0]["date"].toDouble(), 100.5);
    EXPECT_EQ(object["previous"]["capability:calendar"].toObject(), QJsonObject({{"count", 2}, {"signature", "c1"}}));
    EXPECT_EQ(open().snapshot(), journal.snapshot()) << "what is written reads back";
}

TEST_F(JournalTest, CapturedNotificationsAreRecordedOncePerKey) {
    Journal journal = open();
    auto entry = test::capturedEntry("e1", clock.now());
    entry.body.reset();
    entry.isTest = true;
    const auto first = journal.receive(entry);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "WhatsApp · Test\nBildirim");
    EXPECT_FALSE(journal.receive(entry));
    auto sender = entry;
    sender.id.account = QStringLiteral("başka");
    sender.sender = QString();
    const auto second = journal.receive(sender);
    ASSERT_TRUE(second) << "another account field is another notification";
    EXPECT_EQ(second->text, "WhatsApp · Test\n\nBildirim");

    EXPECT_TRUE(journal.receiveLocal("morning-2024-05-01", "Günaydın"));
    EXPECT_FALSE(journal.receiveLocal("morning-2024-05-01", "Günaydın yine"));
    EXPECT_EQ(journal.snapshot().entries.last().date, clock.now());
}

// A burst is kept in memory at once and written once, on the next turn and off
// the main thread, however many notifications it holds.
TEST_F(JournalTest, ABatchIsWrittenOnceAfterItEnds) {
    Journal journal = open();
    QSignalSpy saves(&journal, &Journal::saved);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(journal.receive(test::capturedEntry(QString::number(i), clock.now())));
    journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now());
    EXPECT_FALSE(QFile::exists(journal.path())) << "nothing is written while the batch is being recorded";
    EXPECT_EQ(saves.size(), 0);

    clock.runNextTurns();
    ASSERT_TRUE(saves.wait(10000)) << "the write ends on the main thread";
    EXPECT_EQ(saves.size(), 1);
    EXPECT_FALSE(journal.saveFailed());
    EXPECT_EQ(QJsonDocument::fromJson(contentOf(journal.path()))["entries"].toArray().size(), 101);

    // Recorded during a write, written by one more write when it ends.
    journal.receiveLocal("m1", "Günaydın");
    clock.runNextTurns();
    journal.receiveLocal("m2", "İyi akşamlar");
    clock.runNextTurns();
    journal.flush();
    EXPECT_LE(saves.size(), 3);
    EXPECT_EQ(open().snapshot(), journal.snapshot());
}

TEST_F(JournalTest, AnUpdatedNotificationTakesThePlaceOfTheRecordedOne) {
    Journal journal = open();
    auto progress = test::capturedEntry("p", clock.now().addSecs(-10));
    progress.body = QStringLiteral("İndiriliyor %10");
    ASSERT_TRUE(journal.receive(progress));
    ASSERT_TRUE(journal.receive(test::capturedEntry("other", clock.now().addSecs(-5))));
    progress.body = QStringLiteral("İndiriliyor %90");
    progress.receivedAt = clock.now();
    const auto updated = journal.receive(progress);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->text, "WhatsApp\nBildirim\nİndiriliyor %90");
    EXPECT_FALSE(journal.receive(progress)) << "the same texts again add nothing";
    const QList<Journal::Entry>& entries = journal.snapshot().entries;
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.last().id, "content:whatsapp:linux-local-session:p");
    EXPECT_EQ(entries.last().date, clock.now());
}

TEST_F(JournalTest, KeepsTheNewest200AndRecordsATrimmedNotificationAgain) {
    Journal journal = open();
    const auto firstEntry = test::capturedEntry("0", clock.now().addSecs(-60));
    journal.receive(firstEntry);
    for (int i = 1; i <= 200; ++i) journal.receive(test::capturedEntry(QString::number(i), clock.now()));
    ASSERT_EQ(journal.snapshot().entries.size(), 200);
    EXPECT_EQ(journal.snapshot().entries.first().id, "content:whatsapp:linux-local-session:1");
    journal.flush();
    EXPECT_EQ(QJsonDocument::fromJson(contentOf(journal.path()))["entries"].toArray().size(), 200);

    const auto again = journal.receive(firstEntry);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->date, firstEntry.receivedAt);
}

TEST_F(JournalTest, RowsAreRecordedWhenNewOrChanged) {
    Journal journal = open();
    struct Step {
        const char* name;
        QList<MokuNotificationRow> rows;
        int added;
    };
    const std::vector<Step> steps{
        {"first sight", {noticeRow(CapabilityKind::calendar, "c1")}, 1},
        {"same row", {noticeRow(CapabilityKind::calendar, "c1")}, 0},
        {"new signature", {noticeRow(CapabilityKind::calendar, "c2")}, 1},
        {"badge appears",
         {noticeRow(CapabilityKind::calendar, "c2"), noticeRow(CapabilityKind::appNotifications, "b", 2)},
         1},
        {"badge grows",
         {noticeRow(CapabilityKind::calendar, "c2"), noticeRow(CapabilityKind::appNotifications, "b2", 3)},
         1},
        {"badge falls",
         {noticeRow(CapabilityKind::calendar, "c2"), noticeRow(CapabilityKind::appNotifications, "b3", 2)},
         0},
        {"calendar vanishes", {noticeRow(CapabilityKind::appNotifications, "b3", 2)}, 0},
        {"calendar returns",
         {noticeRow(CapabilityKind::calendar, "c2"), noticeRow(CapabilityKind::appNotifications, "b3", 2)},
         1},
    };
    for (const Step& step : steps) EXPECT_EQ(journal.update(step.rows, clock.now()).size(), step.added) << step.name;
    const Journal::Entry& first = journal.snapshot().entries.first();
    EXPECT_EQ(first.text, "Takvim — Toplantı 10:00");
    EXPECT_TRUE(first.id.startsWith("notice:"));
    EXPECT_EQ(first.id, first.id.toUpper().replace("NOTICE:", "notice:"));
    EXPECT_EQ(first.date, clock.now());
}

TEST_F(JournalTest, AnUnchangedUpdateDoesNotTouchTheFile) {
    Journal journal = open();
    journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now());
    journal.flush();
    QFile::remove(journal.path());
    journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now());
    journal.flush();
    EXPECT_FALSE(QFile::exists(journal.path()));
    journal.update({}, clock.now());
    journal.flush();
    EXPECT_TRUE(QFile::exists(journal.path())) << "a vanished row still changes the remembered rows";
}

TEST_F(JournalTest, AFailedSaveIsRetriedByTheNextUpdate) {
    Journal journal = open();
    // A file where the folder should be fails every writer, root included.
    putFile(directory(), "not a folder");
    const auto added = journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now());
    EXPECT_EQ(added.size(), 1) << "the entry is kept in memory";
    journal.flush();
    EXPECT_TRUE(journal.saveFailed());
    EXPECT_TRUE(journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now()).isEmpty());
    journal.flush();
    EXPECT_TRUE(journal.saveFailed());

    QFile::remove(directory());
    EXPECT_TRUE(journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now()).isEmpty());
    journal.flush();
    EXPECT_FALSE(journal.saveFailed()) << "unchanged rows, written again after the failure";
    EXPECT_EQ(open().snapshot().entries.size(), 1);
}

TEST_F(JournalTest, AFullDiskIsReportedAndKeepsTheSavedHistory) {
    Journal journal = open();
    journal.receiveLocal("m1", "Günaydın");
    journal.flush();
    const QByteArray saved = contentOf(journal.path());
    {
        const test::FileSizeLimit full(16);
        journal.receiveLocal("m2", "İyi akşamlar");
        journal.flush();
        EXPECT_TRUE(journal.saveFailed());
    }
    EXPECT_EQ(contentOf(journal.path()), saved);
    journal.update({noticeRow(CapabilityKind::calendar, "c1")}, clock.now());
    journal.flush();
    EXPECT_FALSE(journal.saveFailed());
    EXPECT_EQ(open().snapshot().entries.size(), 3);
}

TEST_F(JournalTest, ADamagedFileIsMovedAsideNeverOverwritten) {
    const QString path = QDir(directory()).filePath(Journal::fileName(kAccount));
    struct Case {
        const char* name;
        QByteArray content;
    };
    for (const Case& c :
         {Case{"invalid JSON", "{\"entries\": ["}, Case{"no previous", "{\"entries\": []}"},
          Case{"a date as text", "{\"entries\":[{\"id\":\"a\",\"text\":\"b\",\"date\":\"x\"}],\"previous\":{}}"}}) {
        QDir(directory()).removeRecursively();
        putFile(path, c.content);
        Journal journal = open();
        EXPECT_TRUE(journal.snapshot().entries.isEmpty()) << c.name;
        EXPECT_EQ(contentOf(path), c.content) << c.name << ": opening never writes";

        journal.receiveLocal("m", "Günaydın");
        journal.flush();
        EXPECT_FALSE(journal.saveFailed()) << c.name;
        EXPECT_EQ(contentOf(path + ".damaged"), c.content) << c.name;
        EXPECT_EQ(open().snapshot().entries.size(), 1) << c.name;
    }
}

}  // namespace
}  // namespace tavlo::notifications
