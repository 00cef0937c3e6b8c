#pragma once

#include <QListView>

namespace tavlo::ui {

// A list whose rows are chosen by the keyboard only: a click acts on what
// it lands on (a row's painted button, the row itself) and leaves no
// selection behind, so the pictures stay as they were without a list; the
// arrow keys select, and the delegates mark the selected row.
class KeyboardListView : public QListView {
    Q_OBJECT
public:
    explicit KeyboardListView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavlo::ui
