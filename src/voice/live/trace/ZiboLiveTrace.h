#pragma once

#include <QJsonObject>
#include <QString>
#include <QThreadPool>

namespace tavlo::core {
class Clock;
}

namespace tavlo::voice::live {

// The development trace: one JSON object per line in "live-<UTC day>.jsonl",
// and JPEG copies of the assistant's screenshots in "shots/". Only builds whose
// bundle identifier ends in ".local" write it. Any thread may call; the files
// are written in call order on one background thread, so no caller waits for
// the disk. Folders are 0700 and files 0600: the lines hold what was said.
class ZiboLiveTrace {
public:
    struct Setup {
        bool enabled = false;
        QString folder;  // receives the day files and "shots/"
        const core::Clock& clock;
    };

    explicit ZiboLiveTrace(Setup setup);
    // Waits for the lines already handed in.
    ~ZiboLiveTrace();
    ZiboLiveTrace(const ZiboLiveTrace&) = delete;
    ZiboLiveTrace& operator=(const ZiboLiveTrace&) = delete;

    // Enabled for this build's bundle identifier, in the state folder's "tavlo".
    static ZiboLiveTrace& shared();
    static bool enabledFor(const QString& bundleIdentifier);
    // "$XDG_STATE_HOME/tavlo", else "~/.local/state/tavlo".
    static QString defaultFolder();

    bool enabled() const { return enabled_; }

    // One line of `kind` with `fields`; "kind" and "t" (the call's UTC time)
    // replace fields of those names.
    void note(const QString& kind, QJsonObject fields = {});
    // One line for a server event of the realtime protocol, with the few
    // fields its type calls for; types outside that list write nothing.
    void event(const QString& type, const QJsonObject& event);
    // Saves the Base64 JPEG under "shots/" and writes a "screenshot" line
    // naming the file and the first 120 characters of the window's title.
    void screenshot(const QString& base64Jpeg, const QString& windowTitle);

    // Blocks until every line handed in so far is written.
    void waitForWrites();

private:
    void write(QJsonObject line);

    const bool enabled_;
    const QString folder_;
    const core::Clock& clock_;
    QThreadPool queue_;
};

}  // namespace tavlo::voice::live
