#pragma once

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

class HoverButton;

// The drawer view's compact search: a magnifying glass, the text and, while
// there is text, a button that clears it, on a faint ink capsule 26 high.
// The text is the caller's: it follows `textChanged`.
class IslandSearchField : public QWidget {
    Q_OBJECT
public:
    IslandSearchField(ui::Appearance& appearance, const QString& prompt, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The clear button, shown only while the text is not empty.
    QAbstractButton* clearButton() const;

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::Appearance& appearance_;
    QLineEdit* edit_;
    HoverButton* clear_;
};

}  // namespace tavlo::surfaces
