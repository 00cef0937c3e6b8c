#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace tavlo::ui::kit {

// A message with its symbol on a faint rounded plate (radius 10): the text
// wraps, in `text` colour, on `plate`.
class MessageBanner : public QWidget {
    Q_OBJECT
public:
    MessageBanner(const QFont& font, QMargins padding, QWidget* parent = nullptr);

    void setMessage(const QString& text, const QString& symbol, const QColor& text_colour, const QColor& plate);
    QString text() const;
    QColor textColour() const { return textColour_; }
    QColor plate() const { return plate_; }
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
    QWidget* icon_;
    QString symbol_;
    QColor textColour_;
    QColor plate_;
};

}  // namespace tavlo::ui::kit
