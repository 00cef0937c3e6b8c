#pragma once

#include <exception>

namespace tavlo::server {

// A reply of the assistant's side that cannot be used. It has no text of its
// own: each caller turns it into its own result.
class MokuBrainError : public std::exception {
public:
    enum class Kind { InvalidResponse, MissingAccount };

    static MokuBrainError invalidResponse() { return MokuBrainError(Kind::InvalidResponse); }
    static MokuBrainError missingAccount() { return MokuBrainError(Kind::MissingAccount); }

    Kind kind() const { return kind_; }
    const char* what() const noexcept override {
        return kind_ == Kind::InvalidResponse ? "invalid response" : "missing account";
    }

private:
    explicit MokuBrainError(Kind kind) : kind_(kind) {}

    Kind kind_;
};

}  // namespace tavlo::server
