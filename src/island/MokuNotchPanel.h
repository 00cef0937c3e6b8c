#pragma once

#include <QRegion>
#include <QWidget>
#include <optional>

namespace tavlo::island {

// The frameless, never-focused tool window of the island (and of the vude
// strip): it stays above normal windows on every desktop, never appears in
// the task list and never takes keyboard focus (its flags are set once, here).
class MokuNotchPanel : public QWidget {
    Q_OBJECT
public:
    explicit MokuNotchPanel(QWidget* parent = nullptr);

    // The part of the panel (its own coordinates) that takes pointer input;
    // outside it, clicks and moves reach the windows below. Without one the
    // whole panel takes input. A mask, because changing the window's flags
    // while it is shown would hide it; the mask also bounds what the panel
    // shows, which is then the island alone.
    void setInputRegion(const std::optional<QRegion>& region);
    std::optional<QRegion> inputRegion() const;
};

// The island's own panel: an 800 × 480 container whose host view fills it
// and follows its size. The island pill it hosts belongs to the surface
// views; without one it hosts an empty view.
MokuNotchPanel* makeIslandPanel(QWidget* view = nullptr);

}  // namespace tavlo::island
