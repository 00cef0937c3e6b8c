#pragma once

#include <QString>
#include <optional>

#include "server/ServerError.h"

namespace tavlo::server {

// The failures of the assistant's server features, each with one Turkish text.
class MokuVoiceError : public ServerError {
public:
    enum class Kind { Http, MissingKey, Connection, Transcription, Invalid, FreeLimit };

    static MokuVoiceError http(int status) { return MokuVoiceError(Kind::Http, status); }
    static MokuVoiceError missingKey() { return MokuVoiceError(Kind::MissingKey); }
    static MokuVoiceError connection() { return MokuVoiceError(Kind::Connection); }
    static MokuVoiceError transcription() { return MokuVoiceError(Kind::Transcription); }
    static MokuVoiceError invalid() { return MokuVoiceError(Kind::Invalid); }
    static MokuVoiceError freeLimit() { return MokuVoiceError(Kind::FreeLimit); }

    Kind kind() const { return kind_; }
    // The HTTP status of an `http` error.
    std::optional<int> status() const { return status_; }

    QString errorDescription() const;
    QString userText() const override { return errorDescription(); }
    const char* what() const noexcept override;

    bool operator==(const MokuVoiceError& other) const { return kind_ == other.kind_ && status_ == other.status_; }

private:
    explicit MokuVoiceError(Kind kind, std::optional<int> status = std::nullopt) : kind_(kind), status_(status) {}

    Kind kind_;
    std::optional<int> status_;
};

}  // namespace tavlo::server
