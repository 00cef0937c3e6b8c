#include "capabilities/AppNotificationNotices.h"

#include <QtGlobal>

namespace tavlo::capabilities {
namespace {

AppNotificationNotices*& provided() {
    static AppNotificationNotices* notices = nullptr;
    return notices;
}

}  // namespace

void AppNotificationNotices::provideShared(AppNotificationNotices& notices) {
    provided() = &notices;
}

AppNotificationNotices& AppNotificationNotices::shared() {
    if (!provided()) qFatal("The app-notification capability was used before the shell provided it");
    return *provided();
}

}  // namespace tavlo::capabilities
