#pragma once

#include <QWidget>

namespace tavlo::core {
class Preferences;
}

namespace tavlo::drawer {

// The frosted backdrop laid behind a whole window's content: a fill in the
// window colour whose strength follows the user's window-opacity preference
// live, and turns opaque while transparency is to be reduced. Linux desktops
// offer no blur of what lies behind a window that a program could ask for in
// general, so the glass is a translucent fill over a translucent window. It
// draws no shape: the caller clips it and decides what lies over it.
class DrawerGlass : public QWidget {
    Q_OBJECT
public:
    explicit DrawerGlass(core::Preferences& preferences, QWidget* parent = nullptr);

    // The alpha the fill is drawn with now.
    double glassAlpha() const;
    bool reduceTransparency() const { return reduceTransparency_; }
    void setReduceTransparency(bool reduce);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double windowOpacity() const;

    core::Preferences& preferences_;
    bool reduceTransparency_ = false;
};

}  // namespace tavlo::drawer
