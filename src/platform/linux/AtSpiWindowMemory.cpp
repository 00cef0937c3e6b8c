#include "platform/linux/AtSpiWindowMemory.h"

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

constexpr int kMemoryRequestTimeoutMs = 1500;
// An assistant's reads of one task come seconds apart; after this long
// without one the events are given up.
constexpr auto kListenAfterLastRead = std::chrono::minutes(3);

// Every kind of event: any of them may tell of a change in what a read gives.
const QStringList kEventInterfaces{QStringLiteral("org.a11y.atspi.Event.Object"),
                                   QStringLiteral("org.a11y.atspi.Event.Window"),
                                   QStringLiteral("org.a11y.atspi.Event.Focus")};

// The events applications are asked for: those that change a name, a role,
// states, children, a place or a field's text.
const QStringList kRegisteredEvents{
    QStringLiteral("object:children-changed"),
    QStringLiteral("object:property-change"),
    QStringLiteral("object:state-changed"),
    QStringLiteral("object:bounds-changed"),
    QStringLiteral("object:text-changed"),
    QStringLiteral("object:visible-data-changed"),
    QStringLiteral("window:"),
    QStringLiteral("focus:"),
};

QDBusMessage registryRequest(const QString& method, const QString& event) {
    QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                          QStringLiteral("/org/a11y/atspi/registry"),
                                                          QStringLiteral("org.a11y.atspi.Registry"), method);
    request << event;
    return request;
}

}  // namespace

AtSpiEventEar::AtSpiEventEar(Heard heard, std::function<void()> unused) : heard_(std::move(heard)) {
    unused_.setSingleShot(true);
    unused_.setInterval(kListenAfterLastRead);
    connect(&unused_, &QTimer::timeout, this, std::move(unused));
}

void AtSpiEventEar::reading() {
    unused_.start();
}

void AtSpiEventEar::heard(const QDBusMessage& message) {
    heard_(message.service());
}

AtSpiWindowMemory::AtSpiWindowMemory(const QDBusConnection& bus) : bus_(bus) {
    ear_ = new AtSpiEventEar([this](const QString& service) { forget(service); }, [this] { stopListening(); });
    ear_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("tavlo-atspi-events"));
    thread_.start();
}

AtSpiWindowMemory::~AtSpiWindowMemory() {
    QMetaObject::invokeMethod(
        ear_, [this] { stopListening(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete ear_;
}

bool AtSpiWindowMemory::listen() {
    std::lock_guard lock(listeningMutex_);
    if (listening_) return true;
    for (const QString& interface : kEventInterfaces) {
        if (!bus_.connect(QString(), QString(), interface, QString(), ear_, SLOT(heard(QDBusMessage)))) {
            qCWarning(lcPlatform) << "Accessibility events cannot be heard; every window read asks anew:"
                                  << bus_.lastError().message();
            return false;
        }
    }
    for (const QString& event : kRegisteredEvents) {
        const QDBusMessage reply =
            bus_.call(registryRequest(QStringLiteral("RegisterEvent"), event), QDBus::Block, kMemoryRequestTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            qCWarning(lcPlatform) << "The accessibility registry did not take" << event
                                  << "; every window read asks anew:" << reply.errorMessage();
            return false;
        }
    }
    listening_ = true;
    return true;
}

void AtSpiWindowMemory::stopListening() {
    std::lock_guard lock(listeningMutex_);
    for (const QString& interface : kEventInterfaces) {
        bus_.disconnect(QString(), QString(), interface, QString(), ear_, SLOT(heard(QDBusMessage)));
    }
    // The registry keeps what it was asked for until told otherwise or until
    // this connection leaves the bus; nothing waits for its answer.
    for (const QString& event : kRegisteredEvents) bus_.send(registryRequest(QStringLiteral("DeregisterEvent"), event));
    listening_ = false;
    // Changes from now on go unheard, so nothing read before may be kept or
    // recalled, even by a read under way.
    std::lock_guard forgetting(mutex_);
    for (Application& application : applications_) {
        ++application.changes;
        application.windows.clear();
    }
}

std::optional<quint64> AtSpiWindowMemory::changesTold(const AccessibleElement& window) {
    if (!listen()) return std::nullopt;
    // The application answers after it has sent every event it had to send,
    // and the bus keeps one sender's messages in order; the ear then takes
    // them in order too, so once it has done a call made after the answer,
    // it has heard them all.
    const QDBusMessage reply = bus_.call(
        QDBusMessage::createMethodCall(window.service, window.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                       QStringLiteral("GetRole")),
        QDBus::Block, kMemoryRequestTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    if (!QMetaObject::invokeMethod(
            ear_, [this] { ear_->reading(); }, Qt::BlockingQueuedConnection))
        return std::nullopt;
    std::scoped_lock lock(listeningMutex_, mutex_);
    if (!listening_) return std::nullopt;
    return applications_[window.service].changes;
}

std::shared_ptr<const AtSpiWindowMemory::Reads> AtSpiWindowMemory::recall(const AccessibleElement& window,
                                                                          quint64 changes, const QRect& place) const {
    std::lock_guard lock(mutex_);
    const auto application = applications_.constFind(window.service);
    if (application == applications_.cend() || application->changes != changes) return nullptr;
    const auto known = application->windows.constFind(window.path);
    if (known == application->windows.cend() || known->changes != changes || known->place != place) return nullptr;
    return known->reads;
}

void AtSpiWindowMemory::remember(const AccessibleElement& window, quint64 changes, const QRect& place,
                                 const QList<AccessibleElement>& elements,
                                 const QList<std::optional<AccessibleInfo>>& infos) {
    std::lock_guard lock(mutex_);
    const auto application = applications_.find(window.service);
    if (application == applications_.end() || application->changes != changes) return;
    Window& known = application->windows[window.path];
    if (!known.reads || known.changes != changes || known.place != place) {
        known = Window{changes, place, std::make_shared<Reads>()};
    } else if (known.reads.use_count() > 1) {
        // A walk still holds what it recalled.
        known.reads = std::make_shared<Reads>(*known.reads);
    }
    for (qsizetype i = 0; i < elements.size() && i < infos.size(); ++i) {
        if (elements.at(i).service == window.service) known.reads->insert(elements.at(i).path, infos.at(i));
    }
}

void AtSpiWindowMemory::forget(const QString& service) {
    std::lock_guard lock(mutex_);
    // Only the applications read are counted: the others' changes matter to no read.
    const auto application = applications_.find(service);
    if (application == applications_.end()) return;
    ++application->changes;
    application->windows.clear();
}

}  // namespace tavlo::platform
