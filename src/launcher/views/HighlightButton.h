#pragma once

#include <QAbstractButton>

namespace tavlo::launcher::views {

// A borderless clickable view that lights up with one rounded accent fill
// while the pointer is over it or while its host highlights it; both states
// draw the same fill, never a stronger one.
class HighlightButton : public QAbstractButton {
    Q_OBJECT
public:
    HighlightButton(bool highlighted, double cornerRadius, QWidget* parent);

    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool hovering() const { return hovering_; }

protected:
    // Paints the fill when hovered or highlighted; subclasses draw on top.
    void paintBackground(QPainter& painter);
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool highlighted_;
    bool hovering_ = false;
    double cornerRadius_;
};

}  // namespace tavlo::launcher::views
