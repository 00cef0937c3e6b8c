#pragma once

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

namespace tavlo::core {
class Clock;
}

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::agenda::views {

class AgendaRowModel;

// Today's entries of one agenda capability, each with its status line; a
// reminder that can be completed has its button (and Space or Return on its
// row), and the button that opens the desktop's application says under it
// when none opened. Reads again each time it is shown.
class DrawerAgendaPanel : public QWidget {
    Q_OBJECT

public:
    DrawerAgendaPanel(AgendaCapability& capability, core::Clock& clock, QWidget* parent = nullptr);

    QPushButton* openButton() const { return open_; }
    // Says, under the button, why the application did not open; hidden otherwise.
    QLabel* openingError() const { return openingError_; }
    QListView* rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    AgendaCapability& capability_;
    core::Clock& clock_;
    AgendaRowModel* model_;
    QListView* rows_;
    QPushButton* open_;
    QLabel* openingError_;
};

}  // namespace tavlo::agenda::views
