#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace tavlo::platform {

// The counts applications ask the desktop's launcher to show on their icons,
// keyed by desktop-file id ("org.telegram.desktop.desktop").
class LauncherBadges : public QObject {
    Q_OBJECT
public:
    struct Badge {
        qint64 count = 0;
        bool countVisible = false;
        friend bool operator==(const Badge&, const Badge&) = default;
    };

    using QObject::QObject;

    // Whether badge updates are being received. Safe from any thread.
    virtual bool listening() const = 0;
    // The last badge the application published; none when it never did. Safe from any thread.
    virtual std::optional<Badge> badge(const QString& desktopId) const = 0;

signals:
    // A badge changed; on the main thread.
    void changed();
};

}  // namespace tavlo::platform
