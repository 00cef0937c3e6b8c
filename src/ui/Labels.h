#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tavlo::ui {

// The small secondary text under or beside a section's controls: the caption
// size, the secondary colour, wrapped at the width it is given.
QLabel* caption(const QString& text, QWidget* parent);
// Secondary text at the body size, wrapped: a description or a status.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
// A caption in the error colour.
QLabel* errorCaption(const QString& text, QWidget* parent);
// The same looks for a label made elsewhere.
void styleCaption(QLabel& label);
void styleErrorCaption(QLabel& label);

}  // namespace tavlo::ui
