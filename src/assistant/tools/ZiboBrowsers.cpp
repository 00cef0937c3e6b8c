#include "assistant/tools/ZiboBrowsers.h"

#include <algorithm>

#include "core/Preferences.h"
#include "core/Text.h"
#include "launcher/ApplicationNames.h"
#include "platform/ApplicationEntries.h"
#include "platform/DesktopEntry.h"

namespace tavlo::assistant {
namespace {

const QString kHttpsHandler = QStringLiteral("x-scheme-handler/https");

QString withoutGoogle(QString name) {
    return name.remove(QStringLiteral("google "));
}

}  // namespace

ZiboBrowsers::ZiboBrowsers(core::Preferences& preferences, platform::ApplicationFolders folders, QString ownId,
                           QStringList languages)
    : preferences_(preferences),
      folders_(std::move(folders)),
      ownId_(std::move(ownId)),
      languages_(std::move(languages)) {}

QList<ZiboBrowsers::Browser> ZiboBrowsers::installed() const {
    const QStringList desktops = platform::currentDesktops();
    QList<Browser> handlers;
    for (const platform::ApplicationFile& file : folders_.scan()) {
        if (file.id == ownId_) continue;
        const auto entry = platform::DesktopEntry::load(file.path);
        if (!entry || !platform::isUserFacing(*entry, desktops)) continue;
        if (!entry->stringList(QStringLiteral("MimeType")).value_or(QStringList()).contains(kHttpsHandler)) continue;
        handlers.append({launcher::ApplicationNames::names(file.path, &*entry, languages_).name, file.id, file.path});
    }
    // The desktop lists its default handlers first.
    const QStringList defaults = platform::defaultApplicationIds(kHttpsHandler, desktops);
    std::stable_sort(handlers.begin(), handlers.end(), [&](const Browser& a, const Browser& b) {
        const auto rank = [&](const Browser& browser) {
            const qsizetype index = defaults.indexOf(browser.bundleID);
            return index < 0 ? defaults.size() : index;
        };
        return rank(a) < rank(b);
    });
    std::stable_sort(handlers.begin(), handlers.end(),
                     [](const Browser& a, const Browser& b) { return core::naturalLess(a.name, b.name); });
    return handlers;
}

std::optional<ZiboBrowsers::Browser> ZiboBrowsers::preferred() const {
    const QString stored = preference.read(preferences_);
    if (stored.isEmpty()) return std::nullopt;
    for (const Browser& browser : installed()) {
        if (browser.bundleID == stored) return browser;
    }
    return std::nullopt;
}

std::optional<ZiboBrowsers::Browser> ZiboBrowsers::systemDefault() const {
    const QList<Browser> browsers = installed();
    for (const QString& id : platform::defaultApplicationIds(kHttpsHandler, platform::currentDesktops())) {
        for (const Browser& browser : browsers) {
            if (browser.bundleID == id) return browser;
        }
    }
    return std::nullopt;
}

std::optional<ZiboBrowsers::Browser> ZiboBrowsers::choose(const std::optional<QString>& name) {
    const QString lowered = name.value_or(QString()).trimmed().toLower();
    if (lowered.isEmpty()) return preferred();
    const QString wanted = withoutGoogle(lowered);
    const auto contains = [](const QString& text, const QString& part) {
        return !part.isEmpty() && text.contains(part);
    };
    for (const Browser& browser : installed()) {
        const QString browserName = browser.name.toLower();
        if (!contains(browserName, wanted) && !contains(wanted, withoutGoogle(browserName))) continue;
        if (preference.read(preferences_).isEmpty()) {
            preference.write(preferences_, browser.bundleID);
        }
        return browser;
    }
    return preferred();
}

}  // namespace tavlo::assistant
