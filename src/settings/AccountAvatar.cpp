#include "settings/AccountAvatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <cmath>

#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {

QString accountInitial(const QString& name) {
    if (name.isEmpty()) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

void paintAccountAvatar(QPainter& painter, const QRectF& circle, const QString& initial, const QPixmap& brand,
                        double initialSize, double iconInset) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::kit::ZiboUI::accent());
    painter.drawEllipse(circle);
    if (!initial.isEmpty()) {
        painter.setFont(ui::font(initialSize, QFont::Bold));
        painter.setPen(ui::kit::SettingsTheme::ink());
        painter.drawText(circle, Qt::AlignCenter, initial);
    } else if (!brand.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(circle.adjusted(iconInset, iconInset, -iconInset, -iconInset), brand, brand.rect());
    }
    painter.restore();
}

AccountAvatar::AccountAvatar(QPixmap brand, double side, double initialSize, double iconInset, QWidget* parent)
    : QWidget(parent), brand_(std::move(brand)), initialSize_(initialSize), iconInset_(iconInset) {
    setFixedSize(int(std::ceil(side)), int(std::ceil(side)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AccountAvatar::setInitial(const QString& initial) {
    if (initial_ == initial) return;
    initial_ = initial;
    update();
}

void AccountAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintAccountAvatar(painter, rect(), initial_, brand_, initialSize_, iconInset_);
}

}  // namespace tavlo::settings
