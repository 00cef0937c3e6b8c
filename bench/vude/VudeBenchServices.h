#pragma once

#include <QNetworkAccessManager>
#include <QTemporaryDir>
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
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"
#include "ui/MemoryAppearance.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudeOwner.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeStrip.h"

namespace tavlo::vude::bench {

// No popover opens while a benchmark runs.
class NoContent : public views::VudePopoverContent {
public:
    QWidget* drawer(const QString&, const QString&) override { return new QWidget; }
    QWidget* widgets(std::function<void()>) override { return new QWidget; }
    QWidget* meet() override { return new QWidget; }
    QWidget* notifications() override { return new QWidget; }
};

// The strip stays where it is and opens nothing of its owner's.
class NoOwner : public views::VudeOwner {
public:
    void beginDragging(QPointF) override {}
    void drag(QPointF) override {}
    void finishDragging() override {}
    void showChat() override {}
    void showDrawerEditor() override {}
    void toggleSettings() override {}
    views::VudeEdge attachment() const override { return views::VudeEdge::bottom; }
};

// The services the vude's strip reads, over fakes, a drawer store in a
// temporary folder and a weather source that never gets a reading.
struct VudeBenchServices {
    QTemporaryDir home;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    core::NotificationBus bus;
    pocket::NoPocketLibrary library;
    platform::ApplicationFolders folders{{home.filePath(QStringLiteral("applications"))}};
    pocket::PocketStore pocket{{home.filePath(QStringLiteral("pocket.json")), std::nullopt, *preferences, clock, clock,
                                folders, library, pocket::FileMover()}};
    platform::MemoryWorkspace workspace;
    ZiboVudeApplications applications{*preferences, workspace, folders};
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    ZiboWeather weather{{*preferences, clock, clock, network, location, QUrl(QStringLiteral("http://127.0.0.1:9")),
                         QUrl(QStringLiteral("http://127.0.0.1:9")), [] { return QStringLiteral("tr"); },
                         [] { return false; }}};
    platform::MemoryDesktopSettings desktop;
    ZiboVudeAppearance appearance{*preferences, desktop, [](std::optional<ColorScheme>) {}};
    island::MokuIslandModel model{*preferences};
    ui::MemoryAppearance face{ui::ColorScheme::light, true};
    platform::MemoryPointerWatch pointer;
    platform::MemoryEscapeKey escape;
    platform::MemoryCompositingWatch compositing;
    platform::MemoryDesktopWindows windows;

    // The popovers close on `escapeKey` where given, else on the fake's.
    views::VudeStripServices stripServices(views::VudePopoverContent& content,
                                           platform::EscapeKey* escapeKey = nullptr) {
        return {*preferences, bus,
                pocket,       applications,
                weather,      appearance,
                model,        surfaces::SurfaceEnvironment{clock, clock, *preferences, face},
                pointer,      escapeKey != nullptr ? *escapeKey : escape,
                compositing,  content,
                windows};
    }
};

}  // namespace tavlo::vude::bench
