#include "app/StatusBar.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "core/Logging.h"

namespace tavlo::app {
namespace {

class TrayStatusItem : public StatusItem {
public:
    TrayStatusItem(const QIcon& icon, const QString& toolTip, std::unique_ptr<QMenu> menu)
        : menu_(std::move(menu)), icon_(icon) {
        icon_.setToolTip(toolTip);
        icon_.setContextMenu(menu_.get());
        // A left click opens the same menu, as the desktop's own status items do.
        QObject::connect(&icon_, &QSystemTrayIcon::activated, menu_.get(),
                         [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                         });
        // A tray host may start after tavlo; Qt embeds the icon once one appears.
        if (!QSystemTrayIcon::isSystemTrayAvailable()) qCInfo(lcApp) << "No system tray yet; the item waits for one";
        icon_.show();
    }
    ~TrayStatusItem() override { icon_.hide(); }

private:
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon icon_;
};

}  // namespace

std::unique_ptr<StatusItem> TrayStatusBar::addItem(const QIcon& icon, const QString& toolTip,
                                                   std::unique_ptr<QMenu> menu) {
    return std::make_unique<TrayStatusItem>(icon, toolTip, std::move(menu));
}

}  // namespace tavlo::app
