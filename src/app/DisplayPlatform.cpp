#include "app/DisplayPlatform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/ApplicationIdentity.h"
#include "core/Localization.h"
#include "platform/linux/SessionBusDesktopNotifier.h"

namespace tavlo::app {
namespace {

constexpr std::chrono::seconds kLongestNotificationWait{3};

}  // namespace

DisplayChoice chooseDisplayPlatform(int argc, const char* const* argv, const QByteArray& qtPlatform,
                                    const QByteArray& display,
                                    const std::function<bool(const QByteArray& display)>& answers) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return {};
    if (!qtPlatform.isEmpty()) return {};
    DisplayChoice choice;
    if (display.isEmpty()) {
        choice.missingDisplay = true;
    } else if (!answers(display)) {
        choice.silentDisplay = true;
    } else {
        choice.platform = QByteArrayLiteral("xcb");
    }
    return choice;
}

QString missingDisplayText() {
    return core::localized(
        "Zibo bir X11 veya Xwayland ekranı gerektirir, ama bu oturumda açık bir X ekranı (DISPLAY) yok. Zibo’yu bir "
        "X11 "
        "oturumunda ya da Xwayland’in açık olduğu bir Wayland oturumunda başlat.");
}

QString silentDisplayText(const QByteArray& display) {
    return core::localized(
               "Zibo X ekranına (DISPLAY=%1) bağlanamadı: ekran yanıt vermiyor ya da henüz açılmadı. Oturum açıldıktan "
               "sonra Zibo’yu yeniden başlat.")
        .arg(QString::fromLocal8Bit(display));
}

int refuseWithoutDisplay(int argc, char** argv, const QString& text) {
    QCoreApplication application(argc, argv);
    setUpApplicationIdentity();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // Only a notification service already running tells it: one the bus would start for the notice needs the
    // display that is missing, dies at once and leaves an error of its own.
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus == nullptr || !bus->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications"))) return 1;
    QEventLoop loop;
    bool answered = false;
    platform::SessionBusDesktopNotifier::shared().post(entryTitle(), text, [&](std::optional<uint>) {
        answered = true;
        loop.quit();
    });
    // A notification service that is slow to start must not keep a program that cannot run alive.
    QTimer::singleShot(kLongestNotificationWait, &loop, &QEventLoop::quit);
    if (!answered) loop.exec();
    return 1;
}

}  // namespace tavlo::app
