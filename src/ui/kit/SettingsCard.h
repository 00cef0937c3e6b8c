#pragma once

#include <QWidget>

#include "ui/kit/FitsWidth.h"

class QVBoxLayout;

namespace tavlo::ui::kit {

// A full-width column of rows on a faint rounded plate with a hairline border.
// It adds no padding: rows and dividers bring their own.
class SettingsCard : public FitsWidth<QWidget> {
    Q_OBJECT
public:
    static constexpr double radius = 14;

    explicit SettingsCard(QWidget* parent = nullptr);
    void addWidget(QWidget* widget);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

}  // namespace tavlo::ui::kit
