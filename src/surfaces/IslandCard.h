#pragma once

#include <QWidget>

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// The island's rounded card: its content with `padding` on every side, on a
// faint ink fill with a thin ink border inside.
class IslandCard : public QWidget {
    Q_OBJECT
public:
    IslandCard(ui::Appearance& appearance, double padding, QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::Appearance& appearance_;
};

}  // namespace tavlo::surfaces
