#pragma once

#include <QColor>
#include <QWidget>

#include "ui/kit/StatusTone.h"

namespace tavlo::ui::kit {

// A state: its symbol and text in the tone's text colour at 11 points, medium,
// on a faint capsule of the tone's signal colour (12 %) when `plate` is set.
// Both are read at each paint, so the pill follows a change of scheme.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    explicit StatusPill(bool plate, QWidget* parent = nullptr);

    void setState(const QString& text, const QString& symbol, StatusTone tone);
    QString text() const { return text_; }
    QString symbol() const { return symbol_; }
    // The signal colour the state is marked by, and the shade its text and symbol are written in.
    QColor colour() const;
    QColor textColour() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool plate_;
    QString text_;
    QString symbol_;
    StatusTone tone_ = tones::pending;
};

}  // namespace tavlo::ui::kit
