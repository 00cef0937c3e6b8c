#include "app/AccountSession.h"

#include "server/MokuAccount.h"

namespace tavlo::app {

QString AccountSession::name() const {
    return account_.name();
}

void AccountSession::restore() {
    account_.restore();
}

}  // namespace tavlo::app
