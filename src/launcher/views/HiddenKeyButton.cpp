#include "launcher/views/HiddenKeyButton.h"

#include <QWidget>

namespace tavlo::launcher::views {

HiddenKeyButton::HiddenKeyButton(const QKeySequence& key, QWidget* host, std::function<void()> action) : QAction(host) {
    setShortcut(key);
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    host->addAction(this);
    connect(this, &QAction::triggered, this, [action = std::move(action)] { action(); });
}

}  // namespace tavlo::launcher::views
