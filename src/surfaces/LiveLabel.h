#pragma once

#include <QLabel>
#include <functional>

namespace tavlo::surfaces {

// A plain-text label whose text is read afresh at each paint, for values that
// move with the clock (a remaining time, today's minutes) while a ticker
// repaints the view around it.
class LiveLabel : public QLabel {
    Q_OBJECT
public:
    explicit LiveLabel(std::function<QString()> text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QString()> text_;
};

}  // namespace tavlo::surfaces
