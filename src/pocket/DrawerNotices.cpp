#include "pocket/DrawerNotices.h"

#include <algorithm>

namespace tavlo::pocket {

void DrawerNotices::tell(const QString& source, const QString& text) {
    const auto told =
        std::find_if(notices_.begin(), notices_.end(), [&](const Notice& notice) { return notice.source == source; });
    if (told == notices_.end())
        notices_.append({source, text});
    else
        told->text = text;
}

void DrawerNotices::withdraw(const QString& source) {
    notices_.removeIf([&](const Notice& notice) { return notice.source == source; });
}

QStringList DrawerNotices::texts() const {
    QStringList texts;
    for (const Notice& notice : notices_) texts.append(notice.text);
    return texts;
}

}  // namespace tavlo::pocket
