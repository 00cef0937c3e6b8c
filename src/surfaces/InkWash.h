#pragma once

#include <QWidget>

namespace tavlo::surfaces {

class SurfaceAppearance;

// A faint ink fill in a rounded rectangle, behind a field or a row.
class InkWash : public QWidget {
    Q_OBJECT
public:
    InkWash(SurfaceAppearance& appearance, double opacity, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceAppearance& appearance_;
    double opacity_, radius_;
};

}  // namespace tavlo::surfaces
