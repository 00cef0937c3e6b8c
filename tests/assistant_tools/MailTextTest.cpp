#include <gtest/gtest.h>

#include "assistant/tools/ZiboMail.h"
#include "platform/memory/MemoryMailIndex.h"
#include "support/AwaitTask.h"

namespace tavlo::assistant {
namespace {

using platform::MailIndexFailure;
using platform::MailSummary;

QList<MailSummary> inbox(int count, const QString& subject) {
    QList<MailSummary> mails;
    for (int i = 0; i < count; ++i) {
        mails.append({QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC).addDays(-i), QStringLiteral("Ayşe Yılmaz"),
                      subject + QStringLiteral(" %1").arg(i)});
    }
    return mails;
}

QString listed(const MailSummary& mail) {
    return QLocale().toString(mail.received.toLocalTime(), QLocale::ShortFormat) + " | " + mail.senders + " | " +
           mail.subject;
}

TEST(MailSearch, BlankQueriesAskForWordsWithoutSearching) {
    platform::MemoryMailIndex index;
    const ZiboMail mail(index);
    for (const QString& query : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t\n ")}) {
        EXPECT_EQ(test::await(mail.search(query)),
                  "No search words given; ask the user who the mail is from or what it is about.");
    }
    EXPECT_TRUE(index.searches().isEmpty());
}

TEST(MailSearch, ManyMatchesListTheNewestFifteen) {
    platform::MemoryMailIndex index;
    const QList<MailSummary> mails = inbox(40, QStringLiteral("Fatura"));
    index.setInbox(mails);
    const QString text = test::await(ZiboMail(index).search(QStringLiteral("  fatura \n")));

    QStringList expected;
    for (int i = 0; i < 15; ++i) expected.append(listed(mails[i]));
    EXPECT_EQ(text,
              "40 messages in Mail's inbox match \u201Cfatura\u201D, newest 15 shown "
              "(received | sender | subject):\n" +
                  expected.join('\n'));
    EXPECT_EQ(index.searches(), QStringList{"fatura"});
}

TEST(MailSearch, FewMatchesAreAllListed) {
    platform::MemoryMailIndex index;
    const QList<MailSummary> mails = inbox(3, QStringLiteral("Kira ödemesi"));
    index.setInbox(mails);
    const QString text = test::await(ZiboMail(index).search(QStringLiteral("ÖDEME")));
    EXPECT_EQ(text, "3 messages in Mail's inbox match \u201CÖDEME\u201D (received | sender | subject):\n" +
                        listed(mails[0]) + '\n' + listed(mails[1]) + '\n' + listed(mails[2]));
}

TEST(MailSearch, OutcomesWithoutAList) {
    const QString longError = QString(250, QLatin1Char('e'));
    struct Case {
        const char* name;
        platform::MailIndexAnswer answer;
        QString query;
        QString expected;
    };
    const Case cases[] = {
        {"no match", platform::MailMatches{}, QStringLiteral("say \"Q\" \\ ltd"),
         QStringLiteral("No messages in Mail's inbox with \u201Csay \"Q\" \\ ltd\u201D in the sender or subject.")},
        {"index not started", MailIndexFailure{MailIndexFailure::Kind::NotStarted, QStringLiteral("execvp: not found")},
         QStringLiteral("fatura"), QStringLiteral("Mail could not be searched: execvp: not found")},
        {"index failed", MailIndexFailure{MailIndexFailure::Kind::Failed, longError}, QStringLiteral("fatura"),
         QStringLiteral("Mail could not be searched: ") + longError.left(200)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZiboMail::describe(c.query, c.answer), c.expected) << c.name;
    }
}

TEST(MailSearch, TheQueryReachesTheIndexUnescaped) {
    platform::MemoryMailIndex index;
    index.setInbox({{QDateTime(QDate(2026, 2, 3), QTime(7, 0), Qt::UTC), QStringLiteral("Say \"Q\" \\ Ltd"),
                     QStringLiteral("Özet")}});
    const QString text = test::await(ZiboMail(index).search(QStringLiteral("say \"q\" \\")));
    EXPECT_TRUE(text.startsWith("1 messages in Mail's inbox match \u201Csay \"q\" \\\u201D (")) << text.toStdString();
    EXPECT_EQ(index.searches(), QStringList{"say \"q\" \\"});
}

}  // namespace
}  // namespace tavlo::assistant
