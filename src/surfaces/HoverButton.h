#pragma once

#include <QAbstractButton>

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// A plain button that draws itself and keeps a hover flag, set as the
// pointer enters and cleared as it leaves, with no animation.
class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    HoverButton(ui::Appearance& appearance, QWidget* parent = nullptr);

    bool hover() const { return hover_; }

protected:
    bool dark() const;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ui::Appearance& appearance_;
    bool hover_ = false;
};

}  // namespace tavlo::surfaces
