#pragma once

#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::ui::kit {
class KitLabel;
class SettingsDivider;
class SettingsRow;
class SettingsSection;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class AccountAvatar;
class ProfilePreferencesView;
class SettingsSync;

struct AccountPageServices {
    server::MokuAccount& account;
    SettingsSync& sync;
    QPixmap brand;
    // Shows the welcome window, where signing in happens.
    std::function<void()> signIn;
    // The settings window's sign-out confirmation.
    std::function<void()> confirmLogout;
};

// Who is signed in and how much AI allowance is left, sign-in when nobody is,
// the drawer sync with its conflict choice, the profile editor and sign-out.
// Everything shown is read live from the account and the drawer store.
class AccountPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountPage(AccountPageServices services, QWidget* parent = nullptr);

    AccountAvatar* avatar() const { return avatar_; }
    ui::kit::KitLabel* title() const { return title_; }
    ui::kit::KitLabel* secondLine() const { return second_; }
    ui::kit::KitLabel* allowance() const { return allowance_; }
    QWidget* signInButton() const;
    ui::kit::SettingsSection* syncSection() const { return syncSection_; }
    ui::kit::SettingsRow* syncRow() const { return syncRow_; }
    QPushButton* syncButton() const { return syncButton_; }
    ui::kit::SettingsRow* conflictRow() const { return conflictRow_; }
    QPushButton* useAccountLayout() const { return useRemote_; }
    QPushButton* keepThisLayout() const { return keepLocal_; }
    ProfilePreferencesView* profile() const { return profile_; }
    QPushButton* logoutButton() const { return logout_; }
    QMessageBox* syncConfirmation() const { return syncConfirmation_; }

private:
    QWidget* header();
    QWidget* buildSyncSection();
    void confirmWorkspaceSync();
    void follow();

    AccountPageServices services_;
    AccountAvatar* avatar_;
    ui::kit::KitLabel* title_;
    ui::kit::KitLabel* second_;
    ui::kit::KitLabel* allowance_;
    QWidget* signIn_;
    ui::kit::SettingsSection* syncSection_;
    ui::kit::SettingsRow* syncRow_;
    QPushButton* syncButton_;
    ui::kit::SettingsDivider* conflictDivider_;
    ui::kit::SettingsRow* conflictRow_;
    QPushButton* useRemote_;
    QPushButton* keepLocal_;
    ProfilePreferencesView* profile_;
    QWidget* logoutRow_;
    QPushButton* logout_;
    QPointer<QMessageBox> syncConfirmation_;
};

}  // namespace tavlo::settings
