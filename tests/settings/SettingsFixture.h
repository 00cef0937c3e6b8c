#pragma once

#include <QLabel>
#include <QScrollArea>
#include <memory>

#include "KitFixture.h"
#include "platform/linux/NoSystemDockSettings.h"
#include "settings/SettingsView.h"
#include "vude/VudeVisibility.h"

namespace tavlo::settings::test {

class FakeRequests : public SettingsRequests {
public:
    std::optional<SettingsPage> requestedPage() const override { return page; }
    QString requestedSection() const override { return section; }
    void clearRequestedPage() override {
        page.reset();
        section.clear();
    }
    bool capabilitiesPresented() const override { return capabilities; }
    void clearCapabilitiesPresented() override { capabilities = false; }
    void showMeeting() override { ++meetings; }
    void showNotifications() override { ++histories; }

    void request(SettingsPage requested, const QString& at = QString()) {
        page = requested;
        section = at;
        emit requestedPageChanged();
    }
    void presentCapabilities() {
        capabilities = true;
        emit capabilitiesPresentedChanged();
    }

    std::optional<SettingsPage> page;
    QString section;
    bool capabilities = false;
    int meetings = 0;
    int histories = 0;
};

class FakeAccount : public SettingsAccount {
public:
    bool signedIn() const override { return signedIn_; }
    QString name() const override { return name_; }
    QString freeUsageLabel() const override { return QStringLiteral("Free · 12/20 AI hakkı"); }
    void restore() override { ++restores; }
    void logout() override { ++logouts; }
    void resetMemories() override { ++memoryResets; }
    void refreshMemories() override { ++memoryRefreshes; }

    void sign(bool in, const QString& name = {}) {
        signedIn_ = in;
        name_ = name;
        emit changed();
    }

    bool signedIn_ = false;
    QString name_;
    int restores = 0, logouts = 0, memoryResets = 0, memoryRefreshes = 0;
};

class FakeDrawers : public SettingsDrawers {
public:
    int drawerCount() const override { return drawers; }
    int itemCount() const override { return items; }
    bool canUndoFileMove() const override { return canUndo; }
    void undoFileMove() override { ++undos; }
    void importShortcuts() override { ++imports; }

    void set(int d, int i, bool undo) {
        drawers = d;
        items = i;
        canUndo = undo;
        emit changed();
    }

    int drawers = 0, items = 0, undos = 0, imports = 0;
    bool canUndo = false;
};

// A placed view that says which one it stands for.
inline PlacedView named(const QString& name) {
    return [name](SettingsView&, QWidget* parent) {
        auto* label = new QLabel(name, parent);
        label->setObjectName(name);
        return label;
    };
}

// The settings view over fakes, in-memory preferences and its own appearance;
// `place` may put real views where the fixture names stand-ins.
struct SettingsFixture {
    explicit SettingsFixture(SettingsPage page = SettingsPage::island,
                             std::unique_ptr<core::Preferences> store = core::Preferences::inMemory(),
                             const std::function<void(PlacedViews&)>& place = {})
        : look(std::move(store)) {
        SettingsDesktop desktop;
        desktop.screenNames = [this] { return screens; };
        desktop.browsers = [] {
            return QList<Browser>{{QStringLiteral("firefox.desktop"), QStringLiteral("Firefox")}};
        };
        desktop.orderOutKeyWindow = [this] { ++orderOuts; };
        desktop.openFolder = [this](const QString& path, QObject*,
                                    std::function<void(platform::Workspace::Opening)> answer) {
            opened << path;
            answer(folderOpening);
        };
        desktop.presentDrawerEditor = [this] { ++editors; };
        desktop.layOutVude = [this] { ++layouts; };
        desktop.playNotificationSound = [this] {
            ++sounds;
            return playSound();
        };
        desktop.refreshWeather = [this] { ++weatherRefreshes; };
        desktop.useLocation = [this](std::function<void(const QString&)> answer) {
            ++locationUses;
            locationAnswer = std::move(answer);
        };
        desktop.version = QStringLiteral("1.0.0");
        PlacedViews views;
        views.voice = named(QStringLiteral("voiceSettings"));
        views.appNotifications = named(QStringLiteral("appNotificationsCard"));
        views.calendarCard = named(QStringLiteral("calendarCard"));
        views.remindersCard = named(QStringLiteral("remindersCard"));
        views.memoryManager = named(QStringLiteral("memoryManager"));
        views.vudeApplications = named(QStringLiteral("vudeApplications"));
        if (place) place(views);
        view = std::make_unique<SettingsView>(
            SettingsServices{*look.preferences, look.appearance, vude, requests, account, drawers, desktop, views},
            page);
        view->resize(880, 640);
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        if (view->content()->objectName() == name) return qobject_cast<T*>(view->content());
        return view->content()->findChild<T*>(name);
    }

    ui::kit::test::KitAppearance look;
    platform::NoSystemDockSettings dock;
    vude::VudeVisibility vude{*look.preferences, dock};
    FakeRequests requests;
    FakeAccount account;
    FakeDrawers drawers;
    QStringList screens{QStringLiteral("HDMI-1"), QStringLiteral("eDP-1")};
    QStringList opened;
    // How opening a folder ends.
    platform::Workspace::Opening folderOpening = platform::Workspace::Opening::Opened;
    // Plays the notification sound; false when nothing could play it.
    std::function<bool()> playSound = [] { return true; };
    // Tells the widgets page how its last "Konumu kullan" ended.
    std::function<void(const QString&)> locationAnswer;
    int orderOuts = 0, editors = 0, layouts = 0, sounds = 0, weatherRefreshes = 0, locationUses = 0;
    std::unique_ptr<SettingsView> view;
};

}  // namespace tavlo::settings::test
