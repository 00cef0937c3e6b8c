#pragma once

#include <QFont>
#include <QString>

class QColor;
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
// Sets a wrapped label's text so that a path in it wraps too: a word wrap
// breaks only between words, and a long path would run past the label's edge.
// The accessible name keeps the text as written.
void setWrappedText(QLabel& label, const QString& text);
// A one-line plain-text label at a design size and weight in `colour`.
QLabel* textLabel(const QString& text, double points, QFont::Weight weight, const QColor& colour,
                  QWidget* parent = nullptr);
// Sets the colour a label or button draws its text in: a label on a
// Base-filled parent draws in Text, a button in ButtonText, so all three take it.
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace tavlo::ui
