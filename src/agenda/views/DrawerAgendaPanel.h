#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavlo::core {
class Clock;
}

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::agenda::views {

// Today's entries of one agenda capability, each with its status line; a
// reminder that can be completed has its button. Reads again each time it is
// shown.
class DrawerAgendaPanel : public QWidget {
    Q_OBJECT

public:
    DrawerAgendaPanel(AgendaCapability& capability, core::Clock& clock, QWidget* parent = nullptr);

    QPushButton* openButton() const { return open_; }
    QWidget* rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    AgendaCapability& capability_;
    core::Clock& clock_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QPushButton* open_;
};

}  // namespace tavlo::agenda::views
