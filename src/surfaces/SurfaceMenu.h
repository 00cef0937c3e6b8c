#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace tavlo::surfaces {

// One entry of a view's menu: an action, a section header (text, no action)
// or a divider (no text).
struct MenuEntry {
    QString text{};
    std::function<void()> run{};
    QString symbol{};
};

// Shows the entries as a menu at `global` and runs the chosen one.
void execMenu(const QList<MenuEntry>& entries, QWidget* parent, QPoint global);

}  // namespace tavlo::surfaces
