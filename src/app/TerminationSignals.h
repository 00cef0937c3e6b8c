#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavlo::app {

// Turns SIGTERM and SIGINT into a Qt signal on the main thread, so the
// application can quit through its normal shutdown path instead of dying
// in the middle of a file write.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavlo::app
