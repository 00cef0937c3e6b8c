#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavlo::island {

// The surfaces the island and the vude strip can show, in tab-bar order.
enum class MokuIslandTab { home, pocket, ai, meet, notifications, shelf, clipboard };

// What the drawer panel shows; its tool panels are the last four.
enum class ZiboSurface { home, conversation, pocket, notifications, calendar, reminders, codex, meeting };

namespace tabs {

QList<MokuIslandTab> allCases();
// Left and right of the notch.
QList<MokuIslandTab> leading();
QList<MokuIslandTab> trailing();

QString rawValue(MokuIslandTab tab);
// Exact, case-sensitive match of a raw value.
std::optional<MokuIslandTab> fromRawValue(const QString& raw);
// The tab a drawer-panel surface is forwarded to; the calendar, reminders and
// coding-agent tools have none.
std::optional<MokuIslandTab> fromSurface(ZiboSurface surface);

QString title(MokuIslandTab tab);
// A symbol name of the icon set the views draw from.
QString symbol(MokuIslandTab tab);
// Content height of the open surface, in points.
double height(MokuIslandTab tab);
// Surfaces holding text fields take keyboard focus.
bool wantsKeyboard(MokuIslandTab tab);

}  // namespace tabs
}  // namespace tavlo::island
