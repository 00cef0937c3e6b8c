#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <variant>

namespace tavlo::platform {

// One conversation of the local mail index, as a mail reader lists it.
struct MailSummary {
    QDateTime received;  // its newest message
    QString senders;
    QString subject;

    friend bool operator==(const MailSummary&, const MailSummary&) = default;
};

struct MailMatches {
    int total = 0;              // every matching conversation
    QList<MailSummary> newest;  // the newest of them, newest first, at most the asked number
};

struct MailIndexFailure {
    enum class Kind { NotStarted, Failed };
    Kind kind;
    QString detail;  // the start error's description, or what the index wrote on failing
};

using MailIndexAnswer = std::variant<MailMatches, MailIndexFailure>;

// The user's local mail index. Blocking: call it off the main thread; calls
// may run on several threads at once.
class MailIndex {
public:
    virtual ~MailIndex() = default;

    // Conversations in the inbox whose sender or subject contains `text`,
    // ignoring case (Turkish dotted and dotless i included).
    virtual MailIndexAnswer searchInbox(const QString& text, int newestLimit) const = 0;
};

}  // namespace tavlo::platform
