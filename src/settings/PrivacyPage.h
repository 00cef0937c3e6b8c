#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/PrivacyPermissions.h"

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::ui::kit {
class MessageBanner;
class SettingsRow;
class StatusPill;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class AssistantSettings;
class SearchFolderModel;
class SearchFolderView;
class SettingsSystem;

struct PrivacyPageServices {
    platform::PrivacyPermissions& permissions;
    AssistantSettings& assistant;
    SettingsSystem& system;
    core::Scheduler& scheduler;
};

// One permission: its row with the state pill and the one action that fits.
class PermissionRow : public QWidget {
    Q_OBJECT
public:
    PermissionRow(const QString& title, const QString& symbol, const QString& detail, QWidget* parent = nullptr);
    void setStatus(const QString& status);
    // No grant can make the permission work here: the status says why, and neither button shows.
    void setUnavailable(const QString& status);

    ui::kit::SettingsRow* row() const { return row_; }
    ui::kit::StatusPill* pill() const { return pill_; }
    // "İzin ver" while the permission needs action, else the settings button.
    QAbstractButton* action() const;
    bool asksForPermission() const { return asks_; }

signals:
    void requested();
    void settingsRequested();

private:
    ui::kit::SettingsRow* row_;
    ui::kit::StatusPill* pill_;
    QAbstractButton* grant_;
    QAbstractButton* settings_;
    QString title_;
    bool asks_ = false;
};

// The privacy page: the three permissions the assistant, the voice features
// and notification capture need, with their state and one action each; the
// folders the file search may read; and what reaches AI services. The
// permissions are read again whenever the page is shown, whenever tavlo
// becomes active again and 1.5 s after each "İzin ver".
class PrivacyPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRequestRereadDelay{1500};

    explicit PrivacyPage(PrivacyPageServices services, QWidget* parent = nullptr);

    PermissionRow* screen() const { return screen_; }
    PermissionRow* accessibility() const { return accessibility_; }
    PermissionRow* microphone() const { return microphone_; }
    ui::kit::MessageBanner* notice() const { return notice_; }
    QWidget* folders() const { return folders_; }
    // Reads the three permissions; the rows follow when the answer arrives.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* permissionsSection();
    QWidget* foldersSection();
    QWidget* sharingSection();
    void showStates(const platform::PrivacyStates& states);
    void showFolders();
    void followNotice();
    void requestLater(const std::function<void()>& request);
    void openPane(const QString& pane);

    PrivacyPageServices services_;
    platform::MicrophoneAccess microphoneAccess_ = platform::MicrophoneAccess::unknown;
    ui::kit::MessageBanner* notice_;
    PermissionRow* screen_ = nullptr;
    PermissionRow* accessibility_ = nullptr;
    PermissionRow* microphone_ = nullptr;
    QWidget* folders_ = nullptr;
    QWidget* noFolders_ = nullptr;
    SearchFolderModel* folderModel_ = nullptr;
    SearchFolderView* folderList_ = nullptr;
};

}  // namespace tavlo::settings
