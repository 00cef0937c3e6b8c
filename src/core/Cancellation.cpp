#include "core/Cancellation.h"

namespace tavlo::core {

CancellationToken::CancellationToken() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationToken::cancel() {
    if (state_->cancelled.exchange(true)) return;
    emit state_->cancelRequested();
}

bool CancellationToken::isCancelled() const {
    return state_->cancelled.load();
}

QMetaObject::Connection CancellationToken::onCancelled(QObject* context, std::function<void()> callback) const {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    QObject* receiver = context ? context : state_.get();
    auto connection = QObject::connect(
        state_.get(), &detail::CancellationState::cancelRequested, receiver, [shared] { (*shared)(); },
        Qt::SingleShotConnection);
    // A cancel that landed before the connection existed never reaches it; the
    // disconnect decides between this call and the signal so the callback runs once.
    if (isCancelled() && QObject::disconnect(connection)) {
        (*shared)();
        return {};
    }
    return connection;
}

}  // namespace tavlo::core
