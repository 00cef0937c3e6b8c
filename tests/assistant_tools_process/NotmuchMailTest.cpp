#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "assistant/tools/ZiboMail.h"
#include "platform/linux/NotmuchMailIndex.h"
#include "support/AwaitTask.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::assistant {
namespace {

struct Message {
    QString from;
    QString subject;
    QDateTime date;
};

// A maildir of fixture messages indexed by notmuch, in a private home.
class NotmuchMailTest : public ::testing::Test {
protected:
    NotmuchMailTest() {
        maildir = environment.path() + "/mail";
        for (const char* folder : {"cur", "new", "tmp"}) QDir().mkpath(maildir + '/' + folder);
        const QString configuration = environment.path() + "/notmuch-config";
        QFile file(configuration);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[database]\npath=%1\n[user]\nname=Ben\nprimary_email=ben@example.org\n"
                                  "[new]\ntags=inbox;\n")
                       .arg(maildir)
                       .toUtf8());
        file.close();
        environment.set("NOTMUCH_CONFIG", configuration.toUtf8());
    }

    // Subjects and senders are written as RFC 2047 encoded words, as mail programs send them.
    void add(const Message& message) {
        const auto encoded = [](const QString& text) { return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?="; };
        const int number = ++count;
        QFile file(maildir + QStringLiteral("/cur/m%1:2,S").arg(number));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const qsizetype angle = message.from.indexOf('<');
        file.write("From: " + encoded(message.from.left(angle).trimmed()) + ' ' + message.from.mid(angle).toUtf8() +
                   "\nTo: ben@example.org\nSubject: " + encoded(message.subject) +
                   "\nDate: " + message.date.toString(Qt::RFC2822Date).toUtf8() + "\nMessage-ID: <m" +
                   QByteArray::number(number) + "@example.org>\nContent-Type: text/plain; charset=utf-8\n\nMerhaba\n");
    }
    void index() { run({"new", "--quiet"}); }
    void run(const QStringList& arguments) {
        QProcess notmuch;
        notmuch.start("notmuch", arguments);
        ASSERT_TRUE(notmuch.waitForFinished(20000));
        ASSERT_EQ(notmuch.exitCode(), 0) << notmuch.readAllStandardError().toStdString();
    }
    QString search(const QString& query) { return test::await(mail.search(query)); }
    static QDateTime day(int d) { return QDateTime(QDate(2026, 2, d), QTime(10, 0), Qt::UTC); }
    static QString listed(const QDateTime& when, const QString& sender, const QString& subject) {
        return QLocale().toString(when.toLocalTime(), QLocale::ShortFormat) + " | " + sender + " | " + subject;
    }

    test::TemporaryEnvironment environment;
    QString maildir;
    int count = 0;
    platform::NotmuchMailIndex notmuch;
    ZiboMail mail{notmuch};
};

TEST_F(NotmuchMailTest, FindsSenderOrSubjectPartsInAnyLetterCase) {
    add({"Ayşe Yılmaz <ayse@example.org>", "Elektrik faturası Şubat", day(2)});
    add({"Enerji A.Ş. <fatura@enerji.example>", "FATURA özeti hazır", day(3)});
    add({"Mehmet Işık <mehmet@example.org>", "İstanbul toplantısı", day(4)});
    add({"Say \"Q\" \\ Ltd <q@example.com>", "Ödeme (a+b) planı", day(5)});
    index();

    const struct {
        QString query;
        QStringList subjects;  // newest first
    } cases[] = {
        {"fatura", {"FATURA özeti hazır", "Elektrik faturası Şubat"}},
        {"  ŞUBAT ", {"Elektrik faturası Şubat"}},
        {"ayşe", {"Elektrik faturası Şubat"}},
        {"istanbul", {"İstanbul toplantısı"}},
        {"IŞIK", {"İstanbul toplantısı"}},
        {"(a+b)", {"Ödeme (a+b) planı"}},
        {"\"q\" \\", {"Ödeme (a+b) planı"}},
        {"a.ş.", {"FATURA özeti hazır"}},
        {"kargo", {}},
    };
    for (const auto& c : cases) {
        const auto answer = notmuch.searchInbox(c.query.trimmed(), 15);
        ASSERT_TRUE(std::holds_alternative<platform::MailMatches>(answer)) << c.query.toStdString();
        const auto& matches = std::get<platform::MailMatches>(answer);
        QStringList subjects;
        for (const auto& summary : matches.newest) subjects.append(summary.subject);
        EXPECT_EQ(subjects, c.subjects) << c.query.toStdString();
        EXPECT_EQ(matches.total, c.subjects.size()) << c.query.toStdString();
    }

    EXPECT_EQ(search("fatura"), "2 messages in Mail's inbox match \u201C" + QStringLiteral("fatura") +
                                    "\u201D (received | sender | subject):\n" +
                                    listed(day(3), "Enerji A.Ş.", "FATURA özeti hazır") + '\n' +
                                    listed(day(2), "Ayşe Yılmaz", "Elektrik faturası Şubat"));
    EXPECT_EQ(search("kargo"), "No messages in Mail's inbox with \u201Ckargo\u201D in the sender or subject.");
}

TEST_F(NotmuchMailTest, ListsTheNewestFifteenOfTheInbox) {
    for (int i = 1; i <= 17; ++i)
        add({"Kargo <kargo@example.org>", QStringLiteral("Kargo bildirimi %1").arg(i), day(i)});
    add({"Kargo <kargo@example.org>", "Arşivlenmiş kargo", day(20)});
    index();
    run({"tag", "-inbox", "--", "id:m18@example.org"});

    const QString text = search("kargo");
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 16) << text.toStdString();
    EXPECT_EQ(lines[0],
              "17 messages in Mail's inbox match \u201Ckargo\u201D, newest 15 shown "
              "(received | sender | subject):");
    EXPECT_EQ(lines[1], listed(day(17), "Kargo", "Kargo bildirimi 17"));
    EXPECT_EQ(lines[15], listed(day(3), "Kargo", "Kargo bildirimi 3"));
}

TEST_F(NotmuchMailTest, AMissingIndexOrProgramIsReportedToTheModel) {
    // The configuration names a maildir that was never indexed.
    EXPECT_TRUE(search("fatura").startsWith("Mail could not be searched: ")) << search("fatura").toStdString();

    platform::NotmuchMailIndex missing(environment.path() + "/no-such-notmuch");
    const QString text = test::await(ZiboMail(missing).search("fatura"));
    EXPECT_TRUE(text.startsWith("Mail could not be searched: ")) << text.toStdString();
    EXPECT_GT(text.size(), QStringLiteral("Mail could not be searched: ").size());
}

}  // namespace
}  // namespace tavlo::assistant
