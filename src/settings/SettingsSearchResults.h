#pragma once

#include <QList>

#include "settings/SettingsPageCatalogue.h"

class QWidget;

namespace tavlo::settings {

class SettingsView;

// The matching pages as one card of rows, each selecting its page; or the
// no-result text.
QWidget* buildSearchResults(SettingsView& view, const QList<SettingsPage>& pages);

}  // namespace tavlo::settings
