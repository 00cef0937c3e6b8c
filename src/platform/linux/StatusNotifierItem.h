#pragma once

#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QIcon>
#include <QObject>
#include <QString>

#include "platform/linux/StatusNotifierTypes.h"

namespace tavlo::platform {

class DBusMenuExport;

// tavlo's item in a panel that hosts StatusNotifierItems (Plasma, GNOME's AppIndicator extension, waybar, and on
// Wayland the only tray there is). It is registered with the panel's watcher whenever one appears on the session bus,
// so a panel that starts after tavlo, or starts again, gets it; the menu is exported for the panel to draw.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category CONSTANT)
    Q_PROPERTY(QString Id READ id CONSTANT)
    Q_PROPERTY(QString Title READ title CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)
    Q_PROPERTY(int WindowId READ windowId CONSTANT)
    Q_PROPERTY(QString IconThemePath READ iconThemePath CONSTANT)
    Q_PROPERTY(QString IconName READ iconName CONSTANT)
    Q_PROPERTY(QList<tavlo::platform::StatusNotifierPixmap> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName CONSTANT)
    Q_PROPERTY(QList<tavlo::platform::StatusNotifierPixmap> OverlayIconPixmap READ noPixmaps CONSTANT)
    Q_PROPERTY(QString AttentionIconName READ emptyName CONSTANT)
    Q_PROPERTY(QList<tavlo::platform::StatusNotifierPixmap> AttentionIconPixmap READ noPixmaps CONSTANT)
    Q_PROPERTY(QString AttentionMovieName READ emptyName CONSTANT)
    Q_PROPERTY(tavlo::platform::StatusNotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu CONSTANT)
    Q_PROPERTY(QDBusObjectPath Menu READ menu CONSTANT)

public:
    struct Identity {
        // Stable across starts: the panel remembers the user's choices for the item by it.
        QString id;
        // What the user knows the program as.
        QString title;
        // The icon's name in the icon theme; `iconThemePath` is a folder to look in besides the theme's.
        QString iconName;
        QString iconThemePath;
    };

    // `menu` is exported beside the item and must outlive it.
    StatusNotifierItem(Identity identity, DBusMenuExport& menu, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a panel's watcher is on the session bus now.
    static bool watcherPresent();

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& toolTip);
    // The name the item is registered under.
    QString serviceName() const { return serviceName_; }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return identity_.id; }
    QString title() const { return identity_.title; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconThemePath() const { return identity_.iconThemePath; }
    QString iconName() const { return identity_.iconName; }
    QList<StatusNotifierPixmap> iconPixmap() const { return pixmaps_; }
    QString emptyName() const { return {}; }
    QList<StatusNotifierPixmap> noPixmaps() const { return {}; }
    StatusNotifierToolTip toolTip() const;
    // The panel opens the exported menu itself on a click, as for the other items beside it.
    bool itemIsMenu() const { return true; }
    QDBusObjectPath menu() const;

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    // A panel that shows no menu of its own asks for one: a click, a middle click, or its own menu request, at `x`,
    // `y` in the screen's device pixels; (0, 0) where the panel gives no place. Plain integers, as the adaptor relays
    // its signals.
    void menuRequested(int x, int y);
    // The panel's watcher took the item; again after each restart of the panel.
    void registered();

    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    void registerWithWatcher();

    Identity identity_;
    QString serviceName_;
    QList<StatusNotifierPixmap> pixmaps_;
    QString toolTip_;
    QDBusServiceWatcher watcher_;
};

}  // namespace tavlo::platform
