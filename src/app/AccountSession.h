#pragma once

#include "app/ports/MokuAccountSession.h"

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::app {

// The shell's side of the signed-in account: its name for the greeting, and
// the session restore that each ready experience asks for. The account itself
// acts on the first restore of a run only, unless a failed profile read kept
// the token.
class AccountSession : public ports::MokuAccountSession {
public:
    explicit AccountSession(server::MokuAccount& account) : account_(account) {}

    QString name() const override;
    void restore() override;

private:
    server::MokuAccount& account_;
};

}  // namespace tavlo::app
