#pragma once

#include <QObject>
#include <QSize>

namespace tavlo::app {

// Qt's window for a status item in an embedding (XEmbed) tray asks for at least 22 × 22 logical pixels. At a device
// pixel ratio of 2 that is 44 device pixels, more than a panel is usually high, and the tray keeps the width asked
// for: the item got a slot twice as wide as high, with the icon in its middle and a blank half beside it. While this
// lives, every such window asks for a square of the side the tray gives it, so its slot is square at the panel's
// height at any scale, and the icon, which Qt paints across the whole window, fills it. Qt makes that window anew
// whenever a tray appears, so each one is followed, not only the first.
class SquareTraySlot : public QObject {
public:
    explicit SquareTraySlot(QObject* parent = nullptr);
    ~SquareTraySlot() override;
    SquareTraySlot(const SquareTraySlot&) = delete;
    SquareTraySlot& operator=(const SquareTraySlot&) = delete;

    // The side a tray window of size `given` should ask for, having asked for the square `asked`: the tray sets its
    // own side across the panel and leaves the other at what was asked, so the side it changed is the panel's.
    static int sideFor(QSize given, QSize asked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavlo::app
