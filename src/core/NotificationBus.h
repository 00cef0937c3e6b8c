#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace tavlo::core {

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// Named broadcasts between services that do not know each other. Observers
// run synchronously inside post(), in the order they started observing.
class NotificationBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static NotificationBus& shared();

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    // Observes one name until `context` is destroyed or the connection is disconnected.
    QMetaObject::Connection observe(const QString& name, QObject* context,
                                    std::function<void(const Notification&)> observer);

signals:
    void posted(const tavlo::core::Notification& notification);
};

}  // namespace tavlo::core

Q_DECLARE_METATYPE(tavlo::core::Notification)
