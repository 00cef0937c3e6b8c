#pragma once

#include "pocket/PocketDrawer.h"
#include "surfaces/HoverButton.h"
#include "surfaces/ValueAnimation.h"

namespace tavlo::island {
class MokuIslandModel;
}

namespace tavlo::surfaces {

struct SurfaceEnvironment;

// One drawer's chip in the drawer view's top row: its symbol, title and item
// count on a capsule 26 high. The selected chip and the one under a drag are
// filled with the accent; the one under a drag grows to 1.08 with a spring
// (at once under reduced motion). Its frame on the screen is kept in the
// island model for the controller's drag hit test while it is shown.
class PocketChip : public HoverButton {
    Q_OBJECT
public:
    PocketChip(const SurfaceEnvironment& environment, island::MokuIslandModel& model, pocket::PocketDrawer drawer,
               QWidget* parent = nullptr);
    ~PocketChip() override;

    const QString& drawerID() const { return drawer_.id; }
    void setCount(int count);
    int count() const { return count_; }
    bool selected() const;
    bool targeted() const;
    double scale() const { return scale_.value(); }
    // Writes the chip's frame on the screen into the model.
    void recordFrame();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void followTarget();
    QSizeF capsuleSize() const;
    void forgetFrame();

    ui::Appearance& appearance_;
    island::MokuIslandModel& model_;
    pocket::PocketDrawer drawer_;
    int count_ = 0;
    ValueAnimation scale_;
};

}  // namespace tavlo::surfaces
