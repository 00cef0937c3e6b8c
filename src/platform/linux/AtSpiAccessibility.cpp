#include "platform/linux/AtSpiAccessibility.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/Logging.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11PopupWindows.h"

namespace tavlo::platform {
namespace {

constexpr int kTimeoutMs = 1500;
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// The reference to no element.
const QString kNull = QStringLiteral("/org/a11y/atspi/null");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kApplication = QStringLiteral("org.a11y.atspi.Application");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kCache = QStringLiteral("/org/a11y/atspi/cache");
const QString kCacheInterface = QStringLiteral("org.a11y.atspi.Cache");

// AT-SPI state bits.
enum State : int {
    Active = 1,
    Checked = 4,
    Editable = 7,
    Enabled = 8,
    Expandable = 9,
    Expanded = 10,
    Focused = 12,
    MultiLine = 17,
    Selectable = 22,
    Selected = 23,
    Sensitive = 24,
    Showing = 25,
    Visible = 30,
    Modal = 16,
    Indeterminate = 32,
    ReadOnly = 43,
};

// The coordinate kind of Component.GetExtents: the screen's.
constexpr uint kScreenCoordinates = 0;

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

// Whether a finished call's time ran out before the program answered.
bool unanswered(const QDBusPendingCall& call) {
    const QDBusError::ErrorType error = call.error().type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
}

// The references of an array of them (a(so)), read from where `argument` stands.
QList<AccessibleElement> referencesIn(const QDBusArgument& argument) {
    QList<AccessibleElement> elements;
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

QList<AccessibleElement> elementsOf(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>()) return {};
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType) return {};
    return referencesIn(argument);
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
    // GTK 3 answers the least int for an element with no place on screen (a
    // hidden one); an empty frame keeps it off the list, where its corners
    // would overflow.
    if (x == std::numeric_limits<int>::min() || y == std::numeric_limits<int>::min()) return QRect();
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

QDBusPendingCall sendGetChildren(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kAccessible, QStringLiteral("GetChildren"));
}

QDBusPendingCall sendGetExtents(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kComponent, QStringLiteral("GetExtents"), {QVariant::fromValue(kScreenCoordinates)});
}

// What an element's role, states, name and description tell.
AccessibleInfo atSpiInfoOf(const QString& name, const QString& description, uint role, quint64 states) {
    AccessibleInfo info;
    info.role = AtSpiAccessibility::roleOf(role, states);
    info.name = name;
    info.description = description;
    info.focused = has(states, Focused);
    // GTK 4 has no "enabled" state; "sensitive" says the same.
    info.enabled = has(states, Enabled) || has(states, Sensitive);
    // Qt marks a read-only field editable too.
    info.editable = has(states, Editable) && !has(states, ReadOnly);
    if (info.role == AccessibleRole::CheckBox || info.role == AccessibleRole::RadioButton) {
        info.checked = has(states, Checked);
    }
    return info;
}

// The element's place from its answer.
void takePlace(AccessibleInfo& info, quint64 states, QDBusPendingCall& extents) {
    if (const auto place = answer(extents)) info.frame = rectangleOf(*place);
    // A hidden element keeps its last place; an empty frame keeps it off the list.
    // GTK 4 marks only its windows "showing" and the rest "visible".
    if (info.frame && !has(states, Showing) && !has(states, Visible)) {
        info.frame = QRect(info.frame->topLeft(), QSize(0, 0));
    }
}

void takePlaceholder(AccessibleInfo& info, QDBusPendingCall& attributes) {
    if (const auto answered = answer(attributes)) {
        info.placeholder = textMapOf(*answered).value(QStringLiteral("placeholder-text"));
    }
}

// The whole text. GTK 4 answers an empty text for the end offset -1 that means "to the end" elsewhere; every
// toolkit stops a larger end at the text's own.
QDBusPendingCall sendGetFieldText(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kText, QStringLiteral("GetText"), {0, std::numeric_limits<int>::max()});
}

void takeFieldText(AccessibleInfo& info, QDBusPendingCall& text) {
    if (const auto value = answer(text)) info.value = value->toString();
}

// The texts of the fields among the read elements, asked together.
void readTexts(const QDBusConnection& bus, const QList<AccessibleElement>& elements,
               QList<std::optional<AccessibleInfo>>& infos) {
    QList<std::pair<qsizetype, QDBusPendingCall>> texts;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (infos.at(i) && needsText(infos.at(i)->role)) texts.append({i, sendGetFieldText(bus, elements.at(i))});
    }
    for (auto& [index, call] : texts) takeFieldText(*infos[index], call);
}

// Whether an accessible window of that name is the one given that title on
// the desktop with the program's name after it: Qt adds the program's display name, when it has one, to the title
// it gives the window manager, and not to the window's accessible name.
// Whether two places have one shape, drawn at any scale: their sides in the same ratio, to a few pixels.
bool sameShape(const QRect& one, const QRect& other) {
    if (one.isEmpty() || other.isEmpty()) return false;
    constexpr double kTolerance = 0.02;
    const double crossed = double(one.width()) * other.height() - double(other.width()) * one.height();
    return std::abs(crossed) <= kTolerance * double(one.width()) * other.height();
}

bool namesWindow(const QString& name, const QString& title) {
    if (name.isEmpty() || !title.startsWith(name)) return false;
    const QStringView rest = QStringView(title).mid(name.size());
    return rest.startsWith(u" — ") || rest.startsWith(u" - ");
}

// Only a socket on this machine: another transport in an address an
// application hands over could reach out over the network or start a program.
bool isLocalSocketAddress(const QString& address) {
    if (!address.startsWith(QStringLiteral("unix:")) || address.contains(u';')) return false;
    bool socket = false;
    for (const QString& pair : address.mid(5).split(u',')) {
        const QString key = pair.section(u'=', 0, 0);
        if (key == u"path" || key == u"abstract") {
            socket = true;
        } else if (key != u"guid") {
            return false;
        }
    }
    return socket;
}

// An element's requests: its name, role, states, children and place, and,
// when asked at once, its description and attributes.
struct PendingRead {
    QDBusPendingCall name;
    QDBusPendingCall role;
    QDBusPendingCall state;
    QDBusPendingCall children;
    QDBusPendingCall extents;
    std::optional<QDBusPendingCall> description;
    std::optional<QDBusPendingCall> attributes;
};

QDBusPendingCall sendGetName(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
}

QDBusPendingCall sendGetDescription(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Description")});
}

QDBusPendingCall sendGetAttributes(const QDBusConnection& bus, const AccessibleElement& element) {
    return send(bus, element, kAccessible, QStringLiteral("GetAttributes"));
}

// One property at a time: Qt 6.4's bridge crashes on GetAll.
PendingRead sendElementRead(const QDBusConnection& bus, const AccessibleElement& element, bool withDescription) {
    PendingRead calls{
        sendGetName(bus, element),
        send(bus, element, kAccessible, QStringLiteral("GetRole")),
        send(bus, element, kAccessible, QStringLiteral("GetState")),
        sendGetChildren(bus, element),
        sendGetExtents(bus, element),
        std::nullopt,
        std::nullopt,
    };
    if (withDescription) {
        calls.description = sendGetDescription(bus, element);
        calls.attributes = sendGetAttributes(bus, element);
    }
    return calls;
}

// The element from its answers; none when its name, role or states did not come.
std::optional<AccessibleInfo> takeElementRead(PendingRead& calls) {
    const auto name = answer(calls.name);
    const auto description = calls.description ? answer(*calls.description) : std::nullopt;
    const auto role = answer(calls.role);
    const auto state = answer(calls.state);
    if (!name || !role || !state) return std::nullopt;
    const quint64 states = statesOf(*state);
    AccessibleInfo info =
        atSpiInfoOf(stringOf(*name), description ? stringOf(*description) : QString(), role->toUInt(), states);
    if (const auto children = answer(calls.children)) info.children = elementsOf(*children);
    takePlace(info, states, calls.extents);
    if (calls.attributes) takePlaceholder(info, *calls.attributes);
    return info;
}

// A walk's read of elements the tree does not hold: what every element needs
// (name, role, states, children, place) in one round, then in a second what
// few do: the texts of fields, and a description and placeholder for the
// elements without a name, the only ones the walk shows them for.
QList<std::optional<AccessibleInfo>> readElementsOneByOne(const QDBusConnection& application,
                                                          const QList<AccessibleElement>& elements) {
    QList<PendingRead> pending;
    pending.reserve(elements.size());
    for (const AccessibleElement& element : elements) pending.append(sendElementRead(application, element, false));
    QList<std::optional<AccessibleInfo>> infos(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) infos[i] = takeElementRead(pending[i]);

    struct PendingDetails {
        qsizetype index = 0;
        std::optional<QDBusPendingCall> text;
        std::optional<QDBusPendingCall> description;
        std::optional<QDBusPendingCall> attributes;
    };
    QList<PendingDetails> details;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (!infos.at(i)) continue;
        PendingDetails asked{i, std::nullopt, std::nullopt, std::nullopt};
        if (needsText(infos.at(i)->role)) asked.text = sendGetFieldText(application, elements.at(i));
        if (infos.at(i)->name.trimmed().isEmpty()) {
            asked.description = sendGetDescription(application, elements.at(i));
            asked.attributes = sendGetAttributes(application, elements.at(i));
        }
        if (asked.text || asked.description) details.append(std::move(asked));
    }
    for (PendingDetails& asked : details) {
        AccessibleInfo& info = *infos[asked.index];
        if (asked.text) takeFieldText(info, *asked.text);
        if (asked.description) {
            if (const auto description = answer(*asked.description)) info.description = stringOf(*description);
        }
        if (asked.attributes) takePlaceholder(info, *asked.attributes);
    }
    return infos;
}

// A reference to an element, as an answer or as a property's value gives it.
std::optional<AccessibleElement> referenceIn(const QVariant& value) {
    const QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    if (!inner.canConvert<QDBusArgument>()) return std::nullopt;
    const auto argument = inner.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType) return std::nullopt;
    return referenceOf(argument);
}

// The elements that an element's relations of the AT-SPI kind `type` name, from its GetRelationSet answer.
QList<AccessibleElement> relatedBy(const QVariant& value, uint type) {
    QList<AccessibleElement> related;
    if (!value.canConvert<QDBusArgument>()) return related;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType) return related;
    argument.beginArray();
    while (!argument.atEnd()) {
        uint kind = 0;
        argument.beginStructure();
        argument >> kind;
        const QList<AccessibleElement> targets = referencesIn(argument);
        if (kind == type) related.append(targets);
        argument.endStructure();
    }
    argument.endArray();
    return related;
}

// The kinds a window's list can show; the rest hold them.
bool listable(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Other:
        case AccessibleRole::Window:
        case AccessibleRole::Dialog:
        case AccessibleRole::WebArea:
        case AccessibleRole::ScrollArea:
            return false;
        default:
            return true;
    }
}

// The process behind a name on the accessibility bus, asked together for all names.
QHash<QString, qint64> processesOf(const QDBusConnection& bus, const QSet<QString>& services) {
    QList<std::pair<QString, QDBusPendingCall>> calls;
    for (const QString& service : services) {
        calls.append(
            {service,
             send(bus, {QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")},
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"), {service})});
    }
    QHash<QString, qint64> processes;
    for (auto& [service, call] : calls) {
        if (const auto pid = answer(call)) processes.insert(service, pid->toLongLong());
    }
    return processes;
}

}  // namespace

AtSpiAccessibility::AtSpiAccessibility(WindowPlace windowPlace) : windowPlace_(std::move(windowPlace)) {}

std::optional<QRect> AtSpiAccessibility::placeOnScreen(qint64 pid, const QString& title) {
    // Front to back: the process's first window is the one the user works in.
    std::optional<QRect> front;
    for (const DesktopWindow& window : X11DesktopWindows::shared().onScreenWindowsInDevicePixels()) {
        if (window.pid != pid || !window.bounds) continue;
        if (window.title == title) return window.bounds;
        if (!front) front = window.bounds;
    }
    return front;
}

AtSpiAccessibility::~AtSpiAccessibility() {
    disconnectPeers();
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
        // A new bus may give the same names to other applications.
        disconnectPeers();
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

AccessibleRole AtSpiAccessibility::roleOf(uint role, quint64 states) {
    // AT-SPI's role numbers (AtspiRole); toolkits name the same role differently
    // (GTK 4 says "text box" and "checkbox" where GTK 3 and Qt say "text" and "check box").
    static const QHash<uint, AccessibleRole> roles{
        {43, AccessibleRole::Button},       // push button
        {62, AccessibleRole::Button},       // toggle button
        {129, AccessibleRole::MenuButton},  // push button menu
        {35, AccessibleRole::MenuButton},   // menu item
        {33, AccessibleRole::MenuButton},   // menu: GTK 3's menu bar titles and items that open a submenu
        {11, AccessibleRole::ComboBox},     // combo box
        {61, AccessibleRole::TextField},    // text
        {79, AccessibleRole::TextField},    // entry
        {40, AccessibleRole::TextField},    // password text
        {52, AccessibleRole::TextField},    // spin button
        {7, AccessibleRole::CheckBox},      // check box
        {8, AccessibleRole::CheckBox},      // check menu item
        {44, AccessibleRole::RadioButton},  // radio button
        {45, AccessibleRole::RadioButton},  // radio menu item
        {88, AccessibleRole::Link},         // link
        {90, AccessibleRole::Row},          // table row
        {32, AccessibleRole::Row},          // list item
        {91, AccessibleRole::Row},          // tree item
        {56, AccessibleRole::Row},          // table cell: GTK 3 and Qt tables have no row elements
        {57, AccessibleRole::Heading},      // table column header
        {10, AccessibleRole::Heading},      // column header
        {58, AccessibleRole::Heading},      // table row header
        {47, AccessibleRole::Heading},      // row header
        {29, AccessibleRole::StaticText},   // label
        {116, AccessibleRole::StaticText},  // static
        {81, AccessibleRole::StaticText},   // caption
        {83, AccessibleRole::Heading},      // heading
        {37, AccessibleRole::Tab},          // page tab
        {49, AccessibleRole::ScrollArea},   // scroll pane
        {68, AccessibleRole::ScrollArea},   // viewport
        {95, AccessibleRole::WebArea},      // document web
        {82, AccessibleRole::WebArea},      // document frame
        {23, AccessibleRole::Window},       // frame
        {69, AccessibleRole::Window},       // window
        {16, AccessibleRole::Dialog},       // dialog
        {2, AccessibleRole::Dialog},        // alert
        {19, AccessibleRole::Dialog},       // file chooser
    };
    const AccessibleRole result = roles.value(role, AccessibleRole::Other);
    if (result == AccessibleRole::TextField && has(states, MultiLine)) return AccessibleRole::TextArea;
    return result;
}

void AtSpiAccessibility::switchOnApplications() {
    // The bus launcher's switch: GTK shows its controls regardless, but Qt
    // (and Chromium) programs register only while it is on. Qt reads it when it
    // starts, so a Qt program that started before it was on stays hidden until
    // it starts again. The launcher keeps it in the desktop's settings, so it
    // holds from the next login on.
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), kProperties, QStringLiteral("Set"));
    request << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(request, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCWarning(lcPlatform) << "The accessibility bus did not switch accessibility on:" << reply.errorMessage();
}

bool AtSpiAccessibility::available() {
    const auto connection = bus();
    if (!connection) return false;
    QDBusPendingCall call = sendGetChildren(*connection, {kRegistry, kRoot});
    return answer(call).has_value();
}

std::optional<AccessibleElement> AtSpiAccessibility::application(qint64 pid) {
    const auto connection = bus();
    if (!connection || pid <= 0) return std::nullopt;
    QDBusPendingCall children = sendGetChildren(*connection, {kRegistry, kRoot});
    const auto listed = answer(children);
    if (!listed) return std::nullopt;
    const QList<AccessibleElement> applications = elementsOf(*listed);
    QSet<QString> services;
    for (const AccessibleElement& application : applications) services.insert(application.service);
    const QHash<QString, qint64> processes = processesOf(*connection, services);
    for (const AccessibleElement& application : applications) {
        if (processes.value(application.service) == pid) return application;
    }
    return std::nullopt;
}

std::optional<QString> AtSpiAccessibility::titleOnScreen(quint32 id) {
    const auto window = onScreen(id);
    return window ? std::optional(window->title) : std::nullopt;
}

std::optional<DesktopWindow> AtSpiAccessibility::onScreen(quint32 id) {
    for (const DesktopWindow& window : X11DesktopWindows::shared().onScreenWindows()) {
        if (window.id == id) return window;
    }
    return std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibility::window(const AccessibleElement& application, quint32 desktopWindow,
                                                            const QString& asked) {
    // A desktop window is known by its own title; the caller's may be worded for people.
    const std::optional<DesktopWindow> shown = desktopWindow != 0 ? onScreen(desktopWindow) : std::nullopt;
    if (desktopWindow != 0 && !shown) return std::nullopt;
    const std::optional<QString> ownTitle = shown ? std::optional(shown->title) : std::nullopt;
    const QString title = ownTitle.value_or(asked);
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall children = sendGetChildren(*connection, application);
    const auto listed = answer(children);
    if (!listed) return std::nullopt;
    const QList<AccessibleElement> windows = elementsOf(*listed);
    if (windows.isEmpty()) return std::nullopt;
    struct Candidate {
        AccessibleElement window;
        QDBusPendingCall state;
        std::optional<QDBusPendingCall> name;
        std::optional<QDBusPendingCall> extents;
    };
    QList<Candidate> candidates;
    for (const AccessibleElement& window : windows) {
        candidates.append(
            {window, send(*connection, window, kAccessible, QStringLiteral("GetState")),
             title.isEmpty() && !ownTitle ? std::nullopt : std::optional(sendGetName(*connection, window)),
             shown && shown->bounds ? std::optional(sendGetExtents(*connection, window)) : std::nullopt});
    }
    // The windows of that very title, else those of that title with the program's name after it, else all;
    // among them the focused one, else the first shown, else the first.
    struct Found {
        std::optional<AccessibleElement> active;
        std::optional<AccessibleElement> showing;
        std::optional<AccessibleElement> first;
        // `states` is 0 for a window whose states did not come.
        void take(const AccessibleElement& window, quint64 states) {
            if (!first) first = window;
            if (!active && has(states, Active)) active = window;
            if (!showing && has(states, Showing)) showing = window;
        }
        std::optional<AccessibleElement> best() const { return active ? active : showing ? showing : first; }
    };
    Found exact;
    Found named;
    // A toolkit may leave a window's accessible name empty (GTK 3 does where the program sets only the X title):
    // such a window is the desktop's one when it is shaped as that window is, whatever scale it is drawn at.
    Found unnamedOfItsShape;
    // Nor need a toolkit name a window by its X title (GTK 3 names a message dialog by its kind, "Question"): a
    // window named for none of the program's other windows is the desktop's one when it is shaped as that window is
    // and is as active and as modal as the window manager tells that window is.
    Found tiedByState;
    Found any;
    const std::optional<WindowState> desktopState = shown ? std::optional(stateOf(*shown)) : std::nullopt;
    for (Candidate& candidate : candidates) {
        const auto state = answer(candidate.state);
        const quint64 states = state ? statesOf(*state) : 0;
        const auto name = candidate.name ? answer(*candidate.name) : std::nullopt;
        if (name && stringOf(*name) == title) exact.take(candidate.window, states);
        if (name && namesWindow(stringOf(*name), title)) named.take(candidate.window, states);
        const auto extents = candidate.extents ? answer(*candidate.extents) : std::nullopt;
        const auto place = extents ? rectangleOf(*extents) : std::nullopt;
        const bool ofItsShape = desktopState && has(states, Showing) && place && desktopState->shapedAs(*place);
        if (name && stringOf(*name).trimmed().isEmpty() && ofItsShape) unnamedOfItsShape.take(candidate.window, states);
        if (name && ofItsShape && has(states, Active) == desktopState->active &&
            has(states, Modal) == desktopState->modal && !desktopState->namesAnother(stringOf(*name))) {
            tiedByState.take(candidate.window, states);
        }
        any.take(candidate.window, states);
    }
    if (exact.first) return exact.best();
    if (named.first) return named.best();
    if (unnamedOfItsShape.first) return unnamedOfItsShape.best();
    if (tiedByState.first) return tiedByState.best();
    return ownTitle ? std::nullopt : any.best();
}

// A window manager's frame lies around the window; GTK 3 gives a window it frames the frame's place.
bool AtSpiAccessibility::WindowState::shapedAs(const QRect& place) const {
    return sameShape(place, window.bounds.value_or(QRect())) ||
           sameShape(place, window.bounds.value_or(QRect()).marginsAdded(window.frameExtents));
}

bool AtSpiAccessibility::WindowState::namesAnother(const QString& name) const {
    return std::any_of(othersTitles.cbegin(), othersTitles.cend(),
                       [&](const QString& other) { return name == other || namesWindow(name, other); });
}

AtSpiAccessibility::WindowState AtSpiAccessibility::stateOf(const DesktopWindow& window) {
    X11DesktopWindows& desktop = X11DesktopWindows::shared();
    QStringList others;
    for (const DesktopWindow& other : desktop.onScreenWindows()) {
        if (other.id != window.id && other.pid == window.pid && window.pid > 0) others.append(other.title);
    }
    return {window, desktop.activeWindow() == window.id, window.modal, others};
}

QList<std::optional<AccessibleInfo>> AtSpiAccessibility::read(const QList<AccessibleElement>& elements) {
    return readElements(elements, std::nullopt);
}

QList<std::optional<AccessibleInfo>> AtSpiAccessibility::readInWindow(const AccessibleElement& window,
                                                                      const QList<AccessibleElement>& elements) {
    return readElements(elements, window);
}

QList<std::optional<AccessibleInfo>> AtSpiAccessibility::readElements(const QList<AccessibleElement>& elements,
                                                                      const std::optional<AccessibleElement>& window) {
    QList<std::optional<AccessibleInfo>> infos(elements.size());
    const auto connection = bus();
    if (!connection) return infos;
    QList<PendingRead> pending;
    pending.reserve(elements.size());
    for (const AccessibleElement& element : elements) pending.append(sendElementRead(*connection, element, true));
    for (qsizetype i = 0; i < elements.size(); ++i) infos[i] = takeElementRead(pending[i]);
    readTexts(*connection, elements, infos);
    if (window && toolkitsOf(*connection, {window->service}).value(window->service).keepsPlacesOfUnmapped) {
        const QSet<qsizetype> placed = placeInPopovers(*connection, *window, elements, infos);
        QSet<QString> onPagesShown;
        dropPlacesOfUnmapped(*connection, *window, elements, infos, placed, onPagesShown);
    }
    toDevicePixels(*connection, elements, window, infos);
    return infos;
}

// Every walk asks anew: GTK 4 tells of only the first of several changes and
// Qt of none when a child goes or a list item is renamed, so nothing read
// before can be trusted to show the window as it is now.
Accessibility::ElementReads AtSpiAccessibility::windowReads(const AccessibleElement& window, WindowPlaces places) {
    const auto connection = bus();
    if (!connection) return Accessibility::windowReads(window, places);
    const QDBusConnection application = applicationConnection(*connection, window.service);
    QDBusPendingCall items = send(application, {window.service, kCache}, kCacheInterface, QStringLiteral("GetItems"));
    // Measured once for the walk, while the application gathers its answer.
    QHash<QString, DevicePixels> pixels;
    if (const auto measured = devicePixelsOn(*connection, window)) pixels.insert(window.service, *measured);
    // Known by now: measuring asked for it.
    const Toolkit toolkit = toolkitsOf(*connection, {window.service}).value(window.service);
    const TreeWalk walk{window,
                        places == WindowPlaces::whereStatesDoNotTell && toolkit.showingMeansInView,
                        toolkit.keepsPlacesOfUnmapped,
                        toolkit.keepsPlacesOfUnmapped ? popupsOf(*connection, window) : QList<Popup>(),
                        std::make_shared<QHash<QString, Popover>>(),
                        std::make_shared<QSet<QString>>()};
    items.waitForFinished();
    // A toolkit whose cache is empty (Qt's) leaves every element to be read one by one.
    auto tree = AtSpiCacheTree::below(items.reply(), window).value_or(AtSpiCacheTree());
    return [this, application, tree = std::make_shared<const AtSpiCacheTree>(std::move(tree)), walk,
            pixels = std::move(pixels)](const QList<AccessibleElement>& elements) {
        return readFromTree(application, *tree, walk, pixels, elements);
    };
}

// The elements the tree holds come from it, with their places, and
// placeholders where they have no name, asked of the application, and their
// children too where the tree lacks some; the rest are read one by one, over
// the application's connection too. A place left out stays unknown, never
// guessed: a walk then keeps the element as shown, which its "showing" state
// in this walk's answer has just said it is.
QList<std::optional<AccessibleInfo>> AtSpiAccessibility::readFromTree(const QDBusConnection& application,
                                                                      const AtSpiCacheTree& tree, const TreeWalk& walk,
                                                                      const QHash<QString, DevicePixels>& pixels,
                                                                      const QList<AccessibleElement>& elements) {
    struct PendingPlace {
        qsizetype index;
        const AtSpiCacheTree::Element* known;
        std::optional<QDBusPendingCall> extents;
        std::optional<QDBusPendingCall> attributes;
        std::optional<QDBusPendingCall> children;
    };
    QList<PendingPlace> places;
    QList<AccessibleElement> others;
    QList<qsizetype> othersAt;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const AccessibleElement& element = elements.at(i);
        const AtSpiCacheTree::Element* known = tree.find(element);
        if (!known) {
            others.append(element);
            othersAt.append(i);
            continue;
        }
        const bool placeLeftOut = walk.placesOfShownLeftOut && has(known->states, Showing) && !(element == walk.window);
        PendingPlace place{i, known, std::nullopt, std::nullopt, std::nullopt};
        if (!placeLeftOut) place.extents = sendGetExtents(application, element);
        if (known->name.trimmed().isEmpty() && known->description.trimmed().isEmpty()) {
            place.attributes = sendGetAttributes(application, element);
        }
        // GTK 4 keeps a popover closed in its cache, at the index of the one opened since, which it caches only
        // once asked: while the program shows a popup, the children come from the application itself.
        if (!known->children || !walk.popups.isEmpty()) place.children = sendGetChildren(application, element);
        places.append(std::move(place));
    }
    QList<std::optional<AccessibleInfo>> infos(elements.size());
    if (!others.isEmpty()) {
        const QList<std::optional<AccessibleInfo>> read = readElementsOneByOne(application, others);
        for (qsizetype i = 0; i < read.size(); ++i) infos[othersAt.at(i)] = read.at(i);
    }

    QList<AccessibleElement> placed;
    QList<std::optional<AccessibleInfo>> placedInfos;
    for (PendingPlace& pending : places) {
        const AtSpiCacheTree::Element& known = *pending.known;
        AccessibleInfo info = atSpiInfoOf(known.name, known.description, known.role, known.states);
        if (const auto children = pending.children ? answer(*pending.children) : std::nullopt) {
            info.children = elementsOf(*children);
        } else if (known.children) {
            info.children = *known.children;
        }
        if (pending.extents) takePlace(info, known.states, *pending.extents);
        if (pending.attributes) takePlaceholder(info, *pending.attributes);
        placed.append(elements.at(pending.index));
        placedInfos.append(std::move(info));
    }
    readTexts(application, placed, placedInfos);
    for (qsizetype i = 0; i < places.size(); ++i) infos[places.at(i).index] = std::move(placedInfos[i]);
    if (walk.keepsPlacesOfUnmapped) {
        const QSet<qsizetype> placed = placeWalkedPopovers(application, tree, walk, elements, infos);
        dropPlacesOfUnmapped(application, walk.window, elements, infos, placed, *walk.onPagesShown);
    }
    applyDevicePixels(pixels, elements, infos);
    return infos;
}

// The application's own connection, which its toolkit offers beside the
// accessibility bus so that requests skip the bus; else the bus.
QDBusConnection AtSpiAccessibility::applicationConnection(const QDBusConnection& bus, const QString& service) {
    {
        std::lock_guard lock(mutex_);
        // Those of applications that have ended go.
        for (auto peer = peerNames_.begin(); peer != peerNames_.end();) {
            if (QDBusConnection(*peer).isConnected()) {
                ++peer;
                continue;
            }
            QDBusConnection::disconnectFromPeer(*peer);
            peer = peerNames_.erase(peer);
        }
        if (const auto known = peerNames_.constFind(service); known != peerNames_.cend()) {
            return QDBusConnection(*known);
        }
    }
    QDBusPendingCall call = send(bus, {service, kRoot}, kApplication, QStringLiteral("GetApplicationBusAddress"));
    const auto address = answer(call);
    if (!address || !isLocalSocketAddress(address->toString())) return bus;
    const QString name = QStringLiteral("tavlo-accessibility-%1-%2").arg(quintptr(this)).arg(service);
    QDBusConnection peer = QDBusConnection::connectToPeer(address->toString(), name);
    if (!peer.isConnected()) {
        qCWarning(lcPlatform) << "An application's own accessibility connection did not open:"
                              << peer.lastError().message();
        QDBusConnection::disconnectFromPeer(name);
        return bus;
    }
    std::lock_guard lock(mutex_);
    peerNames_.insert(service, name);
    return peer;
}

void AtSpiAccessibility::disconnectPeers() {
    for (const QString& name : std::as_const(peerNames_)) QDBusConnection::disconnectFromPeer(name);
    peerNames_.clear();
}

// Toolkits answer in pixels of their own: GTK drawn at a scale of 2 in halves
// of the screen's, Qt drawn at 1.5 in two thirds of them, and GTK 4 on X11,
// asked for places on screen, in its window's ("screen coordinates not
// supported"). Every place becomes one in the screen's device pixels.
// An application's elements outside `window` are measured on its front window.
void AtSpiAccessibility::toDevicePixels(const QDBusConnection& bus, const QList<AccessibleElement>& elements,
                                        const std::optional<AccessibleElement>& window,
                                        QList<std::optional<AccessibleInfo>>& infos) {
    QSet<QString> services;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (infos.at(i) && infos.at(i)->frame) services.insert(elements.at(i).service);
    }
    QHash<QString, DevicePixels> pixels;
    for (const QString& service : std::as_const(services)) {
        const auto measuredOn =
            window && window->service == service ? window : this->window({service, kRoot}, 0, QString());
        const auto measured = measuredOn ? devicePixelsOn(bus, *measuredOn) : std::nullopt;
        if (measured) pixels.insert(service, *measured);
    }
    applyDevicePixels(pixels, elements, infos);
}

std::optional<AtSpiAccessibility::DevicePixels> AtSpiAccessibility::devicePixelsOn(const QDBusConnection& bus,
                                                                                   const AccessibleElement& window) {
    QDBusPendingCall name = sendGetName(bus, window);
    QDBusPendingCall extents = sendGetExtents(bus, window);
    const qint64 pid = processesOf(bus, {window.service}).value(window.service);
    const Toolkit toolkit = toolkitsOf(bus, {window.service}).value(window.service);
    const auto title = answer(name);
    const std::optional<QRect> place = pid > 0 && title ? windowPlace_(pid, stringOf(*title)) : std::nullopt;
    const auto size = answer(extents);
    const std::optional<QRect> given = size ? rectangleOf(*size) : std::nullopt;
    if (!place || !given) return std::nullopt;
    return DevicePixels{scaleOf(*place, *given, toolkit.wholeScales),
                        toolkit.windowRelative ? place->topLeft() : QPoint()};
}

void AtSpiAccessibility::applyDevicePixels(const QHash<QString, DevicePixels>& pixels,
                                           const QList<AccessibleElement>& elements,
                                           QList<std::optional<AccessibleInfo>>& infos) {
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const auto found = pixels.constFind(elements.at(i).service);
        if (found == pixels.cend() || !infos.at(i) || !infos.at(i)->frame) continue;
        std::optional<QRect>& frame = infos[i]->frame;
        frame = QRect(frame->topLeft() * found->scale + found->origin, frame->size() * found->scale);
    }
}

// How many device pixels the application draws for each of its own: its
// window on X (`place`) over the size it gives that window (`size`). GTK draws at whole
// scales only, so its ratio is rounded, forgiving the little that window
// frames and shadows make the two sizes differ by; a ratio that is no whole
// number compares two different windows. Qt draws at any scale (1.25 for an
// Xft.dpi of 120, 1.5 for 144), and its ratio is the scale itself. A ratio
// that width and height disagree on compares two different windows too, and
// counts as 1. Measured at every read: a window just shown may not have its
// size yet.
double AtSpiAccessibility::scaleOf(const QRect& place, const QRect& size, bool wholeScales) {
    if (size.width() < 1 || size.height() < 1) return 1;
    const double across = double(place.width()) / size.width();
    const double down = double(place.height()) / size.height();
    if (wholeScales) {
        const int scale = std::max(1, int(std::lround(across)));
        constexpr double kFrameTolerance = 0.3;
        if (std::abs(across - scale) >= kFrameTolerance || std::abs(down - scale) >= kFrameTolerance) return 1;
        return scale;
    }
    // Each size is rounded to whole device pixels on its own.
    constexpr double kRoundingTolerance = 0.02;
    const double scale = (across + down) / 2;
    if (std::abs(across - down) >= kRoundingTolerance * scale || scale < 1 - kRoundingTolerance) return 1;
    return scale;
}

// What each service's toolkit (Application.ToolkitName and Version) tells of
// its places, asked once per service.
QHash<QString, AtSpiAccessibility::Toolkit> AtSpiAccessibility::toolkitsOf(const QDBusConnection& bus,
                                                                           const QSet<QString>& services) {
    QList<std::pair<QString, std::pair<QDBusPendingCall, QDBusPendingCall>>> asked;
    QHash<QString, Toolkit> toolkits;
    {
        std::lock_guard lock(mutex_);
        for (const QString& service : services) {
            if (const auto known = toolkits_.constFind(service); known != toolkits_.cend()) {
                toolkits.insert(service, *known);
                continue;
            }
            const AccessibleElement application{service, kRoot};
            asked.append({service,
                          {send(bus, application, kProperties, QStringLiteral("Get"),
                                {kApplication, QStringLiteral("ToolkitName")}),
                           send(bus, application, kProperties, QStringLiteral("Get"),
                                {kApplication, QStringLiteral("Version")})}});
        }
    }
    for (auto& [service, calls] : asked) {
        const auto name = answer(calls.first);
        const auto version = answer(calls.second);
        // GTK 3 names itself "gtk", GTK 4 "GTK".
        const bool gtk = name && stringOf(*name).compare(u"gtk", Qt::CaseInsensitive) == 0;
        const int major = version ? stringOf(*version).section(u'.', 0, 0).toInt() : 0;
        const Toolkit toolkit{gtk && major >= 4, gtk, gtk && major == 3, gtk && major >= 4, gtk && major == 3,
                              gtk && major == 3};
        toolkits.insert(service, toolkit);
        // An application that did not answer is asked again at the next read.
        if (!name || !version) continue;
        std::lock_guard lock(mutex_);
        toolkits_.insert(service, toolkit);
    }
    return toolkits;
}

// Asked what lies at an element's centre, a GTK 4 window answers what it
// would hand a press there: a part of the element when it is shown on top, a
// control of the page shown in its stead when it lies on a page not shown, an
// overlay laid over it, or a container of it when GTK passes over it, as it
// does over the insensitive and over what lies in a popover's own surface.
// Asked the same of the element itself, GTK answers a part of it only when it
// is drawn and sensitive. The two answers and the element's containers up to
// the window's answer tell which: a control drawn under something else keeps
// its place (a press's own check finds what lies over it); one in a popover's
// surface, whose place GTK gives on the window, loses its place as unknown;
// one made insensitive by a container keeps its place and reads as disabled;
// and one not drawn at all loses its place. Only the controls a list can
// show are asked, and only sensitive ones: GTK already says a control is
// disabled. Where neither the window nor the element names a part (a field's
// inner text part, and at first a notebook page just switched away from), the
// element's containers tell: one on a page whose tab is not selected loses its
// place, the rest keep the place GTK gave. The window answers nothing of a popover's own surface: the controls read
// in one read as disabled when a container not sensitive holds them. Each level up costs a round.
void AtSpiAccessibility::dropPlacesOfUnmapped(const QDBusConnection& bus, const AccessibleElement& window,
                                              const QList<AccessibleElement>& elements,
                                              QList<std::optional<AccessibleInfo>>& infos,
                                              const QSet<qsizetype>& placed, QSet<QString>& onPagesShown) {
    struct Probe {
        qsizetype index;
        QVariantList centre;
        QDBusPendingCall atWindow;
        std::optional<AccessibleElement> found;
        std::optional<QDBusPendingCall> atElement;
    };
    QList<Probe> probes;
    QList<qsizetype> inPopovers;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const std::optional<AccessibleInfo>& info = infos.at(i);
        if (elements.at(i).service != window.service || !info || !info->enabled || !listable(info->role)) continue;
        if (placed.contains(i)) {
            inPopovers.append(i);
            continue;
        }
        if (!info->frame || info->frame->isEmpty()) continue;
        const QVariantList centre{info->frame->center().x(), info->frame->center().y(),
                                  QVariant::fromValue(kScreenCoordinates)};
        probes.append(
            {i, centre, send(bus, window, kComponent, QStringLiteral("GetAccessibleAtPoint"), centre), {}, {}});
    }
    // The element itself is asked only where the window's answer is not it: most controls are drawn on top, and
    // each question costs GTK a search of the window.
    for (Probe& probe : probes) {
        const auto atWindow = answer(probe.atWindow);
        probe.found = atWindow ? referenceIn(*atWindow) : std::nullopt;
        const QList<AccessibleElement>& children = infos.at(probe.index)->children;
        const AccessibleElement& element = elements.at(probe.index);
        const bool onTop = probe.found && probe.found->path != kNull &&
                           (probe.found->path == element.path ||
                            std::any_of(children.cbegin(), children.cend(), [&](const AccessibleElement& child) {
                                return child.path == probe.found->path;
                            }));
        if (!onTop) {
            probe.atElement = send(bus, element, kComponent, QStringLiteral("GetAccessibleAtPoint"), probe.centre);
        }
    }
    // The element's containers, walked up until the window's answer or the window itself.
    struct Climb {
        qsizetype index;
        AccessibleElement current;
        QString answered;  // the window's answer's path
        bool drawn = false;
        bool insensitive = false;
        std::optional<QDBusPendingCall> parent;
        std::optional<QDBusPendingCall> state;
    };
    QList<Climb> climbs;
    // Where neither the window nor the element names a part at the point, as GTK answers for a field's inner text
    // and, at first, for a notebook page just switched away from.
    QList<qsizetype> unanswered;
    for (Probe& probe : probes) {
        if (!probe.atElement) continue;
        const auto atElement = answer(*probe.atElement);
        const std::optional<AccessibleElement>& found = probe.found;
        const std::optional<AccessibleElement> own = atElement ? referenceIn(*atElement) : std::nullopt;
        if (found && found->path == kNull && own && own->path == kNull) unanswered.append(probe.index);
        if (!found || found->path == kNull) continue;
        climbs.append({probe.index, elements.at(probe.index), found->path, own && own->path != kNull, false,
                       std::nullopt, std::nullopt});
    }
    for (const qsizetype i : onPagesNotSelected(bus, window, elements, unanswered, onPagesShown)) {
        std::optional<QRect>& frame = infos[i]->frame;
        frame = QRect(frame->topLeft(), QSize(0, 0));
    }
    for (const qsizetype i : heldByInsensitive(bus, window, elements, inPopovers)) infos[i]->enabled = false;
    constexpr int kLevels = 16;
    for (int level = 0; level < kLevels && !climbs.isEmpty(); ++level) {
        for (Climb& climb : climbs) {
            climb.parent =
                send(bus, climb.current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
            if (level > 0) climb.state = send(bus, climb.current, kAccessible, QStringLiteral("GetState"));
        }
        QList<Climb> next;
        for (Climb& climb : climbs) {
            if (climb.state) {
                const auto state = answer(*climb.state);
                if (state && !has(statesOf(*state), Sensitive)) climb.insensitive = true;
            }
            const auto parent = answer(*climb.parent);
            const std::optional<AccessibleElement> up = parent ? referenceIn(*parent) : std::nullopt;
            const bool ended = !up || up->path == kNull || up->path == window.path || up->path == kRoot;
            const bool metAnswer = up && up->path == climb.answered;
            if (!ended && !metAnswer) {
                climb.current = {climb.current.service, up->path};
                climb.state.reset();
                next.append(std::move(climb));
                continue;
            }
            std::optional<AccessibleInfo>& info = infos[climb.index];
            if (climb.drawn) {
                if (metAnswer) info->frame.reset();
            } else if (climb.insensitive) {
                info->enabled = false;
            } else {
                info->frame = QRect(info->frame->topLeft(), QSize(0, 0));
            }
        }
        climbs = std::move(next);
    }
}

QList<AtSpiAccessibility::Popup> AtSpiAccessibility::popupsOf(const QDBusConnection& bus,
                                                              const AccessibleElement& window) {
    if (!toolkitsOf(bus, {window.service}).value(window.service).keepsPlacesOfUnmapped) return {};
    X11PopupWindows& x = X11PopupWindows::shared();
    const QList<X11PopupWindows::Popup> shown = x.shown();
    if (shown.isEmpty()) return {};
    const qint64 pid = processesOf(bus, {window.service}).value(window.service);
    const QList<DesktopWindow> desktop = X11DesktopWindows::shared().onScreenWindows();
    const auto own = std::find_if(desktop.cbegin(), desktop.cend(),
                                  [&](const DesktopWindow& candidate) { return pid > 0 && candidate.pid == pid; });
    if (own == desktop.cend()) return {};
    const auto pixels = devicePixelsOn(bus, window);
    if (!pixels) return {};
    QList<Popup> popups;
    for (const X11PopupWindows::Popup& popup : shown) {
        if (!x.sameProgram(popup.window, own->id)) continue;
        const QPointF topLeft = QPointF(popup.place.topLeft() - pixels->origin) / pixels->scale;
        const QSizeF size = QSizeF(popup.place.size()) / pixels->scale;
        popups.append({popup.window, QRect(topLeft.toPoint(), size.toSize())});
    }
    return popups;
}

// The popup, the topmost of them, whose size is that of `frame`: the popover GTK 4 gives that frame.
std::optional<std::pair<QPoint, quint32>> AtSpiAccessibility::popupSized(const QList<Popup>& popups,
                                                                         const QRect& frame) {
    // A scale's rounding may make the sizes differ by a pixel.
    constexpr int kTolerance = 2;
    std::optional<std::pair<QPoint, quint32>> found;
    for (const Popup& popup : popups) {
        if (std::abs(popup.place.width() - frame.width()) <= kTolerance &&
            std::abs(popup.place.height() - frame.height()) <= kTolerance) {
            found = {popup.place.topLeft() - frame.topLeft(), popup.window};
        }
    }
    return found;
}

namespace {

void shiftPlace(AccessibleInfo& info, QPoint shift) {
    if (info.frame) info.frame->translate(shift);
}

}  // namespace

QHash<qsizetype, AtSpiAccessibility::Popover> AtSpiAccessibility::popoversHolding(
    const QDBusConnection& bus, const AccessibleElement& window, const QList<Popup>& popups,
    const QList<AccessibleElement>& elements) {
    QHash<qsizetype, Popover> holding;
    if (popups.isEmpty()) return holding;
    // Each element and its containers up to the window, nearest first.
    QList<QList<AccessibleElement>> chains;
    for (const AccessibleElement& element : elements) chains.append({element});
    QList<qsizetype> climbing;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements.at(i).service == window.service) climbing.append(i);
    }
    constexpr int kLevels = 16;
    for (int level = 0; level < kLevels && !climbing.isEmpty(); ++level) {
        QList<QDBusPendingCall> parents;
        for (const qsizetype i : std::as_const(climbing)) {
            parents.append(send(bus, chains.at(i).last(), kProperties, QStringLiteral("Get"),
                                {kAccessible, QStringLiteral("Parent")}));
        }
        QList<qsizetype> next;
        for (qsizetype k = 0; k < climbing.size(); ++k) {
            const auto parent = answer(parents[k]);
            const std::optional<AccessibleElement> up = parent ? referenceIn(*parent) : std::nullopt;
            if (!up || up->path == kNull || up->path == kRoot || up->path == window.path) continue;
            chains[climbing.at(k)].append({window.service, up->path});
            next.append(climbing.at(k));
        }
        climbing = std::move(next);
    }
    // Every member asked once for its role and place.
    QHash<QString, std::pair<QDBusPendingCall, QDBusPendingCall>> asked;
    for (const auto& chain : std::as_const(chains)) {
        for (const AccessibleElement& member : chain) {
            if (asked.contains(member.path)) continue;
            asked.insert(member.path,
                         {send(bus, member, kAccessible, QStringLiteral("GetRole")), sendGetExtents(bus, member)});
        }
    }
    QHash<QString, std::optional<std::pair<QPoint, quint32>>> popovers;
    for (auto found = asked.begin(); found != asked.end(); ++found) {
        const auto role = answer(found->first);
        const auto extents = answer(found->second);
        const std::optional<QRect> frame = extents ? rectangleOf(*extents) : std::nullopt;
        const bool container = role && roleOf(role->toUInt(), 0) == AccessibleRole::Other;
        popovers.insert(found.key(),
                        container && frame && !frame->isEmpty() ? popupSized(popups, *frame) : std::nullopt);
    }
    for (qsizetype i = 0; i < chains.size(); ++i) {
        for (const AccessibleElement& member : chains.at(i)) {
            if (const auto popover = popovers.value(member.path)) {
                holding.insert(i, {member.path, popover->first, popover->second});
                break;
            }
        }
    }
    return holding;
}

QSet<qsizetype> AtSpiAccessibility::placeInPopovers(const QDBusConnection& bus, const AccessibleElement& window,
                                                    const QList<AccessibleElement>& elements,
                                                    QList<std::optional<AccessibleInfo>>& infos) {
    QSet<qsizetype> placed;
    const QHash<qsizetype, Popover> holding = popoversHolding(bus, window, popupsOf(bus, window), elements);
    for (auto popover = holding.cbegin(); popover != holding.cend(); ++popover) {
        if (!infos.at(popover.key())) continue;
        shiftPlace(*infos[popover.key()], popover->shift);
        placed.insert(popover.key());
    }
    return placed;
}

QSet<qsizetype> AtSpiAccessibility::placeWalkedPopovers(const QDBusConnection& application, const AtSpiCacheTree& tree,
                                                        const TreeWalk& walk, const QList<AccessibleElement>& elements,
                                                        QList<std::optional<AccessibleInfo>>& infos) {
    QSet<qsizetype> placed;
    if (walk.popups.isEmpty()) return placed;
    QHash<QString, Popover>& popovers = *walk.popovers;
    struct Child {
        qsizetype parent;
        AccessibleElement element;
        QDBusPendingCall role;
        QDBusPendingCall extents;
    };
    QList<Child> children;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        std::optional<AccessibleInfo>& info = infos[i];
        if (!info) continue;
        if (const auto known = popovers.constFind(elements.at(i).path); known != popovers.cend()) {
            const Popover popover = *known;
            shiftPlace(*info, popover.shift);
            for (const AccessibleElement& child : std::as_const(info->children)) popovers.insert(child.path, popover);
            placed.insert(i);
            continue;
        }
        for (const AccessibleElement& child : std::as_const(info->children)) {
            const AtSpiCacheTree::Element* known = tree.find(child);
            if (known && roleOf(known->role, 0) != AccessibleRole::Other) continue;
            children.append({i, child, send(application, child, kAccessible, QStringLiteral("GetRole")),
                             sendGetExtents(application, child)});
        }
    }
    for (Child& child : children) {
        const auto role = answer(child.role);
        const auto extents = answer(child.extents);
        const std::optional<QRect> frame = extents ? rectangleOf(*extents) : std::nullopt;
        if (!role || roleOf(role->toUInt(), 0) != AccessibleRole::Other || !frame || frame->isEmpty()) continue;
        if (const auto popup = popupSized(walk.popups, *frame)) {
            popovers.insert(child.element.path, {child.element.path, popup->first, popup->second});
            infos[child.parent]->popovers.append(child.element);
        }
    }
    return placed;
}

// GTK 4 labels a notebook's page by its tab, which alone says whether the page is the one shown. A walk's elements
// share their containers: a climb ends at one an earlier climb found on pages shown, up to the window.
QList<qsizetype> AtSpiAccessibility::onPagesNotSelected(const QDBusConnection& bus, const AccessibleElement& window,
                                                        const QList<AccessibleElement>& elements,
                                                        const QList<qsizetype>& indices, QSet<QString>& onPagesShown) {
    // AT-SPI's relation "labelled by" and role "page tab".
    constexpr uint kLabelledBy = 2;
    constexpr uint kPageTab = 37;
    constexpr int kLevels = 16;
    struct Climb {
        qsizetype index;
        AccessibleElement current;
        QStringList passed;
    };
    QList<qsizetype> hidden;
    QList<Climb> climbing;
    for (const qsizetype i : indices) climbing.append({i, elements.at(i), {}});
    const auto shownAll = [&](const Climb& climb) {
        for (const QString& path : climb.passed) onPagesShown.insert(path);
    };
    for (int level = 0; level < kLevels && !climbing.isEmpty(); ++level) {
        climbing.removeIf([&](const Climb& climb) {
            if (!onPagesShown.contains(climb.current.path)) return false;
            shownAll(climb);
            return true;
        });
        QList<std::pair<QDBusPendingCall, QDBusPendingCall>> asked;
        for (const Climb& climb : std::as_const(climbing)) {
            asked.append(
                {send(bus, climb.current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")}),
                 send(bus, climb.current, kAccessible, QStringLiteral("GetRelationSet"))});
        }
        struct Tab {
            qsizetype index;
            QDBusPendingCall role;
            QDBusPendingCall state;
        };
        QList<Tab> tabs;
        QList<Climb> next;
        QList<Climb> topped;
        for (qsizetype k = 0; k < climbing.size(); ++k) {
            Climb& climb = climbing[k];
            if (const auto relations = answer(asked[k].second)) {
                for (const AccessibleElement& label : relatedBy(*relations, kLabelledBy)) {
                    tabs.append({climb.index, send(bus, label, kAccessible, QStringLiteral("GetRole")),
                                 send(bus, label, kAccessible, QStringLiteral("GetState"))});
                }
            }
            climb.passed.append(climb.current.path);
            const auto parent = answer(asked[k].first);
            const std::optional<AccessibleElement> up = parent ? referenceIn(*parent) : std::nullopt;
            if (!up || up->path == kNull || up->path == kRoot || up->path == window.path) {
                topped.append(std::move(climb));
                continue;
            }
            climb.current = {window.service, up->path};
            next.append(std::move(climb));
        }
        for (Tab& tab : tabs) {
            const auto role = answer(tab.role);
            const auto state = answer(tab.state);
            if (role && role->toUInt() == kPageTab && state && !has(statesOf(*state), Selected) &&
                !hidden.contains(tab.index)) {
                hidden.append(tab.index);
            }
        }
        for (const Climb& climb : std::as_const(topped)) {
            if (!hidden.contains(climb.index)) shownAll(climb);
        }
        next.removeIf([&](const Climb& climb) { return hidden.contains(climb.index); });
        climbing = std::move(next);
    }
    return hidden;
}

// GTK 4 makes a popover as insensitive as the control it hangs from, and everything in it, yet tells so only of
// that control: the popover stays open, greyed, and its parts still say they are sensitive while they ignore every
// press. The containers are climbed up to the window, asked one level a round.
QList<qsizetype> AtSpiAccessibility::heldByInsensitive(const QDBusConnection& bus, const AccessibleElement& window,
                                                       const QList<AccessibleElement>& elements,
                                                       const QList<qsizetype>& indices) {
    constexpr int kLevels = 16;
    QList<qsizetype> held;
    QList<std::pair<qsizetype, AccessibleElement>> climbing;
    for (const qsizetype i : indices) climbing.append({i, elements.at(i)});
    for (int level = 0; level < kLevels && !climbing.isEmpty(); ++level) {
        QList<std::pair<QDBusPendingCall, std::optional<QDBusPendingCall>>> asked;
        for (const auto& [index, current] : std::as_const(climbing)) {
            asked.append(
                {send(bus, current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")}),
                 level > 0 ? std::optional(send(bus, current, kAccessible, QStringLiteral("GetState")))
                           : std::nullopt});
        }
        QList<std::pair<qsizetype, AccessibleElement>> next;
        for (qsizetype k = 0; k < climbing.size(); ++k) {
            const qsizetype index = climbing.at(k).first;
            if (asked[k].second) {
                const auto state = answer(*asked[k].second);
                if (state && !has(statesOf(*state), Sensitive)) {
                    held.append(index);
                    continue;
                }
            }
            const auto parent = answer(asked[k].first);
            const std::optional<AccessibleElement> up = parent ? referenceIn(*parent) : std::nullopt;
            if (!up || up->path == kNull || up->path == kRoot || up->path == window.path) continue;
            next.append({index, {window.service, up->path}});
        }
        climbing = std::move(next);
    }
    return held;
}

QList<bool> AtSpiAccessibility::drawnAt(const AccessibleElement& window, const QList<AccessibleElement>& elements,
                                        QPoint point) {
    QList<bool> drawn(elements.size(), true);
    const auto connection = bus();
    if (!connection || elements.isEmpty()) return drawn;
    if (!toolkitsOf(*connection, {window.service}).value(window.service).keepsPlacesOfUnmapped) return drawn;
    const auto pixels = devicePixelsOn(*connection, window);
    if (!pixels) return drawn;
    // In the toolkit's own pixels, as it is asked.
    const QPointF own = QPointF(point - pixels->origin) / pixels->scale;
    const QVariantList at{int(own.x()), int(own.y()), QVariant::fromValue(kScreenCoordinates)};
    QList<QDBusPendingCall> calls;
    for (const AccessibleElement& element : elements)
        calls.append(send(*connection, element, kComponent, QStringLiteral("GetAccessibleAtPoint"), at));
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const auto answered = answer(calls[i]);
        const std::optional<AccessibleElement> found = answered ? referenceIn(*answered) : std::nullopt;
        drawn[i] = found && found->path != kNull;
    }
    return drawn;
}

QSet<QString> AtSpiAccessibility::ancestorsOf(const AccessibleElement& element) {
    constexpr int kMaxDepth = 40;
    QSet<QString> ancestors;
    const auto connection = bus();
    if (!connection) return ancestors;
    AccessibleElement current = element;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        QDBusPendingCall parent =
            send(*connection, current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
        const auto up = answer(parent);
        const std::optional<AccessibleElement> next = up ? referenceIn(*up) : std::nullopt;
        if (!next || next->path == kNull || next->path == kRoot) break;
        ancestors.insert(next->path);
        current = {element.service, next->path};
    }
    return ancestors;
}

std::optional<AccessibleElement> AtSpiAccessibility::containerWhere(const AccessibleElement& window,
                                                                    const AccessibleElement& element,
                                                                    const ContainerTest& is) {
    constexpr int kMaxDepth = 40;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    AccessibleElement current = element;
    for (int depth = 0; depth < kMaxDepth && !(current == window); ++depth) {
        QDBusPendingCall role = send(*connection, current, kAccessible, QStringLiteral("GetRole"));
        QDBusPendingCall index = send(*connection, current, kAccessible, QStringLiteral("GetIndexInParent"));
        QDBusPendingCall parent =
            send(*connection, current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
        const auto answeredRole = answer(role);
        const auto answeredIndex = answer(index);
        if (answeredRole && is(answeredRole->toUInt(), answeredIndex ? answeredIndex->toInt() : 0)) return current;
        const auto up = answer(parent);
        const std::optional<AccessibleElement> next = up ? referenceIn(*up) : std::nullopt;
        if (!next || next->path == kNull || next->path == kRoot) return std::nullopt;
        current = *next;
    }
    return std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibility::popupHolding(const AccessibleElement& window,
                                                                  const AccessibleElement& element) {
    // AT-SPI's roles "menu" and "popup menu". Qt's open menus are popup menus, which hang below the menu bar's item
    // that opened them. GTK 3 makes the menu bar's title (or the item that opens a submenu) itself the menu, with
    // the items as its children: such a menu holds its items, never itself.
    constexpr uint kMenu = 33;
    constexpr uint kPopupMenu = 41;
    bool itself = true;
    return containerWhere(window, element, [&itself](uint role, int) {
        const bool container = !itself;
        itself = false;
        return role == kPopupMenu || (role == kMenu && container);
    });
}

std::optional<QString> AtSpiAccessibility::openPopupOutside(const AccessibleElement& window,
                                                            const AccessibleElement& element) {
    // AT-SPI's roles "menu", "panel" and "popup menu".
    constexpr uint kMenu = 33;
    constexpr uint kPanel = 39;
    constexpr uint kPopupMenu = 41;
    // Qt hangs an open menu below the menu bar's item below the window; GTK 3 its popovers below the window itself
    // and its menus, as the menu bar's titles themselves, in a box or two, their items a level further down.
    constexpr int kMaxDepth = 6;
    constexpr qsizetype kMaxAsked = 400;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    struct Asked {
        AccessibleElement element;
        QDBusPendingCall role;
        QDBusPendingCall state;
        QDBusPendingCall index;
        QDBusPendingCall children;
    };
    QSet<QString> holding = ancestorsOf(element);
    holding.insert(element.path);
    QList<AccessibleElement> level{window};
    // GTK 3's menus shown, by the paths of their items: a menu bar's title always shows, and its menu is open only
    // while its items show.
    QHash<QString, AccessibleElement> itemsOfMenus;
    qsizetype asked = 0;
    for (int depth = 0; depth <= kMaxDepth && !level.isEmpty() && asked < kMaxAsked; ++depth) {
        QList<Asked> answers;
        for (const AccessibleElement& each : std::as_const(level)) {
            if (asked++ >= kMaxAsked) break;
            answers.append({each, send(*connection, each, kAccessible, QStringLiteral("GetRole")),
                            send(*connection, each, kAccessible, QStringLiteral("GetState")),
                            send(*connection, each, kAccessible, QStringLiteral("GetIndexInParent")),
                            sendGetChildren(*connection, each)});
        }
        QList<AccessibleElement> below;
        QHash<QString, AccessibleElement> itemsBelow;
        for (Asked& each : answers) {
            const auto state = answer(each.state);
            if (!state || !has(statesOf(*state), Showing)) continue;
            if (const auto menu = itemsOfMenus.constFind(each.element.path); menu != itemsOfMenus.cend()) {
                return popupName(*connection, *menu);
            }
            const auto role = answer(each.role);
            const auto index = answer(each.index);
            const uint kind = role ? role->toUInt() : 0;
            // GTK 3's popover is a panel its parent does not count among its children.
            const bool popup = kind == kPopupMenu || (kind == kPanel && index && index->toInt() < 0);
            const bool outside = depth > 0 && !holding.contains(each.element.path);
            if (outside && popup) return popupName(*connection, each.element);
            const auto children = answer(each.children);
            if (!children) continue;
            const QList<AccessibleElement> listed = elementsOf(*children);
            if (outside && kind == kMenu) {
                for (const AccessibleElement& item : listed) itemsBelow.insert(item.path, each.element);
            }
            below += listed;
        }
        level = below;
        itemsOfMenus = std::move(itemsBelow);
    }
    return std::nullopt;
}

std::optional<bool> AtSpiAccessibility::menuShown(const AccessibleElement& element) {
    // AT-SPI's roles "menu" and "popup menu": a menu item's submenu and a menu bar's menu (Qt). GTK 3 makes the
    // title or item itself the menu, its items its children, which show while it is open.
    constexpr uint kMenu = 33;
    constexpr uint kPopupMenu = 41;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall ownRole = send(*connection, element, kAccessible, QStringLiteral("GetRole"));
    QDBusPendingCall listing = sendGetChildren(*connection, element);
    const auto own = answer(ownRole);
    const bool itselfAMenu = own && own->toUInt() == kMenu;
    const auto listed = answer(listing);
    if (!listed) return std::nullopt;
    QList<std::pair<QDBusPendingCall, QDBusPendingCall>> children;
    for (const AccessibleElement& child : elementsOf(*listed)) {
        children.append({send(*connection, child, kAccessible, QStringLiteral("GetRole")),
                         send(*connection, child, kAccessible, QStringLiteral("GetState"))});
    }
    std::optional<bool> shown;
    if (itselfAMenu) shown = false;
    for (auto& [role, state] : children) {
        const auto kind = answer(role);
        if (!itselfAMenu && (!kind || (kind->toUInt() != kMenu && kind->toUInt() != kPopupMenu))) continue;
        const auto states = answer(state);
        shown = shown.value_or(false) || (states && has(statesOf(*states), Showing));
    }
    return shown;
}

// A menu is named by the item or button that opened it where it has no name of its own.
QString AtSpiAccessibility::popupName(const QDBusConnection& bus, const AccessibleElement& popup) {
    QDBusPendingCall name = sendGetName(bus, popup);
    QDBusPendingCall parent =
        send(bus, popup, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
    if (const auto own = answer(name); own && !stringOf(*own).trimmed().isEmpty()) return stringOf(*own).trimmed();
    const auto up = answer(parent);
    const std::optional<AccessibleElement> opener = up ? referenceIn(*up) : std::nullopt;
    if (!opener || opener->path == kNull || opener->path == kRoot) return {};
    QDBusPendingCall openerName = sendGetName(bus, {popup.service, opener->path});
    const auto named = answer(openerName);
    return named ? stringOf(*named).trimmed() : QString();
}

bool AtSpiAccessibility::inSlidingPopover(const AccessibleElement& window, const AccessibleElement& element) {
    // AT-SPI's role "panel", GTK 3's popover's.
    constexpr uint kPanel = 39;
    const auto connection = bus();
    if (!connection || !toolkitsOf(*connection, {element.service}).value(element.service).slidesPopoversOut) {
        return false;
    }
    return containerWhere(window, element, [](uint role, int index) { return role == kPanel && index < 0; })
        .has_value();
}

bool AtSpiAccessibility::slidesPages(const AccessibleElement& window) {
    const auto connection = bus();
    return connection && toolkitsOf(*connection, {window.service}).value(window.service).slidesPages;
}

// The element itself is not asked: a list may hand out its rows anew.
bool AtSpiAccessibility::onPageLeaving(const AccessibleElement& window, const AccessibleElement& element) {
    constexpr int kMaxDepth = 40;
    if (!slidesPages(window)) return false;
    const auto connection = bus();
    AccessibleElement current = element;
    for (int depth = 0; depth < kMaxDepth && !(current == window); ++depth) {
        QDBusPendingCall parent =
            send(*connection, current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
        const auto up = answer(parent);
        const std::optional<AccessibleElement> next = up ? referenceIn(*up) : std::nullopt;
        if (!next || next->path == kNull || next->path == kRoot) return false;
        if (!(current == element)) {
            QDBusPendingCall listing = sendGetChildren(*connection, *next);
            const auto listed = answer(listing);
            if (listed && !elementsOf(*listed).contains(current)) {
                // A popover's parent is the control it hangs from, which does not list it; its window does.
                QDBusPendingCall windowListing = sendGetChildren(*connection, window);
                const auto inWindow = answer(windowListing);
                return inWindow && !elementsOf(*inWindow).contains(current);
            }
        }
        current = *next;
    }
    return false;
}

ActionOutcome AtSpiAccessibility::perform(const AccessibleElement& element, AccessibleAction action) {
    const auto connection = bus();
    if (!connection) return ActionOutcome::NotDone;
    QDBusPendingCall listing =
        send(*connection, element, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
    const auto listed = answer(listing);
    if (!listed || !listed->canConvert<QDBusArgument>()) return ActionOutcome::NotDone;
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
        if (const auto result = answer(done)) return result->toBool() ? ActionOutcome::Done : ActionOutcome::NotDone;
        return unanswered(done) ? ActionOutcome::Unanswered : ActionOutcome::NotDone;
    }
    return ActionOutcome::NotDone;
}

std::optional<QRect> AtSpiAccessibility::scrollView(const AccessibleElement& window, const AccessibleElement& element) {
    // AT-SPI's roles "scroll pane" and "viewport", what a list or a pane scrolls in; and "list", "table", "tree",
    // "tree table" and "list box": Qt's item views scroll their rows themselves, and tell no scroll pane, nor that a
    // row scrolled away is not showing.
    static const QSet<uint> kClipping{49, 68, 31, 55, 65, 66, 98};
    constexpr int kMaxDepth = 40;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    // AT-SPI's roles "table" and "tree table", whose place holds their column headers above the rows.
    static const QSet<uint> kHeaded{55, 66};
    const QString tableInterface = QStringLiteral("org.a11y.atspi.Table");
    QList<AccessibleElement> measured{element};
    QList<QDBusPendingCall> headerCalls;
    AccessibleElement current = element;
    for (int depth = 0; depth < kMaxDepth && !(current == window); ++depth) {
        QDBusPendingCall role = send(*connection, current, kAccessible, QStringLiteral("GetRole"));
        QDBusPendingCall parent =
            send(*connection, current, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
        const auto answeredRole = answer(role);
        if (depth > 0 && answeredRole && kClipping.contains(answeredRole->toUInt())) measured.append(current);
        if (depth > 0 && answeredRole && kHeaded.contains(answeredRole->toUInt())) {
            headerCalls.append(send(*connection, current, tableInterface, QStringLiteral("GetColumnHeader"), {0}));
        }
        const auto up = answer(parent);
        const std::optional<AccessibleElement> next = up ? referenceIn(*up) : std::nullopt;
        if (!next || next->path == kNull || next->path == kRoot) break;
        current = {element.service, next->path};
    }
    if (measured.size() < 2) return std::nullopt;
    measured.removeFirst();
    QList<AccessibleElement> headers;
    for (QDBusPendingCall& call : headerCalls) {
        const auto header = answer(call);
        const std::optional<AccessibleElement> reference = header ? referenceIn(*header) : std::nullopt;
        if (reference && reference->path != kNull) headers.append({element.service, reference->path});
    }
    std::optional<QRect> view;
    const QList<std::optional<AccessibleInfo>> infos = readInWindow(window, measured + headers);
    for (qsizetype i = 0; i < measured.size(); ++i) {
        const auto& info = infos.value(i);
        if (info && info->frame && !info->frame->isEmpty()) view = view ? *view & *info->frame : *info->frame;
    }
    // A row scrolled up under the column headers is hidden by them, though its table's place holds it.
    for (qsizetype i = measured.size(); view && i < infos.size(); ++i) {
        const auto& header = infos.value(i);
        if (!header || !header->frame || header->frame->isEmpty() || !view->intersects(*header->frame)) continue;
        if (header->frame->top() <= view->top()) view->setTop(std::max(view->top(), header->frame->bottom() + 1));
    }
    return view;
}

std::optional<int> AtSpiAccessibility::sideOfShownRows(const AccessibleElement& window,
                                                       const AccessibleElement& element) {
    // AT-SPI's roles "list", "table", "tree", "tree table" and "list box": what holds rows.
    static const QSet<uint> kLists{31, 55, 65, 66, 98};
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall parent =
        send(*connection, element, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
    QDBusPendingCall ownIndex = send(*connection, element, kAccessible, QStringLiteral("GetIndexInParent"));
    const auto up = answer(parent);
    const std::optional<AccessibleElement> list = up ? referenceIn(*up) : std::nullopt;
    const auto index = answer(ownIndex);
    if (!list || list->path == kNull || list->path == kRoot || *list == window || !index) return std::nullopt;
    const AccessibleElement listElement{element.service, list->path};
    QDBusPendingCall role = send(*connection, listElement, kAccessible, QStringLiteral("GetRole"));
    QDBusPendingCall extents = sendGetExtents(*connection, listElement);
    const auto kind = answer(role);
    if (!kind || !kLists.contains(kind->toUInt())) return std::nullopt;
    const auto answered = answer(extents);
    const std::optional<QRect> place = answered ? rectangleOf(*answered) : std::nullopt;
    if (!place || place->isEmpty()) return std::nullopt;
    QDBusPendingCall atMiddle =
        send(*connection, listElement, kComponent, QStringLiteral("GetAccessibleAtPoint"),
             {place->center().x(), place->center().y(), QVariant::fromValue(kScreenCoordinates)});
    const auto middle = answer(atMiddle);
    const std::optional<AccessibleElement> shown = middle ? referenceIn(*middle) : std::nullopt;
    if (!shown || shown->path == kNull) return std::nullopt;
    QDBusPendingCall shownIndex =
        send(*connection, {element.service, shown->path}, kAccessible, QStringLiteral("GetIndexInParent"));
    const auto other = answer(shownIndex);
    if (!other || other->toInt() < 0 || other->toInt() == index->toInt()) return std::nullopt;
    return index->toInt() < other->toInt() ? -1 : 1;
}

std::optional<QRect> AtSpiAccessibility::clickPart(const AccessibleElement& window, const AccessibleElement& element) {
    constexpr qsizetype kMaxChildren = 16;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall role = send(*connection, element, kAccessible, QStringLiteral("GetRole"));
    QDBusPendingCall state = send(*connection, element, kAccessible, QStringLiteral("GetState"));
    QDBusPendingCall listing = sendGetChildren(*connection, element);
    const auto answeredRole = answer(role);
    const auto answeredState = answer(state);
    const auto listed = answer(listing);
    if (!answeredRole || !answeredState || !listed) return std::nullopt;
    const quint64 states = statesOf(*answeredState);
    // A list's or a tree's row expands too, and takes a click anywhere on it.
    if (!has(states, Expandable) || roleOf(answeredRole->toUInt(), states) == AccessibleRole::Row) return std::nullopt;
    const QList<std::optional<AccessibleInfo>> infos =
        readInWindow(window, QList<AccessibleElement>{element} + elementsOf(*listed).mid(0, kMaxChildren));
    if (!infos.value(0) || !infos.value(0)->frame || infos.value(0)->frame->isEmpty()) return std::nullopt;
    const QRect frame = *infos.value(0)->frame;
    // What an expanded one shows lies below its title, inside its place.
    int titleBottom = frame.bottom() + 1;
    for (qsizetype i = 1; i < infos.size(); ++i) {
        const auto& child = infos.at(i);
        if (!child || !child->frame || child->frame->isEmpty() || !frame.intersects(*child->frame)) continue;
        if (child->frame->top() > frame.top()) titleBottom = std::min(titleBottom, child->frame->top());
    }
    const int side = std::min(titleBottom - frame.top(), frame.width());
    return QRect(frame.topLeft(), QSize(side, side));
}

std::optional<ToggleState> AtSpiAccessibility::toggleState(const AccessibleElement& window,
                                                           const AccessibleElement& element) {
    // AT-SPI's role "toggle button", which the assistant lists as a button.
    constexpr uint kToggleButton = 62;
    const auto connection = bus();
    if (!connection) return std::nullopt;
    QDBusPendingCall role = send(*connection, element, kAccessible, QStringLiteral("GetRole"));
    QDBusPendingCall state = send(*connection, element, kAccessible, QStringLiteral("GetState"));
    const auto answeredRole = answer(role);
    const auto answeredState = answer(state);
    if (!answeredRole || !answeredState) return std::nullopt;
    const quint64 states = statesOf(*answeredState);
    const uint atSpiRole = answeredRole->toUInt();
    const AccessibleRole kind = roleOf(atSpiRole, states);
    // A tab is selected as a row is; Qt's tell no selection, nor that they could have one.
    if (kind == AccessibleRole::Row || kind == AccessibleRole::Tab) {
        if (!has(states, Selectable)) return std::nullopt;
        return ToggleState{.on = has(states, Selected), .selects = true, .rowExpanded = has(states, Expanded)};
    }
    if (has(states, Expandable)) return ToggleState{has(states, Expanded), true};
    if (kind != AccessibleRole::CheckBox && kind != AccessibleRole::RadioButton && atSpiRole != kToggleButton) {
        return std::nullopt;
    }
    // GTK 3's popovers' check items never tell the setting they toggle.
    if (inSlidingPopover(window, element)) return std::nullopt;
    return ToggleState{.on = has(states, Checked), .mixed = has(states, Indeterminate)};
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
    QDBusPendingCall call = sendGetFieldText(*connection, element);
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
