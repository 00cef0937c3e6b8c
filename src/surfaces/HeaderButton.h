#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// The open panel's small square button: a symbol in a 26 × 24 rounded
// square, accent while active; its tooltip and accessible name are `help`.
class HeaderButton : public HoverButton {
    Q_OBJECT
public:
    HeaderButton(ui::Appearance& appearance, const QString& symbol, const QString& help, bool active,
                 QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    bool active() const { return active_; }
    QSize sizeHint() const override { return {26, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool active_;
};

}  // namespace tavlo::surfaces
