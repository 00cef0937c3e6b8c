#pragma once

#include <QPushButton>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavlo::settings {

// A vertical scroll area that never shows its scroll bars, around `content`.
QScrollArea* scrollingFrame(QWidget* content);

// The frame of the pages that scroll: a column, 20 apart with 20 below.
class PageFrame {
public:
    PageFrame();
    void add(QWidget* widget);
    QVBoxLayout* column() const { return column_; }
    QWidget* content() const { return content_; }
    // The scroll area, which owns the column from now on.
    QScrollArea* finish();

private:
    QWidget* content_;
    QVBoxLayout* column_;
};

// The pages' small open button: its title with an outgoing arrow.
QPushButton* openButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

// A borderless button in accent text, as a link reads.
QPushButton* linkButton(const QString& title, double points, std::function<void()> action, QWidget* parent = nullptr);

// A push button of the small control size (11 points).
QPushButton* smallButton(const QString& title, QWidget* parent = nullptr);

// A push button in the desktop's standard look.
QPushButton* standardButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

// The line under a row that says why its button did nothing; hidden until `showFailure` gives it a text.
QLabel* failureNote(const QString& objectName, QWidget* parent = nullptr);
// Shows `text` in the note, or hides the note when the text is empty.
void showFailure(QLabel& note, const QString& text);

}  // namespace tavlo::settings
