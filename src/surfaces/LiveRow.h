#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// One row of the home's status card: a tinted symbol, a title and a value.
class LiveRow : public HoverButton {
    Q_OBJECT
public:
    LiveRow(ui::Appearance& appearance, const QString& symbol, const QString& title, const QString& value,
            const QColor& tint, QWidget* parent = nullptr);

    QString value() const { return value_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QString value_;
    QColor tint_;
};

}  // namespace tavlo::surfaces
