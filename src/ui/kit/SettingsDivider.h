#pragma once

#include <QWidget>

namespace tavlo::ui::kit {

// A hairline across the card, starting `inset` from its leading edge.
class SettingsDivider : public QWidget {
    Q_OBJECT
public:
    explicit SettingsDivider(double inset = 12, QWidget* parent = nullptr);
    double inset() const { return inset_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double inset_;
};

}  // namespace tavlo::ui::kit
