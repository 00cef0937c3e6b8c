#pragma once

#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"

class QVBoxLayout;

namespace tavlo::capabilities {
class AgendaSource;
}
namespace tavlo::island {
class FocusSession;
class MeetingFlags;
class MokuIslandModel;
class MokuNowPlaying;
class TaskTimer;
}  // namespace tavlo::island

namespace tavlo::surfaces {

class IslandControls;
class LaterViews;

struct HomeServices {
    SurfaceEnvironment environment;
    island::MokuIslandModel& model;
    IslandControls& island;
    island::MokuNowPlaying& media;
    const capabilities::AgendaSource& calendar;
    const island::FocusSession& focus;
    island::TaskTimer& taskTimer;
    const island::MeetingFlags& meeting;
    LaterViews& later;
};

// The home tab: the focus card while the island shows it, else the enabled
// home cards side by side (now playing, today, focus, weather, live status),
// else a hint where to switch them on.
class MokuIslandHome : public QWidget {
    Q_OBJECT
public:
    explicit MokuIslandHome(HomeServices services, QWidget* parent = nullptr);

    // Rebuilds from the model, the now-playing source and the calendar.
    void refresh();

private:
    QWidget* makeBody();
    QWidget* makeCard(int card);
    QWidget* makeNowPlaying();
    QWidget* makeToday();
    QWidget* makeStatus();

    HomeServices services_;
    QVBoxLayout* layout_;
    QWidget* body_ = nullptr;
};

}  // namespace tavlo::surfaces
