#include "ui/SymbolTable.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>

#include "ui/SymbolDrawings.h"

namespace tavlo::ui {
namespace {

// Symbol name → icon-theme name; an empty theme name means the theme has no
// icon that says the same, so our drawing is used.
const QHash<QString, QString>& themeNames() {
    static const QHash<QString, QString> table = {
        {"magnifyingglass", "edit-find-symbolic"},
        {"xmark.circle.fill", "edit-clear-symbolic"},
        {"xmark", "window-close-symbolic"},
        {"list.bullet", "view-list-symbolic"},
        {"square.grid.2x2", "view-grid-symbolic"},
        {"checkmark", "object-select-symbolic"},
        {"checkmark.circle.fill", "emblem-ok-symbolic"},
        {"plus", "list-add-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"trash", "user-trash-symbolic"},
        {"line.3.horizontal", "open-menu-symbolic"},
        {"circle.dotted", "content-loading-symbolic"},
        {"calendar", "x-office-calendar-symbolic"},
        {"bolt.fill", ""},
        {"bell.fill", "preferences-system-notifications-symbolic"},
        {"house.fill", "user-home-symbolic"},
        {"archivebox.fill", "package-x-generic-symbolic"},
        {"archivebox", "package-x-generic-symbolic"},
        {"sparkles", ""},
        {"waveform", ""},
        {"waveform.and.mic", ""},
        {"tray.full.fill", ""},
        {"tray.and.arrow.down.fill", "folder-download-symbolic"},
        {"doc.on.clipboard.fill", "edit-paste-symbolic"},
        {"doc.on.clipboard", "edit-paste-symbolic"},
        {"doc.on.doc", "edit-copy-symbolic"},
        {"doc.zipper", ""},
        {"mic.fill", "audio-input-microphone-symbolic"},
        {"mic", "audio-input-microphone-symbolic"},
        {"pin.fill", "view-pin-symbolic"},
        {"pin", "view-pin-symbolic"},
        {"gearshape.fill", "emblem-system-symbolic"},
        {"music.note", "emblem-music-symbolic"},
        {"play.fill", "media-playback-start-symbolic"},
        {"pause.fill", "media-playback-pause-symbolic"},
        {"backward.fill", "media-skip-backward-symbolic"},
        {"forward.fill", "media-skip-forward-symbolic"},
        {"timer", "alarm-symbolic"},
        {"scope", "find-location-symbolic"},
        {"battery.100.bolt", "battery-level-100-charged-symbolic"},
        {"battery.75", "battery-level-80-symbolic"},
        {"battery.25", "battery-level-20-symbolic"},
        {"record.circle.fill", "media-record-symbolic"},
        // The nearby-device share shows the files in the file manager.
        {"airplayaudio", "folder-open-symbolic"},
        {"text.viewfinder", "scanner-symbolic"},
        // The settings pages' symbols, drawn in one hand so the tiles match.
        {"chevron.down", ""},
        {"chevron.right", ""},
        {"arrow.up.forward", ""},
        {"person.fill", ""},
        {"hand.raised.fill", ""},
        {"bell.badge.fill", ""},
        {"rectangle.bottomthird.inset.filled", ""},
        {"square.grid.2x2.fill", ""},
        {"brain.head.profile", ""},
        {"safari", ""},
        {"macwindow", ""},
        {"record.circle", ""},
        {"checklist", ""},
        {"clock.fill", ""},
        {"lock.fill", ""},
        {"speaker.wave.2.fill", ""},
        {"clock.arrow.circlepath", ""},
        {"app.badge.fill", ""},
        {"laptopcomputer", ""},
        {"sun.horizon.fill", ""},
        {"tray.2", ""},
        {"arrow.counterclockwise", ""},
        {"display", ""},
        {"arrow.up.and.down.and.arrow.left.and.right", ""},
        {"textformat.size", ""},
        {"circle.lefthalf.filled", ""},
        {"tray.and.arrow.down", ""},
        {"vude.rectangle", ""},
        {"cloud.sun.fill", ""},
        {"building.2.fill", ""},
        {"location", ""},
        {"folder", "folder-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"bell", "preferences-system-notifications-symbolic"},
        {"gearshape", "emblem-system-symbolic"},
        {"arrow.uturn.backward", "edit-undo-symbolic"},
        {"note.text", "text-x-generic-symbolic"},
        {"link", "insert-link-symbolic"},
        {"cloud.sun", "weather-few-clouds-symbolic"},
        {"battery.100", "battery-level-100-symbolic"},
        {"text.alignleft", "format-justify-left-symbolic"},
        {"tray.fill", ""},
        {"folder.fill", "folder-symbolic"},
        {"doc", ""},
        {"doc.badge.plus", "document-new-symbolic"},
        {"app.badge", ""},
        {"link.badge.plus", ""},
        {"target", ""},
        {"party.popper.fill", ""},
        {"cup.and.saucer.fill", ""},
        {"stop.fill", "media-playback-stop-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        // The weather widget's conditions, drawn in our own hand so they match.
        {"sun.max.fill", ""},
        {"moon.stars.fill", ""},
        {"cloud.moon.fill", ""},
        {"cloud.fill", ""},
        {"cloud.fog.fill", ""},
        {"cloud.drizzle.fill", ""},
        {"cloud.rain.fill", ""},
        {"cloud.snow.fill", ""},
        {"cloud.bolt.rain.fill", ""},
        {"location.fill", ""},
        {"bell.slash", "notifications-disabled-symbolic"},
        {"message.fill", ""},
        {"mic.slash.fill", "microphone-disabled-symbolic"},
        {"arrow.up", "go-up-symbolic"},
        {"doc.text.magnifyingglass", ""},
        {"chevron.left", ""},
        // The library's and the settings pages' further symbols, in the same hand as the tiles.
        {"ellipsis", ""},
        {"exclamationmark.circle", ""},
        {"slider.horizontal.3", ""},
        {"exclamationmark.circle.fill", ""},
        {"exclamationmark.triangle.fill", ""},
        {"questionmark.circle", ""},
        {"globe", ""},
        {"power", ""},
        {"keyboard.fill", ""},
        {"envelope.fill", ""},
        {"icloud.fill", ""},
        {"checkmark.seal", ""},
        {"cursorarrow.click.2", ""},
        {"display.2", ""},
        {"hand.point.up.left.fill", ""},
        {"lightbulb", ""},
        {"pencil", "document-edit-symbolic"},
        {"pin.slash", ""},
        {"plus.bubble", ""},
        {"rectangle.dashed.badge.record", ""},
        {"arrow.right", "go-next-symbolic"},
        {"circle", ""},
        {"square", ""},
        {"checkmark.square", ""},
        {"checkmark.circle", ""},
        {"xmark.circle", ""},
        {"hammer.fill", ""},
        {"lock.shield", ""},
        {"checkmark.shield", ""},
        {"lock", "changes-prevent-symbolic"},
        {"person", "avatar-default-symbolic"},
        {"person.2.wave.2", ""},
        {"bubble.left", ""},
        {"message", ""},
        {"battery.100percent", "battery-level-100-symbolic"},
        {"wifi", "network-wireless-symbolic"},
        {"sun.max", "weather-clear-symbolic"},
        {"envelope", "mail-unread-symbolic"},
        {"briefcase", ""},
        {"clock", "alarm-symbolic"},
        // The library's names for drawings the table has under another one.
        {"tray.2.fill", ""},
        {"tray", ""},
        {"desktopcomputer", ""},
    };
    return table;
}

// Draws the symbol's path at any size, so it is never a scaled bitmap.
class DrawnSymbolEngine : public QIconEngine {
public:
    explicit DrawnSymbolEngine(QPainterPath path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        painter->fillPath(path_, Qt::black);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }

    QIconEngine* clone() const override { return new DrawnSymbolEngine(path_); }

private:
    QPainterPath path_;
};

}  // namespace

QStringList symbolNames() {
    return themeNames().keys();
}

bool isKnownSymbol(const QString& name) {
    return themeNames().contains(name);
}

QString themeName(const QString& name) {
    return themeNames().value(name);
}

QIcon drawnSymbol(const QString& name) {
    const std::optional<QPainterPath> path = symbolDrawing(name);
    if (!path) return {};
    QIcon icon(new DrawnSymbolEngine(*path));
    icon.setIsMask(true);
    return icon;
}

QIcon symbolIcon(const QString& name) {
    const QString theme = themeName(name);
    if (!theme.isEmpty()) {
        QIcon themed = QIcon::fromTheme(theme);
        if (!themed.isNull() && !themed.availableSizes().isEmpty()) {
            themed.setIsMask(true);
            return themed;
        }
    }
    return drawnSymbol(name);
}

QPixmap tintedPixmap(const QIcon& icon, QSizeF size, const QColor& color, qreal devicePixelRatio) {
    const QSize pixels = (size * devicePixelRatio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), pixels));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap symbolPixmap(const QString& name, QSizeF size, const QColor& color, qreal devicePixelRatio) {
    return tintedPixmap(symbolIcon(name), size, color, devicePixelRatio);
}

void paintIcon(QPainter& painter, const QIcon& icon, const QRect& rect, const QColor& maskColor) {
    if (!icon.isMask()) {
        icon.paint(&painter, rect);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(rect.topLeft(), tintedPixmap(icon, rect.size(), maskColor, ratio));
}

QIcon tintedSymbolIcon(const QString& name, const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(symbolPixmap(name, QSizeF(16, 16), color, ratio));
    return icon;
}

QIcon sharedSymbolIcon(const QString& name, int side, const QColor& color) {
    static QHash<QString, QIcon> icons;
    const QString key = QStringLiteral("%1 %2 %3").arg(name, color.name(QColor::HexArgb)).arg(side);
    auto found = icons.find(key);
    if (found == icons.end()) found = icons.insert(key, QIcon(symbolPixmap(name, QSizeF(side, side), color, 2)));
    return *found;
}

void drawSymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color) {
    const double side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = symbolPixmap(name, QSizeF(side, side), color, ratio);
    painter.drawPixmap(QPointF(rect.center().x() - side / 2, rect.center().y() - side / 2), pixmap);
}

}  // namespace tavlo::ui
