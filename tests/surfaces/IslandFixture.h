#pragma once

#include <QList>
#include <QString>

#include "capabilities/AgendaSource.h"
#include "island/IslandFakes.h"
#include "island/MokuIslandModel.h"
#include "island/MokuNowPlaying.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveConversation.h"
#include "surfaces/PanelVoice.h"
#include "surfaces/SurfaceFixture.h"

namespace tavlo::surfaces::test {

// Records every call the views make on the island into the shared log.
class RecordingControls : public IslandControls {
public:
    explicit RecordingControls(QStringList& log) : log_(log) {}

    void select(island::MokuIslandTab tab) override { log_ << "select " + island::tabs::rawValue(tab); }
    void togglePin() override { log_ << "togglePin"; }
    void close() override { log_ << "close"; }
    void openSettings() override { log_ << "openSettings"; }
    void showToast(const QString& text) override { log_ << "toast " + text; }
    void choose(bool applications, const QString& drawerID) override {
        log_ << QStringLiteral("choose %1 %2").arg(applications ? "applications" : "files", drawerID);
    }
    void showFocusPanel(bool show) override { log_ << QStringLiteral("focusPanel %1").arg(show); }
    void openInVude(island::MokuIslandTab tab) override { log_ << "openInVude " + island::tabs::rawValue(tab); }
    void dragChanged() override { log_ << "dragChanged"; }
    void dragEnded() override { log_ << "dragEnded"; }

private:
    QStringList& log_;
};

// A live conversation the test switches on and off; its calls go to the log.
class FakeLiveConversation : public LiveConversation {
public:
    explicit FakeLiveConversation(QStringList& log) : log_(log) {}

    bool active = false;
    bool talking = false;

    bool isActive() const override { return active; }
    bool speaking() const override { return talking; }
    void start() override { log_ << "live start"; }
    void stop() override { log_ << "live stop"; }
    QWidget* makeRing(const QPainterPath&, bool, QWidget* parent) override {
        auto* ring = new QWidget(parent);
        ring->setObjectName(QStringLiteral("liveRing"));
        return ring;
    }
    void set(bool isActive) {
        active = isActive;
        emit changed();
    }

private:
    QStringList& log_;
};

class RecordingVoice : public PanelVoice {
public:
    explicit RecordingVoice(QStringList& log) : log_(log) {}

    bool loadingOlder = false;

    bool loadingOlderHistory() const override {
        log_ << "voice loadingOlderHistory";
        return loadingOlder;
    }
    void cancel() override { log_ << "voice cancel"; }
    void syncHistory(bool force) override { log_ << (force ? "voice syncHistory force" : "voice syncHistory"); }

private:
    QStringList& log_;
};

class FakeCalendar : public capabilities::AgendaSource {
public:
    capabilities::AgendaState stored;
    capabilities::AgendaState state() const override { return stored; }
    void refresh(const QDateTime&) override {}
};

// The island's model and services as the surface views take them; every
// call the views make goes to `log`, in order.
struct IslandFixture : SurfaceFixture {
    QStringList log;
    island::MokuIslandModel model{*preferences};
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying media{players, clock};
    RecordingControls controls{log};
    FakeLiveConversation live{log};
    RecordingVoice voice{log};
    FakeCalendar calendar;
    island::test::FakeFocus focus;
    island::test::FakeTaskTimer taskTimer;
    island::test::FakeMeeting meeting;
};

}  // namespace tavlo::surfaces::test
