#pragma once

#include <QObject>

#include "core/Cancellation.h"

namespace tavlo::voice::live {

// One queued tool call in the session's chain: the next call waits for it to
// finish, and abandoning the chain cancels the newest link.
class ToolLink : public QObject {
    Q_OBJECT
public:
    bool done() const { return done_; }
    void markDone() {
        done_ = true;
        emit finished();
    }
    core::CancellationToken cancellation;

signals:
    void finished();

private:
    bool done_ = false;
};

}  // namespace tavlo::voice::live
