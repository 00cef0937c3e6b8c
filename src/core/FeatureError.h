#pragma once

#include <QString>
#include <exception>
#include <string>

namespace tavlo::core {

// A failure whose message is what the user reads, already through the
// localisation table. Each feature derives its own error type from it, so a
// catch names the feature whose step failed; what() carries no secret.
class FeatureError : public std::exception {
public:
    explicit FeatureError(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

}  // namespace tavlo::core
