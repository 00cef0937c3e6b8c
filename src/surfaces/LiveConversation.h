#pragma once

#include <QObject>
#include <QPainterPath>

class QWidget;

namespace tavlo::surfaces {

// The realtime voice conversation as the island's views see it: whether it
// runs and speaks, starting and stopping it, and the ring it draws around the
// island while it runs. Main thread only.
class LiveConversation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isActive() const = 0;
    virtual bool speaking() const = 0;
    // Does nothing while a conversation runs.
    virtual void start() = 0;
    virtual void stop() = 0;
    // The animated ring around `shape` (in the parent's coordinates); none when
    // the conversation draws no ring.
    virtual QWidget* makeRing(const QPainterPath& shape, bool speaking, QWidget* parent) = 0;

signals:
    void changed();
};

}  // namespace tavlo::surfaces
