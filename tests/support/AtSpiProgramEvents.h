#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavlo::test {

// Every AT-SPI event one program sends on the session's accessibility bus, as a screen reader receives them: the
// signals of the event interfaces from the program's own connection to that bus, found by its process id. A program
// sends them only while a screen reader has asked for them. `listening()` is false where the bus or the program's
// connection to it was not found.
class AtSpiProgramEvents : public QObject {
    Q_OBJECT
public:
    explicit AtSpiProgramEvents(qint64 processId);
    ~AtSpiProgramEvents() override;

    bool listening() const { return listening_; }
    // Each event so far as "interface.member detail path value", in order: the detail and the value are the property
    // or state it changed and what it became, where it tells them.
    const QStringList& events() const { return events_; }
    qsizetype count() const { return events_.size(); }
    // The element at `path` of the program as a screen reader names it: its role, its name and its parent's name.
    QString describe(const QString& path) const;

private slots:
    void received(const QDBusMessage& message);

private:
    QString connectionName_;
    QStringList program_;
    bool listening_ = false;
    QStringList events_;
};

}  // namespace tavlo::test
