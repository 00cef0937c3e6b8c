#pragma once

#include <QAction>
#include <QKeySequence>
#include <functional>

class QWidget;

namespace tavlo::launcher::views {

// Carries one keyboard shortcut for a view without taking any room: it is
// invisible and cannot be clicked, but the key runs its action while focus
// is anywhere inside the host.
class HiddenKeyButton : public QAction {
    Q_OBJECT
public:
    HiddenKeyButton(const QKeySequence& key, QWidget* host, std::function<void()> action);
};

}  // namespace tavlo::launcher::views
