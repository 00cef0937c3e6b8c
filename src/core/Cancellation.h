#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace tavlo::core {

namespace detail {
// The object behind every copy of one token; its signal is what waiters connect to.
class CancellationState : public QObject {
    Q_OBJECT
public:
    std::atomic_bool cancelled{false};
signals:
    void cancelRequested();
};
}  // namespace detail

// A cancel request shared by every copy: the flow that waits keeps one copy,
// the user interface that may stop it keeps another.
class CancellationToken {
public:
    CancellationToken();

    // Idempotent; observers run once, on the thread their context lives in.
    void cancel();
    bool isCancelled() const;

    // Calls `callback` when the token is cancelled, or at once when it already is
    // (the returned connection is then empty). Dropped when `context` is destroyed;
    // a null context delivers on the token's own thread.
    QMetaObject::Connection onCancelled(QObject* context, std::function<void()> callback) const;

    // Copies of one token are equal; separately made tokens never are.
    friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// A counter a long flow advances when it starts again, so that an older run
// that wakes up after an await can see it was superseded.
class Generation {
public:
    quint64 advance() { return ++value_; }
    quint64 current() const { return value_.load(); }
    bool isCurrent(quint64 generation) const { return generation == value_.load(); }

private:
    std::atomic<quint64> value_{0};
};

}  // namespace tavlo::core
