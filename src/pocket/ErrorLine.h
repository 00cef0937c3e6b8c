#pragma once

#include <QObject>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace tavlo::pocket {

class PocketStore;

// The drawers' error line as a view shows it: the view's label for the text,
// and "Tamam" under it, by which the user tells the store the line was seen
// and its notices leave it. Both hide while the store has nothing to say. The
// view places both in its own layout.
class ErrorLine : public QObject {
    Q_OBJECT
public:
    ErrorLine(QLabel& line, PocketStore& store, QObject* parent = nullptr);

    QPushButton* dismissButton() const { return dismiss_; }
    // Where the keyboard goes once "Tamam" has put the line away and hidden itself: the view's place of work.
    void handFocusOnDismissTo(std::function<QWidget*()> successor);
    // Shows what the store's line says now.
    void refresh();

private:
    PocketStore& store_;
    QLabel& line_;
    QPushButton* dismiss_;
    QString told_;
};

}  // namespace tavlo::pocket
