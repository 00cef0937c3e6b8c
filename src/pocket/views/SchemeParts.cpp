#include "pocket/views/SchemeParts.h"

#include <QAbstractButton>
#include <QLabel>

#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"

namespace tavlo::pocket::views {

void useSchemeTextColour(QWidget& widget, SchemeColour colour) {
    ui::followScheme(widget, [&widget, colour = std::move(colour)] {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, colour());
        widget.setPalette(palette);
    });
}

QLabel* schemeSymbolLabel(const QString& symbol, double side, SchemeColour colour) {
    auto* label = new QLabel;
    ui::followScheme(*label, [label, symbol, side, colour = std::move(colour)] {
        label->setPixmap(ui::tintedSymbolIcon(symbol, colour()).pixmap(QSize(int(side), int(side))));
    });
    return label;
}

void setSchemeSymbol(QAbstractButton& button, const QString& symbol, SchemeColour colour) {
    ui::followScheme(button, [&button, symbol, colour = std::move(colour)] {
        button.setIcon(ui::tintedSymbolIcon(symbol, colour()));
    });
}

}  // namespace tavlo::pocket::views
