#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavlo::test {

// The real Orca screen reader on the test's desktop, reading every program on its accessibility bus, its speech
// written to a file rather than a sound card: a speech-dispatcher of its own whose one output module, the generic
// one, appends each text it is given to speak as a line of the log. Started by the constructor, stopped with the
// object. Orca runs once per user: where another Orca of this user runs, `refusal()` says so and nothing starts.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Why no screen reader may run here; empty where Orca was started.
    const QString& refusal() const { return refusal_; }
    // Whether Orca said that it is on, through the logged speech.
    bool speaking() const { return speaking_; }
    // Where its configuration, its debug log, the speech server's log and the spoken texts are.
    QString folder() const { return folder_.path(); }
    // Everything spoken so far, a text a line.
    QStringList spoken() const;
    // Starts the next waits after what was spoken so far.
    void mark();
    // Waits a desktop's wait for a text spoken after the mark that holds `text`, ignoring case.
    bool heard(const QString& text) const;
    // What was spoken after the mark.
    QStringList spokenSinceMark() const;

private:
    QTemporaryDir folder_;
    QProcess speech_;
    QProcess orca_;
    QString refusal_;
    bool speaking_ = false;
    qsizetype mark_ = 0;
};

}  // namespace tavlo::test
