#pragma once

#include <QWidget>

namespace tavlo::surfaces {

class SurfaceAppearance;

// The island's rounded card: its content with `padding` on every side, on a
// faint ink fill with a thin ink border inside.
class IslandCard : public QWidget {
    Q_OBJECT
public:
    IslandCard(SurfaceAppearance& appearance, double padding, QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceAppearance& appearance_;
};

}  // namespace tavlo::surfaces
