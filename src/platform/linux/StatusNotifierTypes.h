#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

class QIcon;

namespace tavlo::platform {

// One picture of a status item's icon: (iiay), its pixels ARGB32 in network byte order.
struct StatusNotifierPixmap {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};

// A status item's tool tip: (sa(iiay)ss).
struct StatusNotifierToolTip {
    QString iconName;
    QList<StatusNotifierPixmap> pixmaps;
    QString title;
    QString description;
};

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip);

// The icon drawn at the sizes panels ask for, from a small panel's 16 pixels to a large one's 64.
QList<StatusNotifierPixmap> statusNotifierPixmaps(const QIcon& icon);

// Makes the records known to Qt's D-Bus type system; called before any is sent or read.
void registerStatusNotifierTypes();

}  // namespace tavlo::platform

Q_DECLARE_METATYPE(tavlo::platform::StatusNotifierPixmap)
Q_DECLARE_METATYPE(tavlo::platform::StatusNotifierToolTip)
