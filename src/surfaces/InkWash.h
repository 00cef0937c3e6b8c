#pragma once

#include <QWidget>

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// A faint ink fill in a rounded rectangle, behind a field or a row.
class InkWash : public QWidget {
    Q_OBJECT
public:
    InkWash(ui::Appearance& appearance, double opacity, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::Appearance& appearance_;
    double opacity_, radius_;
};

}  // namespace tavlo::surfaces
