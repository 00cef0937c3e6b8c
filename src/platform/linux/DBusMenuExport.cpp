#include "platform/linux/DBusMenuExport.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>

namespace tavlo::platform {
namespace {

// Qt marks a menu's access key with "&", the menu protocol with "_".
QString protocolLabel(const QString& text) {
    QString label;
    label.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'_') {
            label += QStringLiteral("__");
        } else if (c == u'&' && i + 1 < text.size()) {
            label += text[i + 1] == u'&' ? QChar(u'&') : QChar(u'_');
            if (text[i + 1] == u'&') ++i;
        } else {
            label += c;
        }
    }
    return label;
}

bool wanted(const QStringList& names, const QString& name) {
    return names.isEmpty() || names.contains(name);
}

}  // namespace

DBusMenuExport::DBusMenuExport(QObject* owner, std::function<QList<QAction*>()> actions, QObject* parent)
    : QObject(parent), owner_(owner), actions_(std::move(actions)) {
    registerDBusMenuTypes();
    if (owner_) owner_->installEventFilter(this);
}

void DBusMenuExport::follow(QObject* owner) {
    if (owner_) owner_->removeEventFilter(this);
    owner_ = owner;
    if (owner_) owner_->installEventFilter(this);
    ++revision_;
    emit LayoutUpdated(revision_, 0);
}

QString DBusMenuExport::textDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

bool DBusMenuExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched != owner_) return false;
    switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            ++revision_;
            emit LayoutUpdated(revision_, 0);
            break;
        case QEvent::ActionChanged: {
            auto* action = static_cast<QActionEvent*>(event)->action();
            emit ItemsPropertiesUpdated({{idOf(action), propertiesOf(action, {})}}, {});
            break;
        }
        default:
            break;
    }
    return false;
}

int DBusMenuExport::idOf(QAction* action) {
    const auto found = ids_.constFind(action);
    if (found != ids_.cend()) return found.value();
    const int id = nextId_++;
    ids_.insert(action, id);
    // A command deleted while listed must not be reached through its old id.
    connect(action, &QObject::destroyed, this, [this, action] { ids_.remove(action); });
    return id;
}

QAction* DBusMenuExport::actionWithId(int id) const {
    for (QAction* action : actions_())
        if (ids_.value(action) == id) return action;
    return nullptr;
}

QVariantMap DBusMenuExport::rootProperties(const QStringList& names) const {
    QVariantMap properties;
    if (wanted(names, QStringLiteral("children-display")))
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return properties;
}

QVariantMap DBusMenuExport::propertiesOf(QAction* action, const QStringList& names) const {
    QVariantMap properties;
    const auto put = [&](const QString& name, const QVariant& value) {
        if (wanted(names, name)) properties.insert(name, value);
    };
    if (action->isSeparator()) {
        put(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        put(QStringLiteral("label"), protocolLabel(action->text()));
    }
    put(QStringLiteral("enabled"), action->isEnabled());
    put(QStringLiteral("visible"), action->isVisible());
    if (action->isCheckable()) {
        put(QStringLiteral("toggle-type"), action->actionGroup() && action->actionGroup()->isExclusive()
                                               ? QStringLiteral("radio")
                                               : QStringLiteral("checkmark"));
        put(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
    }
    return properties;
}

uint DBusMenuExport::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                               DBusMenuLayoutItem& layout) {
    layout = {};
    layout.id = parentId;
    if (parentId != 0) {
        // The commands have no submenus: an item's layout is itself alone.
        if (QAction* action = actionWithId(parentId)) layout.properties = propertiesOf(action, propertyNames);
        return revision_;
    }
    layout.properties = rootProperties(propertyNames);
    if (recursionDepth == 0) return revision_;
    for (QAction* action : actions_()) layout.children.append({idOf(action), propertiesOf(action, propertyNames), {}});
    return revision_;
}

QList<DBusMenuItemProperties> DBusMenuExport::GetGroupProperties(const QList<int>& ids,
                                                                 const QStringList& propertyNames) {
    QList<DBusMenuItemProperties> found;
    for (int id : ids) {
        if (id == 0) {
            found.append({0, rootProperties(propertyNames)});
        } else if (QAction* action = actionWithId(id)) {
            found.append({id, propertiesOf(action, propertyNames)});
        }
    }
    return found;
}

QDBusVariant DBusMenuExport::GetProperty(int id, const QString& name) {
    const QStringList names{name};
    QAction* action = actionWithId(id);
    const QVariantMap properties = id == 0  ? rootProperties(names)
                                   : action ? propertiesOf(action, names)
                                            : QVariantMap();
    return QDBusVariant(properties.value(name));
}

void DBusMenuExport::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    handle(id, eventId);
}

QList<int> DBusMenuExport::EventGroup(const QList<DBusMenuEvent>& events) {
    QList<int> unknown;
    for (const DBusMenuEvent& event : events)
        if (!handle(event.id, event.eventId)) unknown.append(event.id);
    return unknown;
}

bool DBusMenuExport::AboutToShow(int id) {
    // Changed commands are told by ItemsPropertiesUpdated as they change, so the layout itself stays.
    if (id == 0) emit aboutToShow();
    return false;
}

QList<int> DBusMenuExport::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    idErrors.clear();
    if (ids.contains(0)) emit aboutToShow();
    for (int id : ids)
        if (id != 0 && !actionWithId(id)) idErrors.append(id);
    return {};
}

bool DBusMenuExport::handle(int id, const QString& eventId) {
    if (id == 0) return true;
    QAction* action = actionWithId(id);
    if (!action) return false;
    if (eventId == u"clicked" && action->isEnabled() && !action->isSeparator()) {
        // After the reply: a command may close windows or quit, which the caller must not wait on.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }
    return true;
}

}  // namespace tavlo::platform
