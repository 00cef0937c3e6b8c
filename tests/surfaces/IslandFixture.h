#pragma once

#include <QList>
#include <QString>

#include "island/MokuIslandModel.h"
#include "island/MokuNowPlaying.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveConversation.h"
#include "surfaces/SurfaceFixture.h"

namespace tavlo::surfaces::test {

// Records every call the views make on the island, in order.
class RecordingControls : public IslandControls {
public:
    QStringList calls;

    void select(island::MokuIslandTab tab) override { calls << "select " + island::tabs::rawValue(tab); }
    void togglePin() override { calls << "togglePin"; }
    void close() override { calls << "close"; }
    void openSettings() override { calls << "openSettings"; }
    void showToast(const QString& text) override { calls << "toast " + text; }
    void showFocusPanel(bool show) override { calls << QStringLiteral("focusPanel %1").arg(show); }
    void openInVude(island::MokuIslandTab tab) override { calls << "openInVude " + island::tabs::rawValue(tab); }
    void dragChanged() override { calls << "dragChanged"; }
    void dragEnded() override { calls << "dragEnded"; }
};

// A live conversation the test switches on and off; its calls are recorded.
class FakeLiveConversation : public LiveConversation {
public:
    QStringList calls;
    bool active = false;
    bool talking = false;

    bool isActive() const override { return active; }
    bool speaking() const override { return talking; }
    void start() override { calls << "start"; }
    void stop() override { calls << "stop"; }
    QWidget* makeRing(const QPainterPath&, bool, QWidget* parent) override {
        auto* ring = new QWidget(parent);
        ring->setObjectName(QStringLiteral("liveRing"));
        return ring;
    }
    void set(bool isActive) {
        active = isActive;
        emit changed();
    }
};

// The island's model and services as the surface views take them.
struct IslandFixture : SurfaceFixture {
    island::MokuIslandModel model{*preferences};
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying media{players, clock};
    RecordingControls controls;
    FakeLiveConversation live;
};

}  // namespace tavlo::surfaces::test
