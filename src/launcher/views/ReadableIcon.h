#pragma once

#include <QIcon>
#include <QWidget>

namespace tavlo::launcher::views {

// Draws an icon scaled to fit its frame, keeping its aspect ratio. A mask
// (template) icon takes the text colour of the palette, so it stays legible
// in light and dark appearance; any other icon keeps its own colours.
class ReadableIcon : public QWidget {
    Q_OBJECT
public:
    explicit ReadableIcon(QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    QIcon icon() const { return icon_; }

    static QPixmap render(const QIcon& icon, QSize size, qreal devicePixelRatio, const QColor& primary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

}  // namespace tavlo::launcher::views
