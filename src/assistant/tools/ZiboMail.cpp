#include "assistant/tools/ZiboMail.h"

#include <QCoro/QCoroFuture>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Text.h"

namespace tavlo::assistant {
namespace {

constexpr int kFailureDetailLength = 200;
// Outside the coroutine: GCC 12 cannot build QStringLiteral's static data inside one.
const QString kNoWords =
    QStringLiteral("No search words given; ask the user who the mail is from or what it is about.");

QString quoted(const QString& query) {
    return QStringLiteral("\u201C%1\u201D").arg(query);
}

QString line(const platform::MailSummary& mail) {
    const QString received = QLocale().toString(mail.received.toLocalTime(), QLocale::ShortFormat);
    return received + QStringLiteral(" | ") + mail.senders + QStringLiteral(" | ") + mail.subject;
}

}  // namespace

QCoro::Task<QString> ZiboMail::search(QString query) const {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        co_return kNoWords;
    }
    // The future is a named local: GCC 12 mishandles temporaries inside co_await.
    const platform::MailIndex* index = &index_;
    QFuture<platform::MailIndexAnswer> reading =
        QtConcurrent::run([index, trimmed] { return index->searchInbox(trimmed, kListed); });
    const platform::MailIndexAnswer answer = co_await reading;
    co_return describe(trimmed, answer);
}

QString ZiboMail::describe(const QString& trimmedQuery, const platform::MailIndexAnswer& answer) {
    if (const auto* failure = std::get_if<platform::MailIndexFailure>(&answer)) {
        const QString detail = failure->kind == platform::MailIndexFailure::Kind::Failed
                                   ? core::graphemePrefix(failure->detail, kFailureDetailLength)
                                   : failure->detail;
        return QStringLiteral("Mail could not be searched: ") + detail;
    }
    const auto& matches = std::get<platform::MailMatches>(answer);
    if (matches.total < 1) {
        return QStringLiteral("No messages in Mail's inbox with ") + quoted(trimmedQuery) +
               QStringLiteral(" in the sender or subject.");
    }
    QString text =
        QString::number(matches.total) + QStringLiteral(" messages in Mail's inbox match ") + quoted(trimmedQuery);
    if (matches.newest.size() < matches.total) {
        text += QStringLiteral(", newest %1 shown").arg(matches.newest.size());
    }
    text += QStringLiteral(" (received | sender | subject):\n");
    QStringList lines;
    for (const platform::MailSummary& mail : matches.newest) lines.append(line(mail));
    return text + lines.join(QLatin1Char('\n'));
}

}  // namespace tavlo::assistant
