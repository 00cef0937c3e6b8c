#pragma once

#include <QList>

#include "platform/Clipboard.h"
#include "pocket/PocketItem.h"

namespace tavlo::pocket {

// The clipboard form of drawer items, in their order: files and readable
// links as addresses, links and texts as lines of one text. X11 holds a
// single clipboard item, so several items share these two forms.
platform::ClipboardContent clipboardContent(const QList<PocketItem>& items);

}  // namespace tavlo::pocket
