#pragma once

#include <QWidget>

namespace tavlo::ui::kit {

class SettingsRow;
class SettingsSwitch;

// A row whose accessory is a switch; a click anywhere on the row, or Space
// while it has the focus, flips it. For accessibility it is one check box,
// checked while on, with the title as its name, the detail as its description
// and "Açık"/"Kapalı" as its value. The row itself takes the focus, for its
// switch too, so a screen reader hears the focus and every change of state on
// that one named element.
class SettingsToggle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY toggled)
public:
    SettingsToggle(const QString& title, const QString& detail, bool on, const QString& symbol = {},
                   QWidget* parent = nullptr);

    bool isOn() const;
    // Shows the value without announcing it as the user's choice.
    void setOn(bool on);
    QString title() const { return title_; }
    QString detail() const { return detail_; }
    SettingsSwitch* control() const { return switch_; }
    SettingsRow* row() const { return row_; }
    // Flips the switch as the user's click does.
    void flip();

signals:
    // The user flipped the switch (by the switch or the row).
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString title_;
    QString detail_;
    SettingsSwitch* switch_;
    SettingsRow* row_;
};

}  // namespace tavlo::ui::kit
