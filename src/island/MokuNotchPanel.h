#pragma once

#include <QWidget>

namespace tavlo::island {

// The frameless, never-focused tool window of the island (and of the vude
// strip): it stays above normal windows on every desktop, never appears in
// the task list and never takes keyboard focus.
class MokuNotchPanel : public QWidget {
    Q_OBJECT
public:
    explicit MokuNotchPanel(QWidget* parent = nullptr);

    // Whether the panel may take keyboard focus; nothing sets it to true.
    bool allowsKey() const { return allowsKey_; }
    void setAllowsKey(bool allows);
    // Lets mouse events through to the windows below, or takes them.
    void setIgnoresMouseEvents(bool ignores);
    bool ignoresMouseEvents() const;

private:
    bool allowsKey_ = false;
};

// The island's own panel: an 800 × 480 container whose host view fills it
// and follows its size. The island pill it hosts belongs to the surface
// views; without one it hosts an empty view.
MokuNotchPanel* makeIslandPanel(QWidget* view = nullptr);

}  // namespace tavlo::island
