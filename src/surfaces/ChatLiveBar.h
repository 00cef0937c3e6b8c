#pragma once

#include <QWidget>
#include <memory>

#include "surfaces/SurfaceEnvironment.h"

class QLabel;

namespace tavlo::surfaces {

class ChatLive;
class HoverButton;
class ValueAnimation;

// The live meter: seven accent capsules (orange while the microphone is
// silent) in a 50 × 30 frame, each as high as the level times its share plus
// three; at full level the middle one reaches past the frame, unclipped.
class LiveLevelMeter : public QWidget {
    Q_OBJECT
public:
    static constexpr int frameWidth = 50, frameHeight = 30, overflow = 4;

    LiveLevelMeter(SurfaceEnvironment environment, ChatLive& live, QWidget* parent = nullptr);
    ~LiveLevelMeter() override;

    // The drawn level, heading to the session's level over 0.12 s.
    double shownLevel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    // A silent microphone is drawn in orange and named so.
    void showSilence();

    SurfaceEnvironment environment_;
    ChatLive& live_;
    std::unique_ptr<ValueAnimation> level_;
};

// The input bar while a realtime conversation runs: the status dot, the title
// and times, the meter, "Sus" while Zibo speaks, and "Bitir".
class ChatLiveBar : public QWidget {
    Q_OBJECT
public:
    ChatLiveBar(SurfaceEnvironment environment, ChatLive& live, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QWidget* interruptButton() const;
    QWidget* stopButton() const;
    LiveLevelMeter* meter() const { return meter_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SurfaceEnvironment environment_;
    ChatLive& live_;
    QWidget* dot_;
    QLabel* title_;
    QLabel* subtitle_;
    LiveLevelMeter* meter_;
    HoverButton* interrupt_;
    HoverButton* stop_;
};

}  // namespace tavlo::surfaces
