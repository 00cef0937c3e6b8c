#pragma once

#include <QString>
#include <string>

#include "server/ServerError.h"

namespace tavlo::server {

// A failure whose text is already what the user reads: the server's own
// message or a fixed text that has gone through the localisation table.
class AccountFailure : public ServerError {
public:
    explicit AccountFailure(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    QString userText() const override { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

}  // namespace tavlo::server
