#include "core/NotificationBus.h"

namespace tavlo::core {

NotificationBus& NotificationBus::shared() {
    static NotificationBus bus;
    return bus;
}

void NotificationBus::post(const QString& name, const QVariant& object, const QVariantMap& userInfo) {
    emit posted(Notification{name, object, userInfo});
}

QMetaObject::Connection NotificationBus::observe(const QString& name, QObject* context,
                                                 std::function<void(const Notification&)> observer) {
    Q_ASSERT(context);
    return connect(this, &NotificationBus::posted, context,
                   [name, observer = std::move(observer)](const Notification& notification) {
                       if (notification.name == name) observer(notification);
                   });
}

}  // namespace tavlo::core
