#pragma once

#include <QWidget>
#include <functional>

#include "surfaces/SurfaceEnvironment.h"

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace tavlo::vude {
class ZiboFocus;
}

namespace tavlo::surfaces {

class FrameTicker;
class IslandControls;
class MeetButton;

struct FocusCardServices {
    SurfaceEnvironment environment;
    IslandControls& island;
    vude::ZiboFocus& focus;
    // Starts the task timer for a break of `minutes`; its answer is not needed.
    std::function<void(int minutes)> startBreak;
};

// The card on which a focus session is set up, followed and closed, in the
// island home's place while its focus panel is on. Its face follows the
// focus model: the summary of a finished session, the set-up form, or the
// running session redrawn each second while shown. It keeps only what the
// user types: the preset, the custom length and the goal.
class IslandFocusCard : public QWidget {
    Q_OBJECT
public:
    enum class Face { finished, setup, running };

    explicit IslandFocusCard(FocusCardServices services, QWidget* parent = nullptr);

    Face face() const { return face_; }
    int chosenMinutes() const;
    void start();
    // The set-up face's controls, for the keyboard and for tests.
    QLineEdit* customField() const { return custom_; }
    QLineEdit* goalField() const { return goal_; }
    MeetButton* startButton() const { return startButton_; }
    QList<QAbstractButton*> presetChips() const { return presets_; }
    QAbstractButton* closeButton() const { return close_; }
    // The running face's share done, 0…1.
    double barShare() const;
    bool ticking() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* makeSetup();
    QWidget* makeRunning();
    QWidget* makeFinished();
    void hidePanel();
    void refreshSetup();

    FocusCardServices services_;
    Face face_ = Face::setup;
    int minutes_ = 25;
    QString customText_;
    QString goalText_;
    QVBoxLayout* faceLayout_ = nullptr;
    QWidget* faceView_ = nullptr;
    QLineEdit* custom_ = nullptr;
    QLineEdit* goal_ = nullptr;
    MeetButton* startButton_ = nullptr;
    QList<QAbstractButton*> presets_;
    QAbstractButton* close_ = nullptr;
    FrameTicker* ticker_ = nullptr;
};

}  // namespace tavlo::surfaces
