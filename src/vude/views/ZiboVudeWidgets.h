#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/Clock.h"
#include "ui/AfterPressReleased.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavlo::capabilities {
class AgendaSource;
}
namespace tavlo::core {
class Preferences;
}
namespace tavlo::island {
class MokuIslandModel;
class MokuNowPlaying;
}  // namespace tavlo::island

namespace tavlo::vude {
class ZiboFocus;
class ZiboVudeAppearance;
class ZiboWeather;
}  // namespace tavlo::vude

namespace tavlo::vude::views {

class TileGridScroll;

struct VudeWidgetsServices {
    core::Preferences& preferences;
    core::Clock& clock;
    core::Scheduler& scheduler;
    island::MokuIslandModel& model;
    island::MokuNowPlaying& media;
    capabilities::AgendaSource& calendar;
    // Calls back whenever the calendar publishes, until the context is gone.
    std::function<void(QObject* context, std::function<void()> changed)> followCalendar;
    ZiboFocus& focus;
    ZiboWeather& weather;
    const ZiboVudeAppearance& appearance;
    // Opens the settings window on its Widgets page, at the section of that object name (at its top when empty).
    std::function<void(const QString& section)> openWidgetSettings;
};

// The vude's day popover, 520 wide: the music, calendar, focus, weather and
// battery widgets the five home-card switches leave on, in that order, in one
// column for one and two columns otherwise, 154 a row and at most 450 high
// (lower where the screen has less room, the tiles scrolling);
// the empty state when all are off. Showing it refreshes the weather (when on)
// and the calendar (when on); only the focus tile ticks, once a second, and
// only while shown. One view lives across openings: a change of its palette
// makes the tiles anew and paints the header again. Main thread.
class ZiboVudeWidgets : public QWidget {
    Q_OBJECT
public:
    ZiboVudeWidgets(VudeWidgetsServices services, std::function<void()> close, QWidget* parent = nullptr);

    // The tiles' titles in the order shown.
    QStringList tileTitles() const;
    int gridHeight() const;
    bool ticking() const { return tick_.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    // Shows `content`, the tiles' scroll area or the empty state, in the body.
    void place(QWidget* content);
    // The header's symbols and title in the view's text colour.
    void paintHeader();
    void updateFocusClock();
    QWidget* tile(const QString& title, const QString& symbol, QWidget* content);
    QWidget* music();
    QWidget* calendar();
    QWidget* focus();
    // Names the focus session button that replaces `button` as the one to take its focus.
    void handFocusToSessionButton(QWidget& button);
    QWidget* weather();
    QWidget* battery();
    QWidget* emptyState();

    VudeWidgetsServices services_;
    std::function<void()> close_;
    QVBoxLayout* body_;
    QLabel* headerSymbol_;
    QLabel* headerTitle_;
    QToolButton* settingsButton_;
    QToolButton* closeButton_;
    TileGridScroll* tiles_;
    QPointer<QWidget> emptyState_;
    QLabel* focusClock_ = nullptr;
    QStringList titles_;
    int gridHeight_ = 0;
    core::TimerHandle tick_;
    // The tiles are made anew on every change of what they show: the activation that the first press into the
    // popover brings refreshes the calendar, and its answer may come while that press is held.
    ui::AfterPressReleased* rebuilds_;
    // Something the tiles show changed while the popover was closed.
    bool stale_ = false;
};

}  // namespace tavlo::vude::views
