#include "surfaces/SurfaceMenu.h"

#include <QMenu>

#include "ui/SymbolTable.h"

namespace tavlo::surfaces {

void execMenu(const QList<MenuEntry>& entries, QWidget* parent, QPoint global) {
    QMenu menu(parent);
    for (const MenuEntry& entry : entries) {
        if (entry.text.isEmpty())
            menu.addSeparator();
        else if (!entry.run)
            menu.addSection(entry.text);
        else
            menu.addAction(entry.symbol.isEmpty() ? QIcon() : ui::symbolIcon(entry.symbol), entry.text, entry.run);
    }
    menu.exec(global);
}

}  // namespace tavlo::surfaces
