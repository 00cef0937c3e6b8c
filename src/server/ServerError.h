#pragma once

#include <QString>
#include <exception>
#include <string>

namespace tavlo::server {

// A failure of a server exchange that carries the one text the user reads.
// what() never carries a secret, so an error may be logged as it is.
class ServerError : public std::exception {
public:
    virtual QString userText() const = 0;
};

// The request never produced an HTTP answer: no connection, a dropped
// connection, or the time allowed for the request ran out.
class TransportError : public ServerError {
public:
    enum class Kind { TimedOut, Failed };

    TransportError(Kind kind, QString detail);

    Kind kind() const { return kind_; }
    // The network layer's own description, for logs.
    const QString& detail() const { return detail_; }
    QString userText() const override;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    Kind kind_;
    QString detail_;
    std::string what_;
};

// An operation whose result was no longer wanted because the account changed
// while it waited for the server.
class CancelledError : public ServerError {
public:
    QString userText() const override;
    const char* what() const noexcept override { return "cancelled"; }
};

// The text a view shows for any failure of a server operation or a feature's
// step: the error's own text, a fixed text for an unreadable reply, or a generic one.
QString userReadableText(std::exception_ptr failure);

}  // namespace tavlo::server
