#pragma once

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace tavlo::test {

// The changes of state the program sends on the accessibility bus, as a screen reader receives them: each AT-SPI
// StateChanged signal's element (its object path), state and new value. Listens on a connection of its own to the bus
// the session's org.a11y.Bus names, once the program's own bridge has joined it; `listening()` is false where there is
// no such bus.
class AtSpiSignalLog : public QObject {
    Q_OBJECT
public:
    struct Change {
        QString path;
        QString state;
        int value;
    };

    AtSpiSignalLog();
    ~AtSpiSignalLog() override;

    bool listening() const { return listening_; }
    // The values told of `state` for the element of `widget`, in order.
    QList<int> valuesOf(QWidget& widget, const QString& state) const;
    // Waits a desktop's wait for `state` of `widget` to be told as `value` (the bus delivers the program's own signal
    // after the call that sent it).
    bool waitFor(QWidget& widget, const QString& state, int value) const;

private slots:
    void stateChanged(const QDBusMessage& message);

private:
    QString connectionName_;
    bool listening_ = false;
    QList<Change> changes_;
};

}  // namespace tavlo::test
