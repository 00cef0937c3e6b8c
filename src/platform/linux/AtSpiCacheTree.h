#pragma once

#include <QDBusArgument>
#include <QDBusMessage>
#include <QHash>
#include <QString>
#include <optional>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// A window's elements as its application's cache tells them in one answer
// (org.a11y.atspi.Cache.GetItems), which holds the whole application.
// Toolkits leave children out: GTK 4 caches only what was asked for, GTK 3
// not the buttons added to a grid after it was first shown. So an element's
// children count only when all of them are in the answer; the elements that
// are in it still are, each as the application told it then.
class AtSpiCacheTree {
public:
    struct Element {
        QString name;
        QString description;
        uint role = 0;
        quint64 states = 0;
        // None when the answer lacks some of them.
        std::optional<QList<AccessibleElement>> children;
    };

    // The part of `reply` below `window`, window included; none when the reply
    // is no cache answer or does not hold the window.
    static std::optional<AtSpiCacheTree> below(const QDBusMessage& reply, const AccessibleElement& window);

    // The element, when the answer holds it and the elements above it up to the window.
    const Element* find(const AccessibleElement& element) const;
    qsizetype size() const { return elements_.size(); }

private:
    QString service_;
    QHash<QString, Element> elements_;  // by path
};

// The element an AT-SPI reference (the bus name and the object path) names.
AccessibleElement referenceOf(const QDBusArgument& argument);

}  // namespace tavlo::platform
