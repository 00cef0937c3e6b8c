#include "platform/linux/AtSpiCacheTree.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QSet>

namespace tavlo::platform {
namespace {

// Each item: itself, its application, its parent, its index in the parent,
// its child count, its interfaces, name, role, description and state words.
const QString kCacheItemsSignature = QStringLiteral("a((so)(so)(so)iiassusau)");

struct CacheItem {
    AccessibleElement self;
    AccessibleElement parent;
    int index = -1;
    int childCount = 0;
    AtSpiCacheTree::Element element;
};

QList<CacheItem> cacheItemsOf(const QDBusArgument& argument) {
    QList<CacheItem> items;
    argument.beginArray();
    while (!argument.atEnd()) {
        CacheItem item;
        QStringList interfaces;
        QList<uint> states;
        argument.beginStructure();
        item.self = referenceOf(argument);
        referenceOf(argument);  // the application
        item.parent = referenceOf(argument);
        argument >> item.index >> item.childCount >> interfaces >> item.element.name >> item.element.role >>
            item.element.description >> states;
        argument.endStructure();
        if (!states.isEmpty()) item.element.states |= states.at(0);
        if (states.size() > 1) item.element.states |= quint64(states.at(1)) << 32;
        items.append(std::move(item));
    }
    argument.endArray();
    return items;
}

// The item's children by their index, when `found` holds each of them once.
std::optional<QList<AccessibleElement>> childrenInOrder(const CacheItem& item, const QList<const CacheItem*>& found) {
    if (found.size() != item.childCount) return std::nullopt;
    QList<AccessibleElement> children(item.childCount);
    QSet<int> placed;
    for (const CacheItem* child : found) {
        if (child->index < 0 || child->index >= item.childCount || placed.contains(child->index)) return std::nullopt;
        placed.insert(child->index);
        children[child->index] = child->self;
    }
    return children;
}

}  // namespace

AccessibleElement referenceOf(const QDBusArgument& argument) {
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return {service, path.path()};
}

std::optional<AtSpiCacheTree> AtSpiCacheTree::below(const QDBusMessage& reply, const AccessibleElement& window) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != kCacheItemsSignature) return std::nullopt;
    const QVariant value = reply.arguments().value(0);
    if (!value.canConvert<QDBusArgument>()) return std::nullopt;
    const QList<CacheItem> items = cacheItemsOf(value.value<QDBusArgument>());

    QHash<QString, const CacheItem*> byPath;
    QHash<QString, QList<const CacheItem*>> childrenByParent;
    for (const CacheItem& item : items) {
        if (item.self.service != window.service) continue;
        byPath.insert(item.self.path, &item);
        if (item.parent.service == window.service) childrenByParent[item.parent.path].append(&item);
    }
    if (!byPath.contains(window.path)) return std::nullopt;

    AtSpiCacheTree tree;
    tree.service_ = window.service;
    QList<QString> waiting{window.path};
    QSet<QString> seen{window.path};
    while (!waiting.isEmpty()) {
        const QString path = waiting.takeLast();
        const CacheItem& item = *byPath.value(path);
        const QList<const CacheItem*>& found = childrenByParent.value(path);
        Element element = item.element;
        element.children = childrenInOrder(item, found);
        tree.elements_.insert(path, std::move(element));
        for (const CacheItem* child : found) {
            // A cycle in a faulty answer ends here rather than walking forever.
            if (seen.contains(child->self.path)) continue;
            seen.insert(child->self.path);
            waiting.append(child->self.path);
        }
    }
    return tree;
}

const AtSpiCacheTree::Element* AtSpiCacheTree::find(const AccessibleElement& element) const {
    if (element.service != service_) return nullptr;
    const auto found = elements_.constFind(element.path);
    return found == elements_.cend() ? nullptr : &*found;
}

}  // namespace tavlo::platform
