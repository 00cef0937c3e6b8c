#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "settings/SettingsNeighbours.h"
#include "settings/SettingsPreferences.h"

class QVBoxLayout;

namespace tavlo::ui::kit {
class MessageBanner;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class SettingsHeader;
class SettingsSidebar;

// The settings window's content: the sidebar beside a column of the page
// header over the selected page or the search results. It owns the page
// selection, the search text and the memory manager's flag, binds the
// preferences its pages show, and applies the drawer controller's requests
// whenever it appears or they change.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(SettingsServices services, SettingsPage selection = SettingsPage::island,
                          QWidget* parent = nullptr);
    ~SettingsView() override;

    SettingsPage selection() const { return selection_; }
    QString search() const { return search_; }
    bool memoryPresented() const { return memoryPresented_; }

    // The one way pages are chosen: closes the memory manager, clears the
    // search, then selects the page.
    void select(SettingsPage page);
    void setSearch(const QString& text);
    void setMemoryPresented(bool presented);
    // Asks whether to sign out of the account on this computer.
    void confirmLogout();
    QMessageBox* logoutConfirmation() const { return logoutConfirmation_; }

    BoundPreferences& preferences() { return preferences_; }
    SettingsServices& services() { return services_; }
    SettingsSidebar* sidebar() const { return sidebar_; }
    SettingsHeader* header() const { return header_; }
    // Shown while a change of a setting could not be saved.
    ui::kit::MessageBanner* saveError() const { return saveError_; }
    // What the content area shows now: a page or the search results.
    QWidget* content() const { return content_; }

signals:
    void selectionChanged();
    void searchChanged();
    void contentChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showRequestedPage();
    // Scrolls the page shown to its child of that object name.
    void showSection(const QString& name);
    void applyCapabilityRequest();
    void setSelection(SettingsPage page);
    void rebuildContent();
    void followAccount();
    void showSaveError();

    SettingsServices services_;
    BoundPreferences preferences_;
    SettingsPage selection_;
    QString search_;
    bool memoryPresented_ = false;
    bool signedIn_;
    SettingsSidebar* sidebar_;
    SettingsHeader* header_;
    ui::kit::MessageBanner* saveError_;
    QVBoxLayout* contentSlot_;
    QPointer<QWidget> content_;
    // What the content was last told to be (the page's title, or what the search found): told as it changes.
    QString toldContent_;
    QPointer<QMessageBox> logoutConfirmation_;
};

}  // namespace tavlo::settings
