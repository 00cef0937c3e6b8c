#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tavlo::meetings {

// The meetings list's search box: the magnifier, the field, its clear button
// and the count of what the search finds on a capsule, all on a faint plate
// with rounded corners of 12, ringed in the accent while the field has the
// keyboard.
class MeetingSearchBox : public QWidget {
    Q_OBJECT
public:
    static constexpr double radius = 12;

    explicit MeetingSearchBox(QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QToolButton* clearButton() const { return clear_; }
    QLabel* count() const { return count_; }
    // Shows the count and the clear button for the present search.
    void showFound(int found);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QToolButton* clear_;
    QLabel* count_;
};

}  // namespace tavlo::meetings
