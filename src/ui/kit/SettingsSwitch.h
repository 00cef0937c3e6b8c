#pragma once

#include <QAbstractButton>

namespace tavlo::ui::kit {

// The small switch: an accent track outlined in the accent's ink with the
// knob on the right while on, a faint track outlined in the secondary colour
// with the knob on the left while off; the white knob is edged in a dark line. While it has the focus a
// ring in the accent's ink stands around the track, in a margin kept for it.
// It is the drawn part of a row that holds the focus and speaks for it to
// assistive technology, so it is no check box of its own: its state is only
// shown, and a press on it asks its owner to flip it.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
public:
    // The track's size.
    static constexpr QSize size{32, 18};
    static constexpr int focusMargin = 3;

    explicit SettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return size + QSize(2 * focusMargin, 2 * focusMargin); }
    bool isOn() const { return on_; }
    void setOn(bool on);
    // The switch's track and knob in `track`.
    static void paint(QPainter& painter, const QRectF& track, bool on, bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
};

}  // namespace tavlo::ui::kit
