#include "app/LauncherNotices.h"

#include <QStringList>
#include <utility>

#include "core/Preferences.h"
#include "launcher/Store.h"
#include "pocket/PocketStore.h"

namespace tavlo::app {
namespace {

// The drawer store joins the failures it tells at once with line breaks.
const QChar kLineBreak = u'\n';

QStringList lines(const std::optional<QString>& error) {
    return error ? error->split(kLineBreak) : QStringList();
}

std::optional<QString> joined(const QStringList& lines) {
    if (lines.isEmpty()) return std::nullopt;
    return lines.join(kLineBreak);
}

}  // namespace

LauncherNotices::LauncherNotices(pocket::PocketStore& drawers, QObject* parent) : QObject(parent), drawers_(drawers) {}

void LauncherNotices::follow(launcher::Store& store) {
    if (store_) return;
    store_ = &store;
    if (const auto& report = store.readReport()) tell(*report);
    followSaveError();
    connect(&store, &launcher::Store::saveErrorChanged, this, &LauncherNotices::followSaveError);
}

void LauncherNotices::tellSettingsRead(const core::Preferences& preferences) {
    if (std::exchange(toldSettingsRead_, true)) return;
    if (const auto& report = preferences.readReport()) tell(*report);
}

void LauncherNotices::followSaveError() {
    const std::optional<QString>& error = store_->saveError();
    if (error) {
        toldSaveError_ = error;
        tell(*error);
    } else if (toldSaveError_) {
        withdraw(*std::exchange(toldSaveError_, std::nullopt));
    }
}

void LauncherNotices::tell(const QString& text) {
    QStringList shown = lines(drawers_.error());
    if (shown.contains(text)) return;
    shown.append(text);
    drawers_.setError(joined(shown));
}

void LauncherNotices::withdraw(const QString& text) {
    QStringList shown = lines(drawers_.error());
    if (shown.removeAll(text) > 0) drawers_.setError(joined(shown));
}

}  // namespace tavlo::app
