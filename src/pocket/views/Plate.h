#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace tavlo::pocket::views {

// A container painted as a rounded plate (a capsule when the radius is
// negative) in a colour read at each paint, so it follows the scheme.
class Plate : public QWidget {
    Q_OBJECT
public:
    Plate(std::function<QColor()> colour, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor()> colour_;
    double radius_;
};

}  // namespace tavlo::pocket::views
