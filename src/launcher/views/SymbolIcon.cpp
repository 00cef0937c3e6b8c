#include "launcher/views/SymbolIcon.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace tavlo::launcher::views {
namespace {

struct Symbol {
    const char* themeName;
    const char* glyph;
};

const QHash<QString, Symbol>& symbols() {
    static const QHash<QString, Symbol> table = {
        {QStringLiteral("magnifyingglass"), {"edit-find-symbolic", "⌕"}},
        {QStringLiteral("xmark.circle.fill"), {"edit-clear-symbolic", "⊗"}},
        {QStringLiteral("list.bullet"), {"view-list-symbolic", "☰"}},
        {QStringLiteral("square.grid.2x2"), {"view-grid-symbolic", "▦"}},
        {QStringLiteral("checkmark"), {"object-select-symbolic", "✓"}},
        {QStringLiteral("plus"), {"list-add-symbolic", "+"}},
        {QStringLiteral("minus"), {"list-remove-symbolic", "−"}},
        {QStringLiteral("trash"), {"user-trash-symbolic", "✕"}},
        {QStringLiteral("line.3.horizontal"), {"open-menu-symbolic", "≡"}},
        {QStringLiteral("circle.dotted"), {"content-loading-symbolic", "◌"}},
    };
    return table;
}

QIcon glyphIcon(const QString& glyph) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(52);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    painter.end();
    QIcon icon(pixmap);
    icon.setIsMask(true);
    return icon;
}

}  // namespace

QIcon symbolIcon(const QString& name) {
    const auto found = symbols().constFind(name);
    if (found == symbols().constEnd()) return {};
    QIcon themed = QIcon::fromTheme(QString::fromLatin1(found->themeName));
    if (!themed.isNull()) {
        themed.setIsMask(true);
        return themed;
    }
    return glyphIcon(QString::fromUtf8(found->glyph));
}

}  // namespace tavlo::launcher::views
