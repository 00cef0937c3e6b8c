#include <QCoreApplication>
#include <QDir>

#include "agenda/AgendaCapability.h"
#include "app/ShellLaterViews.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "drawer/SettingsPage.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/SwayWindowPlacement.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11EscapeKey.h"
#include "platform/linux/X11PointerWatch.h"
#include "platform/linux/X11WindowKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketStore.h"
#include "pocket/views/PocketLibraryView.h"
#include "server/MokuNotes.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboDoNotDisturb.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboFocusCompanion.h"
#include "vude/views/ZiboFocusSpotlight.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWidgets.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace tavlo::vude::views {
namespace {

// The drawer library window's content, opened on a drawer or on every item.
QWidget* library(const QString& initialFolder) {
    return new pocket::views::PocketLibraryView(
        {pocket::PocketStore::shared(), pocket::PocketActions::shared(), server::MokuNotes::shared(),
         ZiboVudeApplications::shared(), platform::LinuxWorkspace::shared(), QDir::homePath()},
        initialFolder);
}

surfaces::SurfaceEnvironment surfaceEnvironment() {
    return {core::processClock(), core::processScheduler(), core::Preferences::shared(), ZiboVudeAppearance::shared()};
}

app::ShellLaterViews& laterViews() {
    static app::ShellLaterViews views(surfaceEnvironment);
    return views;
}

// The popovers' views over the process's services.
class ShellPopoverContent : public VudePopoverContent {
public:
    QWidget* drawer(const QString& drawerID, const QString& title) override {
        return new ZiboVudeDrawer({pocket::PocketStore::shared(), pocket::PocketActions::shared(),
                                   platform::LinuxWorkspace::shared(), island::MokuNotchIsland::shared().model(),
                                   core::NotificationBus::shared(), [] { ZiboVudeLocal::shared().show(); }},
                                  drawerID, title);
    }
    QWidget* widgets(std::function<void()> close) override {
        return new ZiboVudeWidgets({core::Preferences::shared(), core::processClock(), core::processScheduler(),
                                    island::MokuNotchIsland::shared().model(), island::MokuNowPlaying::shared(),
                                    capabilities::sharedCalendar(),
                                    [](QObject* context, std::function<void()> changed) {
                                        QObject::connect(&agenda::AgendaCapability::calendar(),
                                                         &agenda::AgendaCapability::stateChanged, context,
                                                         std::move(changed));
                                    },
                                    ZiboFocus::shared(), ZiboWeather::shared(), ZiboVudeAppearance::shared(),
                                    [](const QString& section) {
                                        if (auto& open = ZiboVudeLocal::shared().widgetSettingsOpener) open(section);
                                    }},
                                   std::move(close));
    }
    QWidget* meet() override { return laterViews().meetTab(); }
    QWidget* notifications() override { return laterViews().notificationsTab(true); }
};

// The focus session's companion and spotlight.
class VudeFocusEffects : public FocusCompanion {
public:
    VudeFocusEffects(ui::Appearance& appearance)
        : companion_(core::Preferences::shared(), platform::X11WindowPinning::shared(),
                     platform::X11CompositingWatch::shared(),
                     {core::processClock(), core::processScheduler(), core::Preferences::shared(), appearance}),
          spotlight_({platform::X11DesktopWindows::shared(), platform::X11ActiveWindowWatch::shared(),
                      platform::X11WindowPinning::shared(), platform::X11ClickThrough::shared(), core::processClock(),
                      core::processScheduler(), QCoreApplication::applicationPid(),
                      [this] { companion_.raiseAboveDimming(); }}) {}

    void showCompanion() override { companion_.show(); }
    void hideCompanion(bool celebrating) override { companion_.hide(celebrating); }
    void startSpotlight() override { spotlight_.start(); }
    void stopSpotlight() override { spotlight_.stop(); }
    // Where the session shows: its companion, or else the vude.
    void tellSessionNotSaved() { companion_.tellSessionNotSaved(ZiboVudeLocal::shared().panel()); }

private:
    ZiboFocusCompanion companion_;
    ZiboFocusSpotlight spotlight_;
};

}  // namespace

// Defined by the shell: the vude's views live over the subsystems around it.
ZiboVudeLocal& ZiboVudeLocal::shared() {
    static ZiboVudeWindowControls controls;
    static platform::X11EscapeKey escape;
    static ShellPopoverContent content;
    static auto* local = [] {
        auto& island = island::MokuNotchIsland::shared();
        auto* made = new ZiboVudeLocal(
            {core::Preferences::shared(), core::processScheduler(), core::NotificationBus::shared(),
             pocket::PocketStore::shared(), ZiboVudeApplications::shared(), ZiboWeather::shared(),
             ZiboVudeAppearance::shared(), island.model(), platform::X11WindowPinning::shared(),
             platform::SwayWindowPlacement::shared(), controls, platform::X11CompositingWatch::shared(),
             platform::X11WindowKeyboard::shared()},
            {[&island](VudeOwner& owner) -> QWidget* {
                 return new ZiboVudeStrip(
                     {core::Preferences::shared(), core::NotificationBus::shared(), pocket::PocketStore::shared(),
                      ZiboVudeApplications::shared(), ZiboWeather::shared(), ZiboVudeAppearance::shared(),
                      island.model(), surfaceEnvironment(), platform::X11PointerWatch::shared(), escape,
                      platform::X11CompositingWatch::shared(), content, platform::X11DesktopWindows::shared()},
                     owner);
             },
             [] { return laterViews().chatTab(); }, library});
        made->settingsOpener = [&island] {
            if (island.openSettings) island.openSettings();
        };
        return made;
    }();
    return *local;
}

}  // namespace tavlo::vude::views

namespace tavlo::vude {

// Defined by the shell: the companion and the spotlight are the vude's windows.
ZiboFocus& ZiboFocus::shared() {
    static views::VudeFocusEffects effects(ZiboVudeAppearance::shared());
    static auto* focus = [] {
        auto* made = new ZiboFocus({core::Preferences::shared(), core::processClock(), core::processScheduler(),
                                    effects, ZiboDoNotDisturb::shared(), VudeVisibility::shared()},
                                   QCoreApplication::instance());
        QObject::connect(made, &ZiboFocus::notRecorded, made, [] { effects.tellSessionNotSaved(); });
        return made;
    }();
    return *focus;
}

}  // namespace tavlo::vude
