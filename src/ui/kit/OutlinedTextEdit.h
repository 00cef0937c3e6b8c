#pragma once

#include <QPlainTextEdit>

namespace tavlo::ui::kit {

// A multi-line editor without the system's frame: its text on the scheme's text background, cut to continuous
// corners of radius 6 and outlined 1 wide in the secondary colour, which reads at least 3:1 on the window; ringed in
// the accent's ink instead while it has the keyboard.
class OutlinedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr double radius = 6;

    explicit OutlinedTextEdit(QWidget* parent = nullptr);
    QColor outline() const;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tavlo::ui::kit
