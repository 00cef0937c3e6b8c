#pragma once

#include <QAbstractButton>

namespace tavlo::ui::kit {

// The small switch: an accent track with the knob on the right while on, a
// faint track with the knob on the left while off.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QSize size{32, 18};

    explicit SettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return size; }
    // The switch's track and knob in `track`.
    static void paint(QPainter& painter, const QRectF& track, bool on, bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavlo::ui::kit
