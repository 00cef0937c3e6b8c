#include "app/LauncherNotices.h"

#include <utility>

#include "core/Preferences.h"
#include "launcher/Store.h"
#include "pocket/PocketStore.h"

namespace tavlo::app {
namespace {

// The sources of the notices this class tells on the drawers' line.
const QString kLauncherRead = QStringLiteral("launcherRead");
const QString kLauncherSave = QStringLiteral("launcherSave");
const QString kSettingsRead = QStringLiteral("settingsRead");

}  // namespace

LauncherNotices::LauncherNotices(pocket::PocketStore& drawers, QObject* parent) : QObject(parent), drawers_(drawers) {}

void LauncherNotices::follow(launcher::Store& store) {
    if (store_) return;
    store_ = &store;
    if (const auto& report = store.readReport()) drawers_.tellNotice(kLauncherRead, *report);
    followSaveError();
    connect(&store, &launcher::Store::saveErrorChanged, this, &LauncherNotices::followSaveError);
}

void LauncherNotices::tellSettingsRead(const core::Preferences& preferences) {
    if (std::exchange(toldSettingsRead_, true)) return;
    if (const auto& report = preferences.readReport()) drawers_.tellNotice(kSettingsRead, *report);
}

void LauncherNotices::tellSetAside(const QString& text) {
    // Each text is its own notice: two things set aside are both told, the same one once.
    drawers_.tellNotice(QStringLiteral("setAside ") + text, text);
}

void LauncherNotices::followSaveError() {
    if (const std::optional<QString>& error = store_->saveError())
        drawers_.tellNotice(kLauncherSave, *error);
    else
        drawers_.withdrawNotice(kLauncherSave);
}

}  // namespace tavlo::app
