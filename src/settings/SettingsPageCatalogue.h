#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "drawer/SettingsPage.h"

// What the settings window shows of each page (title, tile symbol, subtitle,
// search words) and the search rule over them.
namespace tavlo::settings {

using drawer::SettingsPage;

namespace page {

// Every page in declaration order.
const QList<SettingsPage>& allCases();
// The pages a search may return: all but `moku` and `menu`, in order.
const QList<SettingsPage>& searchable();

QString rawValue(SettingsPage page);
// The page whose raw value is exactly the text, letter case included.
std::optional<SettingsPage> fromRawValue(const QString& raw);

QString title(SettingsPage page);
QString tileSymbol(SettingsPage page);
QString subtitle(SettingsPage page);
QString searchTerms(SettingsPage page);

// The form in which the page's texts are searched: each word lowered with the
// Turkish rules and without combining marks, ı kept apart from i; a word in
// plain ASCII (an English word) lowers its I to i.
QString searchKey(const QString& text);
// Every blank-separated word of the query occurs in the page's texts (in an
// English interface, stored search words in their English form too); `moku`
// and `menu` never match.
bool matches(SettingsPage page, const QString& query);
// The searchable pages that match, in order.
QList<SettingsPage> results(const QString& query);

// `moku` is shown as `chat`, `menu` as `pocket`.
SettingsPage shown(SettingsPage page);

}  // namespace page
}  // namespace tavlo::settings
