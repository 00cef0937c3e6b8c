#pragma once

#include <QLineEdit>

namespace tavlo::ui::kit {

// A single-line field without the system's frame: padded 12 × 10 on a faint
// accent plate whose border turns accent while the field has the keyboard.
class ZiboTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit ZiboTextField(QWidget* parent = nullptr);
    bool focused() const { return focused_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool focused_ = false;
};

}  // namespace tavlo::ui::kit
