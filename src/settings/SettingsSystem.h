#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace tavlo::settings {

// What the general and privacy pages read and ask of this computer: the login
// item, the hot key's registration and the desktop's settings application.
class SettingsSystem : public QObject {
    Q_OBJECT
public:
    // As the desktop reports it.
    virtual bool launchAtLogin() const = 0;
    // The autostart entry starts a program that is gone, so nothing starts at login.
    virtual bool launchAtLoginProgramMissing() const = 0;
    virtual void setLaunchAtLogin(bool on) = 0;
    // The last registration of the global hot key failed.
    virtual bool shortcutError() const = 0;
    // The hot key failed because no X display answers.
    virtual bool shortcutNeedsDisplay() const = 0;
    // Opens the desktop's settings at the panel a settings link names
    // ("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone").
    virtual void openSystemSettings(const QString& link) = 0;
    // Where the settings application opened when that is another display; empty otherwise.
    virtual QString systemSettingsNote() const = 0;
    // Hands an address (a "mailto:" link) to the desktop, and calls `answer` on
    // the main thread with whether a program took it (false also when the one
    // started ended at once with an error), unless `context` is gone by then.
    virtual void openUrl(const QUrl& url, QObject* context, std::function<void(bool)> answer) = 0;

signals:
    void changed();
};

}  // namespace tavlo::settings
