#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/linux/DBusMenuTypes.h"

class QAction;

namespace tavlo::platform {

// A flat list of commands, a status item's menu, as the desktop's panel reads it over com.canonical.dbusmenu: the
// panel draws the menu itself, so it works where tavlo cannot place a window (a Wayland panel, a host that only lists
// items). Each command keeps its id for as long as it is in the list; id 0 is the menu itself.
class DBusMenuExport : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version CONSTANT)
    Q_PROPERTY(QString TextDirection READ textDirection CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath CONSTANT)

public:
    // `actions` lists the commands as they are now. `owner` is the object the commands are added to (the menu
    // widget): its ActionAdded, ActionRemoved and ActionChanged events tell the panel that the menu changed.
    DBusMenuExport(QObject* owner, std::function<QList<QAction*>()> actions, QObject* parent = nullptr);

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    uint revision() const { return revision_; }
    // Lists the commands of `owner` from now on (through the same `actions`), telling the panel the menu changed.
    void follow(QObject* owner);

    // The types are written out in full: the session bus finds a method's argument types by the names written here.
public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   tavlo::platform::DBusMenuLayoutItem& layout);
    QList<tavlo::platform::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                      const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<tavlo::platform::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<tavlo::platform::DBusMenuItemProperties>& updatedProps,
                                const QList<tavlo::platform::DBusMenuItemKeys>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);
    // The panel is about to draw the menu: what the menu shows is brought up to date first, as before a menu
    // tavlo opens itself.
    void aboutToShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action);
    QAction* actionWithId(int id) const;
    QVariantMap propertiesOf(QAction* action, const QStringList& names) const;
    QVariantMap rootProperties(const QStringList& names) const;
    // Runs `event` ("clicked") on the command `id`; false when there is no such command.
    bool handle(int id, const QString& eventId);

    QPointer<QObject> owner_;
    std::function<QList<QAction*>()> actions_;
    QHash<QAction*, int> ids_;
    int nextId_ = 1;
    uint revision_ = 1;
};

}  // namespace tavlo::platform
