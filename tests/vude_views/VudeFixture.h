#pragma once

#include <QNetworkAccessManager>
#include <QPaintEvent>
#include <QWidget>
#include <memory>

#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuIslandModel.h"
#include "platform/ApplicationFolders.h"
#include "platform/memory/MemoryCompositingWatch.h"
#include "platform/memory/MemoryDesktopSettings.h"
#include "platform/memory/MemoryDesktopWindows.h"
#include "platform/memory/MemoryEscapeKey.h"
#include "platform/memory/MemoryLocationSource.h"
#include "platform/memory/MemoryPointerWatch.h"
#include "platform/memory/MemoryWindowKeyboard.h"
#include "platform/memory/MemoryWindowPinning.h"
#include "platform/memory/MemoryWindowPlacement.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"
#include "support/TemporaryEnvironment.h"
#include "surfaces/SurfaceEnvironment.h"
#include "ui/MemoryAppearance.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudeOwner.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace tavlo::vude::views::test {

// The region of every paint event a widget receives.
struct PaintRecorder : QObject {
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QList<QRegion> regions;
};

// Views named after what they stand for, counted as they are built.
class CountingContent : public VudePopoverContent {
public:
    QWidget* drawer(const QString& id, const QString&) override { return named("drawer:" + id); }
    QWidget* widgets(std::function<void()> close) override {
        closeWidgets = std::move(close);
        return named(QStringLiteral("widgets"));
    }
    QWidget* meet() override { return named(QStringLiteral("meet")); }
    QWidget* notifications() override { return named(QStringLiteral("notifications")); }

    QStringList built;
    std::function<void()> closeWidgets;

private:
    QWidget* named(const QString& name) {
        built.append(name);
        auto* view = new QWidget;
        view->setObjectName(name);
        view->setFixedSize(200, 120);
        return view;
    }
};

// The owner's calls, as the strip makes them.
class RecordingOwner : public VudeOwner {
public:
    void beginDragging(QPointF) override { calls.append(QStringLiteral("begin")); }
    void drag(QPointF) override { calls.append(QStringLiteral("drag")); }
    void finishDragging() override { calls.append(QStringLiteral("finish")); }
    void showChat() override { calls.append(QStringLiteral("chat")); }
    void showDrawerEditor() override { calls.append(QStringLiteral("editor")); }
    void toggleSettings() override { calls.append(QStringLiteral("settings")); }
    VudeEdge attachment() const override { return VudeEdge::bottom; }
    QStringList calls;
};

// The vude's services over fakes, a drawer store in a temporary folder, and no weather reading.
struct VudeFixture {
    VudeFixture() { environment.set("LC_ALL", "tr_TR.UTF-8"); }
    // With the preferences in a file of the temporary folder, for saves that fail.
    struct OnDisk {};
    explicit VudeFixture(OnDisk)
        : preferences(std::make_unique<core::Preferences>(environment.path() + "/preferences.json")) {
        environment.set("LC_ALL", "tr_TR.UTF-8");
    }

    tavlo::test::TemporaryEnvironment environment;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::NotificationBus bus;
    pocket::NoPocketLibrary library;
    pocket::PocketStore pocket{{environment.dataDir() + "/pocket.json",
                                std::nullopt,
                                *preferences,
                                clock,
                                clock,
                                platform::ApplicationFolders::fromEnvironment(),
                                library,
                                {}}};
    platform::MemoryWorkspace workspace;
    ZiboVudeApplications applications{*preferences, workspace, platform::ApplicationFolders::fromEnvironment()};
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    ZiboWeather weather{{*preferences, clock, clock, network, location, QUrl("http://127.0.0.1:9"),
                         QUrl("http://127.0.0.1:9"), [] { return QStringLiteral("tr"); }, [] { return false; }}};
    platform::MemoryDesktopSettings desktop;
    ZiboVudeAppearance appearance{*preferences, desktop, [](std::optional<ColorScheme>) {}};
    island::MokuIslandModel model{*preferences};
    ui::MemoryAppearance faceAppearance{ui::ColorScheme::light, true};
    platform::MemoryPointerWatch pointer;
    platform::MemoryEscapeKey escape;
    platform::MemoryWindowPinning pinning;
    platform::MemoryWindowPlacement placement;
    platform::MemoryWindowKeyboard keyboard;
    // Nothing composites, as on the project's own test desktop.
    platform::MemoryCompositingWatch compositing;
    platform::MemoryDesktopWindows windows;
    ZiboVudeWindowControls controls;
    CountingContent content;

    // The popovers follow `watch`, or the fake compositing manager, show `popovers`' views, or the counted ones,
    // and close on `escapeKey`, or the fake Escape key.
    VudeStripServices stripServices(platform::CompositingWatch* watch = nullptr, VudePopoverContent* popovers = nullptr,
                                    platform::EscapeKey* escapeKey = nullptr) {
        return {*preferences,
                bus,
                pocket,
                applications,
                weather,
                appearance,
                model,
                surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance},
                pointer,
                escapeKey != nullptr ? *escapeKey : escape,
                watch != nullptr ? *watch : compositing,
                popovers != nullptr ? *popovers : content,
                windows};
    }
};

}  // namespace tavlo::vude::views::test
