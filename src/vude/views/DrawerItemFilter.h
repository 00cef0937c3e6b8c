#pragma once

#include <QList>
#include <QString>

#include "pocket/PocketItem.h"

namespace tavlo::vude::views {

// The items a drawer's popover lists, in the store's order: those of the
// drawer (an item without a drawer belongs to "inbox"), and with a search
// only those whose title contains it, letter case ignored by the Turkish
// rules (I and ı, İ and i). The search is used as typed, spaces and all.
QList<pocket::PocketItem> drawerItems(const QList<pocket::PocketItem>& items, const QString& drawerID,
                                      const QString& search);

}  // namespace tavlo::vude::views
