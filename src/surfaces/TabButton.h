#pragma once

#include "island/MokuIslandTab.h"
#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// One tab of the open panel's tab bar: its symbol, and its title beside it
// while selected, on a faint ink capsule. The notifications tab carries an
// accent dot while it is not selected and something waits.
class TabButton : public HoverButton {
    Q_OBJECT
public:
    TabButton(ui::Appearance& appearance, island::MokuIslandTab tab, bool selected, bool dot,
              QWidget* parent = nullptr);

    island::MokuIslandTab tab() const { return tab_; }
    bool selected() const { return selected_; }
    bool showsDot() const { return dot_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double titleWidth() const;

    island::MokuIslandTab tab_;
    bool selected_;
    bool dot_;
};

}  // namespace tavlo::surfaces
