#pragma once

class QWidget;

namespace tavlo::ui {

// Puts the controls of `area` that Tab reaches right after `previous` in the window's Tab order, in the order they
// were made. A control made after the window's others (a page built as it opens, rows built as their data comes)
// otherwise comes last, after the window's own close button and every group below it. Returns the last one placed,
// or `previous` when `area` holds none; `previous` null leaves the order as it is.
QWidget* chainTabOrder(QWidget* previous, const QWidget& area);

// The last control of `area` that Tab reaches going round the window from `area`: the control after which Tab
// leaves it. Null when it holds none shown.
QWidget* lastTabStop(QWidget& area);

}  // namespace tavlo::ui
