#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

#include "settings/AssistantSettings.h"
#include "settings/SettingsSystem.h"

namespace tavlo::settings::test {

class FakeSystem : public SettingsSystem {
public:
    bool launchAtLogin() const override { return login; }
    bool launchAtLoginProgramMissing() const override { return loginProgramMissing; }
    void setLaunchAtLogin(bool on) override {
        asked << on;
        // The desktop may wait for the user's approval and report the item off.
        login = on && !needsApproval;
        // Writing the entry anew names the running program.
        loginProgramMissing = false;
    }
    bool shortcutError() const override { return shortcutTaken || shortcutWithoutDisplay; }
    bool shortcutNeedsDisplay() const override { return shortcutWithoutDisplay; }
    void openSystemSettings(const QString& link) override { links << link; }
    QString systemSettingsNote() const override { return note; }
    void openUrl(const QUrl& url, QObject*, std::function<void(bool)> answer) override {
        urls << url;
        if (answerLater)
            answers << std::move(answer);
        else
            answer(urlsOpen);
    }

    void announce() { emit changed(); }

    bool login = false;
    bool loginProgramMissing = false;
    bool needsApproval = false;
    bool shortcutTaken = false;
    bool shortcutWithoutDisplay = false;
    QString note;
    QList<bool> asked;
    QStringList links;
    QList<QUrl> urls;
    // Whether something opens the addresses.
    bool urlsOpen = true;
    // Answers kept for the test to give, as a program that ends with an error answers seconds later.
    bool answerLater = false;
    QList<std::function<void(bool)>> answers;
};

class FakeAssistantSettings : public AssistantSettings {
public:
    bool screenEnabled() const override { return screen; }
    void setScreenEnabled(bool on) override { set(screen, on); }
    bool computerEnabled() const override { return computer; }
    void setComputerEnabled(bool on) override { set(computer, on); }
    bool autoApprove() const override { return approve; }
    void setAutoApprove(bool on) override { set(approve, on); }
    QStringList searchFolders() const override { return folders; }
    void chooseFolder() override { ++chooses; }
    void removeSearchFolder(const QString& path) override {
        folders.removeAll(path);
        emit changed();
    }

    // The first-run values.
    bool screen = true, computer = false, approve = false;
    QStringList folders;
    int chooses = 0;

private:
    void set(bool& field, bool on) {
        field = on;
        emit changed();
    }
};

}  // namespace tavlo::settings::test
