#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tavlo::launcher::views {

class ReadableIcon;

// The launcher's rounded search field: a magnifying glass, the text field
// and, while it holds any text, a clear button that keeps the focus.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void focusField();
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* clearButton() const { return clear_; }

signals:
    void textChanged(const QString& text);
    // Return pressed in the field.
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* clear_;
};

}  // namespace tavlo::launcher::views
