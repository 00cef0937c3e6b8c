#include "app/placeholders/PlaceholderServices.h"

#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include "core/Localization.h"
#include "core/Logging.h"
#include "core/NotificationBus.h"

namespace tavlo::app::placeholders {

void PlaceholderVoice::welcomeAfterSetup(const QString& name) {
    if (greeted_) return;
    greeted_ = true;
    const QString firstWord = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    const QString greeting =
        firstWord.isEmpty()
            ? core::localized(
                  "Merhaba! Ben Zibo, Mac’indeki sevimli dostun. Tanıştığımıza sevindim! Bugün birlikte ne yapalım?")
            : core::localized(
                  "Merhaba, %1! Ben Zibo, Mac’indeki sevimli dostun. Tanıştığımıza sevindim! Bugün "
                  "birlikte ne yapalım?")
                  .arg(firstWord);
    qCInfo(lcApp).noquote() << greeting;
}

void PlaceholderVoice::showLocalAction(const QString& text) {
    qCInfo(lcApp).noquote() << text;
}

void PlaceholderVoice::publishLocal(const QString& text, const QString& id) {
    qCInfo(lcApp).noquote() << id << text;
}

void PlaceholderIsland::open() {
    bus_.post(QStringLiteral("ZiboVudeSelect"));
}

QWidget* PlaceholderSettingsView::create(Store&, QWidget* parent) {
    return new QWidget(parent);
}

QIcon velnarBrandIcon() {
    static const QIcon icon = [] {
        QPixmap pixmap(40, 40);  // drawn at twice the size for sharp high-density trays
        pixmap.setDevicePixelRatio(2.0);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x7f, 0x6b, 0xd9));
        painter.drawEllipse(QRectF(1, 2, 18, 17));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(5.5, 7.5, 3.5, 4.5));
        painter.drawEllipse(QRectF(11, 7.5, 3.5, 4.5));
        painter.end();
        return QIcon(pixmap);
    }();
    return icon;
}

}  // namespace tavlo::app::placeholders
