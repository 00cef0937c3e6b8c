#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// The capsule button of the shelf's action bar and the clipboard's footer:
// a symbol before its title on a faint ink capsule.
class PillButton : public HoverButton {
    Q_OBJECT
public:
    PillButton(ui::Appearance& appearance, const QString& title, const QString& symbol, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

}  // namespace tavlo::surfaces
