#pragma once

#include <QIcon>
#include <functional>
#include "launcher/views/HighlightButton.h"

namespace tavlo::launcher::views {

// One launcher entry in the grid layout: a 24-point icon above a caption that
// is cut in the middle when too long (after wrapping once with `twoLines`).
// The tooltip always carries the whole title.
class GridTile : public HighlightButton {
    Q_OBJECT
public:
    GridTile(const QString& title, const QIcon& image, bool highlighted, bool twoLines, std::function<void()> action,
             QWidget* parent = nullptr);

    // The caption as drawn at the given width, one entry per line.
    QStringList titleLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int titleHeight() const;

    QString title_;
    QIcon image_;
    bool twoLines_;
};

}  // namespace tavlo::launcher::views
