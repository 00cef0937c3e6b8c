#include "platform/linux/AtSpiAccessibility.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QHash>

namespace tavlo::platform {
namespace {

constexpr int kTimeoutMs = 1500;
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// AT-SPI state bits.
enum State : int {
    Active = 1,
    Checked = 4,
    Enabled = 8,
    Focused = 12,
    MultiLine = 17,
    Showing = 25,
};

bool has(quint64 states, State state) {
    return (states >> state) & 1U;
}

QDBusPendingCall send(const QDBusConnection& bus, const AccessibleElement& element, const QString& interface,
                      const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(element.service, element.path, interface, method);
    message.setArguments(arguments);
    return bus.asyncCall(message, kTimeoutMs);
}

// The first value of a finished call, when it succeeded.
std::optional<QVariant> answer(QDBusPendingCall& call) {
    call.waitForFinished();
    const QDBusMessage reply = call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return reply.arguments().first();
}

QList<AccessibleElement> elementsOf(const QVariant& value) {
    QList<AccessibleElement> elements;
    if (!value.canConvert<QDBusArgument>()) return elements;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType) return elements;
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        elements.append({service, path.path()});
    }
    argument.endArray();
    return elements;
}

quint64 statesOf(const QVariant& value) {
    QList<uint> words;
    if (value.canConvert<QDBusArgument>()) {
        words = qdbus_cast<QList<uint>>(value.value<QDBusArgument>());
    } else {
        words = value.value<QList<uint>>();
    }
    quint64 states = 0;
    if (!words.isEmpty()) states |= words.at(0);
    if (words.size() > 1) states |= quint64(words.at(1)) << 32;
    return states;
}

std::optional<QRect> rectangleOf(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>()) return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType) return std::nullopt;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

QString stringOf(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) return value.value<QDBusVariant>().variant().toString();
    return value.toString();
}

QMap<QString, QString> textMapOf(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QMap<QString, QString>>(value.value<QDBusArgument>());
    return {};
}

bool needsText(AccessibleRole role) {
    return role == AccessibleRole::TextField || role == AccessibleRole::TextArea || role == AccessibleRole::ComboBox;
}

struct PendingRead {
    QDBusPendingCall name;
    QDBusPendingCall description;
    QDBusPendingCall role;
    QDBusPendingCall state;
    QDBusPendingCall children;
    QDBusPendingCall extents;
    QDBusPendingCall attributes;
};

}  // namespace

AtSpiAccessibility::~AtSpiAccessibility() {
    if (connectionName_) QDBusConnection::disconnectFromBus(*connectionName_);
}

AtSpiAccessibility& AtSpiAccessibility::shared() {
    static AtSpiAccessibility accessibility;
    return accessibility;
}

std::optional<QDBusConnection> AtSpiAccessibility::bus() {
    std::lock_guard lock(mutex_);
    if (connectionName_) {
        QDBusConnection connection(*connectionName_);
        if (connection.isConnected()) return connection;
        QDBusConnection::disconnectFromBus(*connectionName_);
        connectionName_.reset();
    }
    QDBusMessage request =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(request, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QString address = reply.arguments().first().toString();
    if (address.isEmpty()) return std::nullopt;
    const QString name = QStringLiteral("tavlo-accessibility-%1").arg(quintptr(this));
    QDBusConnection connection = QDBusConnection::connectToBus(address, name);
    if (!connection.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return std::nullopt;
    }
    connectionName_ = name;
    return connection;
}

AccessibleRole AtSpiAccessibility::roleOf(const QString& roleName, quint64 states) {
    static const QHash<QString, AccessibleRole> roles{
        {QStringLiteral("push button"), AccessibleRole::Button},
        {QStringLiteral("toggle button"), AccessibleRole::Button},
        {QStringLiteral("button"), AccessibleRole::Button},
        {QStringLiteral("push button menu"), AccessibleRole::MenuButton},
        {QStringLiteral("menu item"), AccessibleRole::MenuButton},
        {QStringLiteral("combo box"), AccessibleRole::ComboBox},
        {QStringLiteral("text"), AccessibleRole::TextField},
        {QStringLiteral("entry"), AccessibleRole::TextField},
        {QStringLiteral("password text"), AccessibleRole::TextField},
        {QStringLiteral("spin button"), AccessibleRole::TextField},
        {QStringLiteral("check box"), AccessibleRole::CheckBox},
        {QStringLiteral("check menu item"), AccessibleRole::CheckBox},
        {QStringLiteral("radio button"), AccessibleRole::RadioButton},
        {QStringLiteral("radio menu item"), AccessibleRole::RadioButton},
        {QStringLiteral("link"), AccessibleRole::Link},
        {QStringLiteral("table row"), AccessibleRole::Row},
        {QStringLiteral("list item"), AccessibleRole::Row},
        {QStringLiteral("tree item"), AccessibleRole::Row},
        {QStringLiteral("label"), AccessibleRole::StaticText},
        {QStringLiteral("static"), AccessibleRole::StaticText},
        {QStringLiteral("caption"), AccessibleRole::StaticText},
        {QStringLiteral("heading"), AccessibleRole::Heading},
        {QStringLiteral("page tab"), AccessibleRole::Tab},
        {QStringLiteral("scroll pane"), AccessibleRole::ScrollArea},
        {QStringLiteral("viewport"), AccessibleRole::ScrollArea},
        {QStringLiteral("document web"), AccessibleRole::WebArea},
        {QStringLiteral("document frame"), AccessibleRole::WebArea},
        {QStringLiteral("frame"), AccessibleRole::Window},
        {QStringLiteral("window"), AccessibleRole::Window},
        {QStringLiteral("dialog"), AccessibleRole::Dialog},
        {QStringLiteral("alert"), AccessibleRole::Dialog},
        {QStringLiteral("file chooser"), AccessibleRole::Dialog},
    };
    const AccessibleRole role = roles.value(roleName, AccessibleRole::Other);
    if (role == AccessibleRole::TextField && has(states, MultiLine)) return AccessibleRole::TextArea;
    return role;
}

bool AtSpiAccessibility::available() {
    const auto connection = bus();
    if (!connection) return false;
    QDBusPendingCall call = send(*connection, {kRegistry, kRoot}, kAccessible, QStringLiteral("GetChildren"));
    return answer(call).has_value();
}

std::optional<AccessibleElement> AtSpiAccessibility::application(qint64 pid) {
    const auto connection = bus();
    if (!connection || pid <= 0) return std::nullopt;
    QDBusPendingCall children = send(*connection, {kRegistry, kRoot}, kAccessible, QStringLiteral("GetChildren"));
    const auto listed = answer(children);
    if (!listed) return std::nullopt;
    const QList<AccessibleElement> applications = elementsOf(*listed);
    QList<QDBusPendingCall> owners;
    for (const AccessibleElement& application : applications) {
        owners.append(send(*connection,
                           {QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")},
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"),
                           {application.service}));
    }
    for (qsizetype i = 0; i < applications.size(); ++i) {
        if (const auto owner = answer(owners[i]); owner && owner->toLongLong() == pid) return applications.at(i);
    }
    return std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibility::frontWindow(const AccessibleElement& application) {
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall children = send(*connection, application, kAccessible, QStringLiteral("GetChildren"));
    const auto listed = answer(children);
    if (!listed) return std::nullopt;
    const QList<AccessibleElement> windows = elementsOf(*listed);
    if (windows.isEmpty()) return std::nullopt;
    QList<QDBusPendingCall> states;
    for (const AccessibleElement& window : windows) {
        states.append(send(*connection, window, kAccessible, QStringLiteral("GetState")));
    }
    std::optional<AccessibleElement> showing;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const auto state = answer(states[i]);
        if (!state) continue;
        const quint64 bits = statesOf(*state);
        if (has(bits, Active)) return windows.at(i);
        if (!showing && has(bits, Showing)) showing = windows.at(i);
    }
    return showing ? showing : windows.first();
}

QList<std::optional<AccessibleInfo>> AtSpiAccessibility::read(const QList<AccessibleElement>& elements) {
    QList<std::optional<AccessibleInfo>> infos(elements.size());
    const auto connection = bus();
    if (!connection) return infos;
    QList<PendingRead> pending;
    pending.reserve(elements.size());
    for (const AccessibleElement& element : elements) {
        // One property at a time: Qt 6.4's bridge crashes on GetAll.
        pending.append({
            send(*connection, element, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}),
            send(*connection, element, kProperties, QStringLiteral("Get"),
                 {kAccessible, QStringLiteral("Description")}),
            send(*connection, element, kAccessible, QStringLiteral("GetRoleName")),
            send(*connection, element, kAccessible, QStringLiteral("GetState")),
            send(*connection, element, kAccessible, QStringLiteral("GetChildren")),
            send(*connection, element, kComponent, QStringLiteral("GetExtents"), {QVariant::fromValue(uint(0))}),
            send(*connection, element, kAccessible, QStringLiteral("GetAttributes")),
        });
    }
    QList<std::pair<qsizetype, QDBusPendingCall>> texts;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        PendingRead& calls = pending[i];
        const auto name = answer(calls.name);
        const auto description = answer(calls.description);
        const auto roleName = answer(calls.role);
        const auto state = answer(calls.state);
        if (!name || !roleName || !state) continue;
        const quint64 states = statesOf(*state);
        AccessibleInfo info;
        info.role = roleOf(roleName->toString(), states);
        info.name = stringOf(*name);
        if (description) info.description = stringOf(*description);
        info.focused = has(states, Focused);
        info.enabled = has(states, Enabled);
        if (info.role == AccessibleRole::CheckBox || info.role == AccessibleRole::RadioButton) {
            info.checked = has(states, Checked);
        }
        if (const auto children = answer(calls.children)) info.children = elementsOf(*children);
        if (const auto extents = answer(calls.extents)) info.frame = rectangleOf(*extents);
        // A hidden element keeps its last place; an empty frame keeps it off the list.
        if (info.frame && !has(states, Showing)) info.frame = QRect(info.frame->topLeft(), QSize(0, 0));
        if (const auto attributes = answer(calls.attributes)) {
            info.placeholder = textMapOf(*attributes).value(QStringLiteral("placeholder-text"));
        }
        if (needsText(info.role)) {
            texts.append({i, send(*connection, elements.at(i), kText, QStringLiteral("GetText"), {0, -1})});
        }
        infos[i] = std::move(info);
    }
    for (auto& [index, call] : texts) {
        if (const auto value = answer(call)) infos[index]->value = value->toString();
    }
    return infos;
}

bool AtSpiAccessibility::perform(const AccessibleElement& element, AccessibleAction action) {
    const auto connection = bus();
    if (!connection) return false;
    QDBusPendingCall listing =
        send(*connection, element, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
    const auto listed = answer(listing);
    if (!listed || !listed->canConvert<QDBusArgument>()) return false;
    const QStringList wanted =
        action == AccessibleAction::Press
            ? QStringList{QStringLiteral("press"), QStringLiteral("click"), QStringLiteral("activate"),
                          QStringLiteral("toggle"), QStringLiteral("jump")}
            : QStringList{QStringLiteral("open")};
    const auto argument = listed->value<QDBusArgument>();
    QStringList names;
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        QString description;
        QString keys;
        argument.beginStructure();
        argument >> name >> description >> keys;
        argument.endStructure();
        names.append(name.toLower());
    }
    argument.endArray();
    for (const QString& name : wanted) {
        const qsizetype index = names.indexOf(name);
        if (index < 0) continue;
        QDBusPendingCall done = send(*connection, element, QStringLiteral("org.a11y.atspi.Action"),
                                     QStringLiteral("DoAction"), {int(index)});
        const auto result = answer(done);
        return result && result->toBool();
    }
    return false;
}

void AtSpiAccessibility::scrollIntoView(const AccessibleElement& element) {
    const auto connection = bus();
    if (!connection) return;
    // ScrollTo(ANYWHERE); toolkits without it answer with an error, which changes nothing.
    QDBusPendingCall call =
        send(*connection, element, kComponent, QStringLiteral("ScrollTo"), {QVariant::fromValue(uint(6))});
    answer(call);
}

void AtSpiAccessibility::focus(const AccessibleElement& element) {
    const auto connection = bus();
    if (!connection) return;
    QDBusPendingCall call = send(*connection, element, kComponent, QStringLiteral("GrabFocus"));
    answer(call);
}

std::optional<QString> AtSpiAccessibility::text(const AccessibleElement& element) {
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall call = send(*connection, element, kText, QStringLiteral("GetText"), {0, -1});
    const auto value = answer(call);
    if (!value || value->metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return value->toString();
}

bool AtSpiAccessibility::setText(const AccessibleElement& element, const QString& text) {
    const auto connection = bus();
    if (!connection) return false;
    QDBusPendingCall call = send(*connection, element, QStringLiteral("org.a11y.atspi.EditableText"),
                                 QStringLiteral("SetTextContents"), {text});
    const auto result = answer(call);
    return result && result->toBool();
}

}  // namespace tavlo::platform
