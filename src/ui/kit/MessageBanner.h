#pragma once

#include <QColor>
#include <QWidget>

#include "ui/kit/FitsWidth.h"
#include "ui/kit/StatusTone.h"

namespace tavlo::ui::kit {

class KitLabel;

// A message with its symbol on a faint rounded plate (radius 10): the text
// wraps, in the tone's text colour, on its signal colour at `plateStrength`.
// Both are read in the installed appearance's scheme, so the banner follows a change of it. It is as tall as its
// text at the width it is given, however narrow, and no taller.
class MessageBanner : public FitsWidth<QWidget> {
    Q_OBJECT
public:
    MessageBanner(const QFont& font, QMargins padding, QWidget* parent = nullptr);

    void setMessage(const QString& text, const QString& symbol, StatusTone tone, double plateStrength);
    QString text() const;
    QColor textColour() const;
    QColor plate() const;
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitLabel* label_;
    QWidget* icon_;
    QString symbol_;
    StatusTone tone_ = tones::pending;
    double plateStrength_ = 0;
};

}  // namespace tavlo::ui::kit
