#include "notifications/ApplicationPicker.h"

#include <QFileDialog>

#include "core/Localization.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::notifications {

std::optional<QString> pickApplicationEntry(const platform::ApplicationFolders& folders) {
    // The user's own folder comes first but usually holds few applications.
    const QString start = folders.folders().size() > 1 ? folders.folders().at(1) : folders.folders().value(0);
    const QString path =
        QFileDialog::getOpenFileName(nullptr, core::localized("Bildirimleri alınacak uygulamayı seç"), start,
                                     core::localized("Uygulamalar") + QStringLiteral(" (*.desktop)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace tavlo::notifications
