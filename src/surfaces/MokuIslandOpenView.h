#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "island/MokuIslandTab.h"
#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/ValueAnimation.h"

class QHBoxLayout;
class QVBoxLayout;

namespace tavlo::island {
class MokuIslandModel;
}

namespace tavlo::surfaces {

class IslandControls;
class LiveConversation;
class PanelVoice;

struct OpenViewServices {
    SurfaceEnvironment environment;
    island::MokuIslandModel& model;
    IslandControls& island;
    LiveConversation& live;
    PanelVoice& voice;
    // The content of a tab, built each time the tab is selected.
    std::function<QWidget*(island::MokuIslandTab)> makeTab;
};

// The open island: a header with the face, the tab bar, the live-chat, pin
// and settings buttons, and below it the selected tab's view.
class MokuIslandOpenView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds liveStartDelay{450};

    explicit MokuIslandOpenView(OpenViewServices services, QWidget* parent = nullptr);

    // Header row height: max(notch height − 6, 24) under a notch, else 26.
    double headerHeight() const;
    QWidget* header() const { return header_; }
    QWidget* tabContent() const { return content_; }

private:
    void rebuildHeader();
    void rebuildContent();
    void liveChatPressed();

    OpenViewServices services_;
    QVBoxLayout* layout_;
    QWidget* header_ = nullptr;
    QPointer<QWidget> content_;
    island::MokuIslandTab contentTab_;
    ValueAnimation contentEntry_;
    core::TimerHandle liveStart_;
};

}  // namespace tavlo::surfaces
