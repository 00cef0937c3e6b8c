#pragma once

#include <QString>

#include "platform/MailIndex.h"

namespace tavlo::platform {

// The notmuch index that Linux mail readers share, through the notmuch
// program (its configuration from NOTMUCH_CONFIG or the user's default).
// Arguments go to the program as a list, never through a shell.
class NotmuchMailIndex : public MailIndex {
public:
    explicit NotmuchMailIndex(QString program = QStringLiteral("notmuch")) : program_(std::move(program)) {}

    MailIndexAnswer searchInbox(const QString& text, int newestLimit) const override;

    // The notmuch query for inbox conversations whose sender or subject
    // contains `text` in any letter case.
    static QString inboxQuery(const QString& text);

private:
    QString program_;
};

}  // namespace tavlo::platform
