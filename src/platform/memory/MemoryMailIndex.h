#pragma once

#include <QMutex>
#include <QStringList>

#include <optional>

#include "core/Text.h"
#include "platform/MailIndex.h"

namespace tavlo::platform {

// An inbox held in memory; records every search and can be told to fail.
class MemoryMailIndex : public MailIndex {
public:
    void setInbox(QList<MailSummary> newestFirst) { inbox_ = std::move(newestFirst); }
    void setFailure(std::optional<MailIndexFailure> failure) { failure_ = std::move(failure); }

    MailIndexAnswer searchInbox(const QString& text, int newestLimit) const override {
        {
            const QMutexLocker lock(&mutex_);
            searches_.append(text);
        }
        if (failure_) return *failure_;
        MailMatches matches;
        const QString wanted = core::turkishLower(text);
        for (const MailSummary& mail : inbox_) {
            if (!core::turkishLower(mail.senders).contains(wanted) &&
                !core::turkishLower(mail.subject).contains(wanted)) {
                continue;
            }
            ++matches.total;
            if (matches.newest.size() < newestLimit) matches.newest.append(mail);
        }
        return matches;
    }

    QStringList searches() const {
        const QMutexLocker lock(&mutex_);
        return searches_;
    }

private:
    QList<MailSummary> inbox_;
    std::optional<MailIndexFailure> failure_;
    mutable QMutex mutex_;
    mutable QStringList searches_;
};

}  // namespace tavlo::platform
