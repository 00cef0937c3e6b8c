#include "app/placeholders/PlaceholderServices.h"

#include <QWidget>

namespace tavlo::app::placeholders {

QWidget* PlaceholderSettingsView::create(launcher::Store&, QWidget* parent) {
    return new QWidget(parent);
}

}  // namespace tavlo::app::placeholders
