#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/MailIndex.h"

namespace tavlo::assistant {

// The mail lookup of the assistant and the realtime conversation: inbox
// conversations whose sender or subject contains the words, as one English
// text for the model. It never fails; every outcome is a text.
class ZiboMail {
public:
    static constexpr int kListed = 15;

    explicit ZiboMail(const platform::MailIndex& index) : index_(index) {}

    // The index is read on a worker thread; the caller waits without blocking.
    QCoro::Task<QString> search(QString query) const;

    // The model's text for what the index answered about the trimmed query.
    static QString describe(const QString& trimmedQuery, const platform::MailIndexAnswer& answer);

private:
    const platform::MailIndex& index_;
};

}  // namespace tavlo::assistant
