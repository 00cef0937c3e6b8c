#pragma once

#include <QByteArray>
#include <QObject>

namespace tavlo::platform {

// Plays one encoded audio clip from memory at a time. Main thread.
class ClipPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts the clip, replacing any clip that plays; false when it could not
    // be started. After a true start `finished` comes once, unless stop() or
    // the next play() comes first.
    virtual bool play(const QByteArray& clip) = 0;
    // Ends the clip at once without `finished`.
    virtual void stop() = 0;

signals:
    // The clip ended: played to its end, or it could not be decoded or played.
    void finished(bool successfully);
};

}  // namespace tavlo::platform
