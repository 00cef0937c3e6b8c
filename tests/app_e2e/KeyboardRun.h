#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "support/LoopbackHttpServer.h"
#include "support/LoopbackWorkspace.h"
#include "support/ProgramHome.h"
#include "support/ScreenReader.h"

namespace tavlo::test {

// A user who never touches the mouse, in the real program started in a home of its own against the loopback maker's
// server, whose assistant answers each message at once ("yanıt: " and the message) but the slow question never.
class KeyboardChatRun : public ::testing::Test {
protected:
    KeyboardChatRun();

    // The messages the server was asked to answer, in order, and the request ids of the runs it was told to stop.
    QStringList askedMessages() const;
    QString requestIdOf(const QString& message) const;
    QStringList stoppedRuns() const;
    bool chatShown() const;
    bool waitForAsked(int count);
    // Whether the control named `name` holds the keyboard focus, as a screen reader hears it, within a desktop wait.
    bool hasKeys(const QString& name) const;
    // The chat opened by the hot key's popover and the way from it into the strip (F6, then the arrows to Zibo and
    // Return), each key pressed once the focus is where the user sees it: keys typed ahead while the focus moves from
    // one window to another land in the window it leaves.
    void openChatByKeyboard();

    // Signed in (the session in the unlocked keyring, the welcome done, and `preferences` stored besides), the real
    // program started and ready.
    void startSignedIn(const QJsonObject& preferences = {});
    // The program's first start: nobody signed in, the welcome not done.
    void startFirstTime();

    static inline const QString kToken = QStringLiteral("tok-klavye");
    static inline const QString kSlowQuestion = QStringLiteral("yavas soru");
    // The chat's message field as a screen reader names it.
    static inline const QString kChatField = QStringLiteral("Zibo’ya mesaj");
    // The chat window's title as the window manager shows it; the strip and its popovers have titles of their own.
    static inline const QString kChatTitle = QStringLiteral("^Zibo AI$");
    QString chatWindow;
    LoopbackHttpServer server;
    LoopbackWorkspace workspace{server};
    ProgramHome home;
    QProcess tavlo;
};

// A blind user with the real Orca: the program by the keyboard alone, where each step asserts what Orca spoke. What
// Orca spoke is printed at the end, step by step.
class ScreenReaderRun : public KeyboardChatRun {
protected:
    ~ScreenReaderRun() override;
    // Takes the step's key, and notes what Orca spoke since the last step.
    void step(const QString& name, const std::function<void()>& keys);
    void noteSpoken();
    // Presses `key` until Orca speaks a line that starts with `text`, at most `presses` times: after each press it
    // waits for Orca to present a control by its role (a control's description, spoken after it, may come after the
    // next press). On a busy machine Orca may present the control of the press before together with this one, so the
    // last control it presented is where the keys are; the keyboard focus itself confirms the one looked for. Where
    // Orca presented it only after the next press had moved the keys on, one press back returns to it.
    bool pressUntilHeard(const QString& key, const QString& text, int presses);
    // Whether Orca spoke `text` after the mark before it spoke `other`, both within a desktop wait.
    bool heardBefore(const QString& text, const QString& other);

    ScreenReader orca;
    QStringList steps;
    QList<std::pair<QString, QStringList>> transcript;
};

}  // namespace tavlo::test
