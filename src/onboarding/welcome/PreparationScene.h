#pragma once

#include <QWidget>

#include "onboarding/welcome/WelcomeServices.h"

class QLabel;

namespace tavlo::onboarding::welcome {

class CanvasTimeline;
class CharacterCanvas;

// The bar's track and its fill, as wide as the progress.
class ProgressTrack : public QWidget {
    Q_OBJECT
public:
    explicit ProgressTrack(QWidget* parent = nullptr);
    double value() const { return value_; }
    void setValue(double value);
    // The filled part in widget coordinates.
    QRectF filled() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_ = 0;
};

// Step 7, the whole window: the preparing character, the title, the status
// line and a bar that fills on its own to 95 % in 30 s and jumps to the end
// when the account has finished; rebuilt every 0.1 s from the clock.
class PreparationScene : public QWidget {
    Q_OBJECT
public:
    PreparationScene(WelcomeContext& context, QWidget* parent = nullptr);

    CharacterCanvas* character() const { return character_; }
    QLabel* status() const { return status_; }
    ProgressTrack* bar() const { return bar_; }
    QLabel* percent() const { return percent_; }
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick(double time);

    WelcomeContext& context_;
    CharacterCanvas* character_;
    QLabel* status_;
    ProgressTrack* bar_;
    QLabel* percent_;
    // The quarter of the way a screen reader was last told.
    int toldQuarter_ = 0;
    CanvasTimeline* timeline_;
};

}  // namespace tavlo::onboarding::welcome
