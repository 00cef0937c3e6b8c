#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

#include "app/TerminationSignals.h"
#include "base/DeploymentConfig.h"

namespace {

QIcon placeholderBrandIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2b, 0x6c, 0xf0));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
    return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto& deployment = tavlo::base::DeploymentConfig::current();
    QApplication::setApplicationName("tavlo");
    QApplication::setOrganizationDomain(QString::fromStdString(deployment.bundleIdentifier()));
    QApplication::setApplicationVersion(QString::fromStdString(deployment.version()));
    // tavlo lives in the tray; closing a window must never end it.
    QApplication::setQuitOnLastWindowClosed(false);

    tavlo::app::TerminationSignals termination;
    QObject::connect(&termination, &tavlo::app::TerminationSignals::terminationRequested, &application,
                     &QApplication::quit);

    QMenu menu;
    QSystemTrayIcon tray(placeholderBrandIcon());
    QObject::connect(menu.addAction(QStringLiteral("Çık")), &QAction::triggered, &application, &QApplication::quit);
    tray.setContextMenu(&menu);
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray.show();

    return application.exec();
}
