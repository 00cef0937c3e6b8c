#include "launcher/views/GridTile.h"

#include <QPainter>
#include <QTextLayout>

#include "launcher/views/Look.h"

#include "launcher/views/ReadableIcon.h"
#include "ui/SymbolTable.h"

namespace tavlo::launcher::views {
namespace {
constexpr int kPadding = 6;
constexpr int kIconSize = 24;
constexpr int kSpacing = 4;
constexpr int kTwoLineHeight = 28;
}  // namespace

GridTile::GridTile(const QString& title, const QIcon& image, bool highlighted, bool twoLines,
                   std::function<void()> action, QWidget* parent)
    : HighlightButton(highlighted, 6, parent),
      title_(title),
      image_(image.isNull() ? ui::symbolIcon(QStringLiteral("circle.dotted")) : image),
      twoLines_(twoLines) {
    setToolTip(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

int GridTile::titleHeight() const {
    return twoLines_ ? kTwoLineHeight : QFontMetrics(captionFont(this)).height();
}

QStringList GridTile::titleLines(int width) const {
    const QFontMetrics metrics(captionFont(this));
    if (!twoLines_ || metrics.horizontalAdvance(title_) <= width) {
        return {metrics.elidedText(title_, Qt::ElideMiddle, width)};
    }
    QTextLayout layout(title_, captionFont(this));
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    // A word wider than the tile leaves no place to wrap: the whole title is then cut in the middle.
    if (first.naturalTextWidth() > width) return {metrics.elidedText(title_, Qt::ElideMiddle, width)};
    const int split = first.textLength();
    return {title_.left(split).trimmed(), metrics.elidedText(title_.mid(split).trimmed(), Qt::ElideMiddle, width)};
}

QSize GridTile::sizeHint() const {
    return QSize(kIconSize + 2 * kPadding, kPadding + kIconSize + kSpacing + titleHeight() + kPadding);
}

QSize GridTile::minimumSizeHint() const {
    return QSize(10, sizeHint().height());
}

void GridTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter);
    const QPixmap icon = ReadableIcon::render(image_, QSize(kIconSize, kIconSize), devicePixelRatioF(),
                                              palette().color(QPalette::WindowText));
    const QSize drawn = icon.size() / icon.devicePixelRatio();
    painter.drawPixmap(QPoint((width() - drawn.width()) / 2, kPadding + (kIconSize - drawn.height()) / 2), icon);

    painter.setFont(captionFont(this));
    painter.setPen(palette().color(QPalette::WindowText));
    // The padding is above and below only: the title may use the tile's whole width.
    const int textWidth = std::max(1, width());
    const int lineHeight = QFontMetrics(captionFont(this)).height();
    int y = kPadding + kIconSize + kSpacing;
    for (const QString& line : titleLines(textWidth)) {
        painter.drawText(QRect(0, y, textWidth, lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }
}

}  // namespace tavlo::launcher::views
