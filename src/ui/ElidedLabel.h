#pragma once

#include <QLabel>

namespace tavlo::ui {

// One line of text cut with "…" to the width it is given, so a long text
// never widens its host; fullText() keeps the whole text, which is also
// what assistive technology reads.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }

    // As wide as the whole text, one line high; it gives way down to nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    Qt::TextElideMode mode_;
    QString fullText_;
};

}  // namespace tavlo::ui
