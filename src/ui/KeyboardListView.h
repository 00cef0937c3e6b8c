#pragma once

#include <QListView>

class QKeyEvent;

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

// Whether `event` is a left button let go inside `area`: a row's painted button clicked.
bool releasedOn(const QEvent& event, const QRect& area);
// Whether `event` is a key that removes the keyboard's row: Delete, Space or Return.
bool isRemoveKey(const QKeyEvent& event);

}  // namespace tavlo::ui
