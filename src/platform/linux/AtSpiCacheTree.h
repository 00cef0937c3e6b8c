#pragma once

#include <QDBusMessage>
#include <QHash>
#include <QString>
#include <optional>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// A window's elements as its application's cache tells them in one answer
// (org.a11y.atspi.Cache.GetItems), which holds the whole application.
// Toolkits that cache only what was asked for (GTK 4) leave children out, so
// an element's children count only when all of them are in the answer.
class AtSpiCacheTree {
public:
    struct Element {
        QString name;
        QString description;
        uint role = 0;
        quint64 states = 0;
        QList<AccessibleElement> children;
    };

    // The part of `reply` below `window`, window included; none when the reply
    // is no cache answer or does not hold the window.
    static std::optional<AtSpiCacheTree> below(const QDBusMessage& reply, const AccessibleElement& window);

    // The element with all its children, when the answer holds them all.
    const Element* whole(const AccessibleElement& element) const;
    qsizetype size() const { return elements_.size(); }

private:
    QString service_;
    QHash<QString, Element> elements_;  // by path, only those whose children are all known
};

}  // namespace tavlo::platform
