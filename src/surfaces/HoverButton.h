#pragma once

#include <QAbstractButton>

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// A plain button that draws itself and keeps a hover flag, set as the
// pointer enters and cleared as it leaves, with no animation. Tab reaches it,
// and over what it draws it shows the focus ring, with corners of
// `focusRingRadius` (a capsule while negative); a click leaves the focus where
// it was, so the island's field keeps what is typed.
class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    HoverButton(ui::Appearance& appearance, QWidget* parent = nullptr);

    bool hover() const { return hover_; }

protected:
    bool dark() const;
    void setFocusRingRadius(double radius) { focusRingRadius_ = radius; }
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ui::Appearance& appearance_;
    bool hover_ = false;
    double focusRingRadius_ = -1;
};

}  // namespace tavlo::surfaces
