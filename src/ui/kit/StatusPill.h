#pragma once

#include <QColor>
#include <QWidget>

namespace tavlo::ui::kit {

// A state: its symbol and text in one colour at 11 points, medium, on a faint
// capsule of that colour (12 %) when `plate` is set.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    explicit StatusPill(bool plate, QWidget* parent = nullptr);

    void setState(const QString& text, const QString& symbol, const QColor& colour);
    QString text() const { return text_; }
    QString symbol() const { return symbol_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool plate_;
    QString text_;
    QString symbol_;
    QColor colour_;
};

}  // namespace tavlo::ui::kit
