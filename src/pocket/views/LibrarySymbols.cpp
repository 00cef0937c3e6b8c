#include "pocket/views/LibrarySymbols.h"

#include <QHash>

#include "ui/SymbolTable.h"

namespace tavlo::pocket::views {
namespace {

// Symbols the shared table draws under another name.
const QHash<QString, QString>& aliases() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("tray.2.fill"), QStringLiteral("tray.2")},
        {QStringLiteral("tray"), QStringLiteral("tray.2")},
        {QStringLiteral("folder.fill"), QStringLiteral("folder")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("display")},
    };
    return table;
}

}  // namespace

void drawLibrarySymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color) {
    ui::drawSymbol(painter, aliases().value(name, name), rect, color);
}

QIcon librarySymbolIcon(const QString& name, const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(ui::symbolPixmap(aliases().value(name, name), QSizeF(16, 16), color, ratio));
    return icon;
}

}  // namespace tavlo::pocket::views
