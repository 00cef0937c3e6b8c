#pragma once

#include <QLabel>

namespace tavlo::app::views {

// One line of text cut in the middle to the width it is given; the whole
// text stays in text() and the tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();
    QString fullText_;
};

}  // namespace tavlo::app::views
