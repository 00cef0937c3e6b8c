#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "core/Clock.h"
#include "core/CoalescedTurn.h"

namespace tavlo::platform {
class Clipboard;
}

namespace tavlo::island {

// One copied text.
struct MokuClip {
    QUuid id;  // new for every capture and every copy back
    QString text;
    QDateTime date;

    bool operator==(const MokuClip&) const = default;
};

// The last 20 plain texts copied anywhere on the desktop, newest first, kept
// in memory only. While running it looks at each change the clipboard
// announces (several in one main-loop turn once) and skips what the copying program marks as concealed, transient,
// generated or a password manager's. Main thread only.
class MokuClipboardHistory : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<MokuClip> clips READ clips NOTIFY clipsChanged)

public:
    static constexpr int maxClips = 20;
    static constexpr int maxGraphemes = 5000;
    // Formats whose presence makes a change private.
    static const QSet<QString>& skipped();

    static MokuClipboardHistory& shared();

    MokuClipboardHistory(platform::Clipboard& clipboard, core::Clock& clock, core::Scheduler& scheduler,
                         QObject* parent = nullptr);
    ~MokuClipboardHistory() override;

    const QList<MokuClip>& clips() const { return clips_; }
    bool isRunning() const { return running_; }

    // Begins watching; what is on the clipboard now is not captured.
    void start();
    // Ends watching and forgets the list.
    void stop();
    // Forgets the list; watching goes on.
    void clear();
    // Puts the clip's text back on the clipboard and moves it to the top.
    void copy(const MokuClip& clip);

signals:
    void clipsChanged();

private:
    void check();
    // A new clip with a fresh id at the top, the oldest beyond the cap dropped.
    void pushFront(QList<MokuClip> clips, const QString& text);
    void setClips(QList<MokuClip> clips);

    platform::Clipboard& clipboard_;
    core::Clock& clock_;
    bool running_ = false;
    // The clipboard's change notices, read once a turn.
    core::CoalescedTurn changeCheck_;
    QList<MokuClip> clips_;
    qint64 changeCount_;
    qint64 ownChange_ = -1;
};

}  // namespace tavlo::island
