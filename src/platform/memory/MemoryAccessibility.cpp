#include "platform/memory/MemoryAccessibility.h"

namespace tavlo::platform {

QString MemoryAccessibility::serviceOf(qint64 pid) {
    return QStringLiteral("pid:%1").arg(pid);
}

bool MemoryAccessibility::available() {
    std::lock_guard lock(mutex_);
    return answering;
}

void MemoryAccessibility::switchOnApplications() {
    std::lock_guard lock(mutex_);
    ++switchedOn;
}

std::optional<AccessibleElement> MemoryAccessibility::application(qint64 pid) {
    std::lock_guard lock(mutex_);
    const QString service = serviceOf(pid);
    if (!answering || !applications_.contains(service)) return std::nullopt;
    return AccessibleElement{service, QString()};
}

std::optional<AccessibleElement> MemoryAccessibility::window(const AccessibleElement& application, quint32,
                                                             const QString& title) {
    std::lock_guard lock(mutex_);
    const Node* root = find(application);
    std::optional<AccessibleElement> front;
    if (const auto set = frontWindows_.constFind(application.service); set != frontWindows_.cend()) {
        front = AccessibleElement{application.service, *set};
    } else if (root != nullptr && !root->info.children.isEmpty()) {
        front = root->info.children.first();
    }
    const auto titled = [&](const AccessibleElement& window) {
        const Node* node = find(window);
        return node != nullptr && node->info.name == title;
    };
    if (title.isEmpty() || root == nullptr || (front && titled(*front))) return front;
    for (const AccessibleElement& window : root->info.children) {
        if (titled(window)) return window;
    }
    return front;
}

QList<std::optional<AccessibleInfo>> MemoryAccessibility::read(const QList<AccessibleElement>& elements) {
    std::lock_guard lock(mutex_);
    ++readCalls;
    elementsRead += int(elements.size());
    QList<std::optional<AccessibleInfo>> infos;
    for (const AccessibleElement& element : elements) {
        const Node* node = find(element);
        if (node == nullptr || !node->readable || !answering) {
            infos.append(std::nullopt);
        } else {
            infos.append(node->info);
        }
    }
    return infos;
}

QList<std::optional<AccessibleInfo>> MemoryAccessibility::readInWindow(const AccessibleElement& window,
                                                                       const QList<AccessibleElement>& elements) {
    {
        std::lock_guard lock(mutex_);
        readWindows.append(window);
    }
    return read(elements);
}

PressTarget MemoryAccessibility::pressTarget(const AccessibleElement&, const AccessibleElement& element, QPoint point) {
    std::lock_guard lock(mutex_);
    if (!answering) return {PressTarget::Kind::NoAnswer};
    return pressTargets ? pressTargets(element, point) : PressTarget{};
}

std::optional<QRect> MemoryAccessibility::scrollView(const AccessibleElement&, const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    return scrollViews ? scrollViews(element) : std::nullopt;
}

std::optional<ToggleState> MemoryAccessibility::toggleState(const AccessibleElement&,
                                                            const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    return toggleStates ? toggleStates(element) : std::nullopt;
}

bool MemoryAccessibility::slidesPages(const AccessibleElement&) {
    std::lock_guard lock(mutex_);
    return pagesSlide;
}

bool MemoryAccessibility::onPageLeaving(const AccessibleElement&, const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    return pagesLeaving && pagesLeaving(element);
}

std::optional<quint32> MemoryAccessibility::popupWindow(const AccessibleElement&, const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    const Node* node = find(element);
    return node != nullptr ? node->popupWindow : std::nullopt;
}

std::optional<QString> MemoryAccessibility::openPopupOutside(const AccessibleElement&,
                                                             const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    return openPopups ? openPopups(element) : std::nullopt;
}

ActionOutcome MemoryAccessibility::perform(const AccessibleElement& element, AccessibleAction action) {
    std::lock_guard lock(mutex_);
    const Node* node = find(element);
    if (node == nullptr || !node->actions.contains(action)) return ActionOutcome::NotDone;
    record(element, action == AccessibleAction::Press ? QStringLiteral("press") : QStringLiteral("open"));
    return node->answersActions ? ActionOutcome::Done : ActionOutcome::Unanswered;
}

void MemoryAccessibility::scrollIntoView(const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    record(element, QStringLiteral("scroll"));
}

void MemoryAccessibility::focus(const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    record(element, QStringLiteral("focus"));
    Node* taking = find(element);
    if (taking == nullptr || !taking->takesFocus) return;
    for (auto& nodes : applications_) {
        for (Node& node : nodes) node.info.focused = false;
    }
    taking->info.focused = true;
}

std::optional<QString> MemoryAccessibility::text(const AccessibleElement& element) {
    std::lock_guard lock(mutex_);
    const Node* node = find(element);
    if (node == nullptr || !node->readable) return std::nullopt;
    return node->info.value;
}

bool MemoryAccessibility::setText(const AccessibleElement& element, const QString& text) {
    std::lock_guard lock(mutex_);
    Node* node = find(element);
    if (node == nullptr || !node->editable) return false;
    record(element, QStringLiteral("set_text"), text);
    node->info.value = text;
    return true;
}

MemoryAccessibility::Node& MemoryAccessibility::add(qint64 pid, const QString& parent, const QString& path,
                                                    AccessibleInfo info) {
    std::lock_guard lock(mutex_);
    QHash<QString, Node>& nodes = applications_[serviceOf(pid)];
    if (!nodes.contains(QString())) nodes.insert(QString(), Node{});  // the application element
    Node& parentNode = nodes[parent];
    const AccessibleElement element{serviceOf(pid), path};
    if (!nodes.contains(path)) parentNode.info.children.append(element);
    Node& node = nodes[path];
    info.children = node.info.children;
    node.info = std::move(info);
    return node;
}

MemoryAccessibility::Node& MemoryAccessibility::node(qint64 pid, const QString& path) {
    std::lock_guard lock(mutex_);
    return applications_[serviceOf(pid)][path];
}

void MemoryAccessibility::setFrontWindow(qint64 pid, const QString& path) {
    std::lock_guard lock(mutex_);
    frontWindows_.insert(serviceOf(pid), path);
}

void MemoryAccessibility::removeApplication(qint64 pid) {
    std::lock_guard lock(mutex_);
    applications_.remove(serviceOf(pid));
    frontWindows_.remove(serviceOf(pid));
}

MemoryAccessibility::Node* MemoryAccessibility::find(const AccessibleElement& element) {
    const auto application = applications_.find(element.service);
    if (application == applications_.end()) return nullptr;
    const auto node = application->find(element.path);
    return node == application->end() ? nullptr : &*node;
}

void MemoryAccessibility::record(const AccessibleElement& element, const QString& what, const QString& text) {
    performed.append({element.path, what, text});
}

}  // namespace tavlo::platform
