#include "app/StatusBar.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWindow>
#include <chrono>

#include "core/Clock.h"
#include "core/Logging.h"

namespace tavlo::app {
namespace {

// How long a tray host that took the icon may take to draw it before what
// waits for it goes ahead all the same.
constexpr std::chrono::milliseconds kLongestDrawWait{2000};

class TrayStatusItem : public QObject, public StatusItem {
public:
    TrayStatusItem(core::Scheduler& scheduler, std::unique_ptr<ShownTrayIcon> shown, std::unique_ptr<QMenu> menu)
        : scheduler_(scheduler), menu_(std::move(menu)), shown_(std::move(shown)) {
        QSystemTrayIcon& icon = shown_->icon();
        icon.setContextMenu(menu_.get());
        // A left click opens the same menu, as the desktop's own status items do.
        QObject::connect(&icon, &QSystemTrayIcon::activated, menu_.get(),
                         [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                         });
    }

    void whenShown(std::function<void()> shown) override {
        onShown_ = std::move(shown);
        QWindow* window = shown_->window();
        if (!window || window->isExposed()) return showNextTurn();
        window->installEventFilter(this);
        deadline_ = scheduler_.singleShot(kLongestDrawWait, this, [this] {
            qCInfo(lcApp) << "The tray has not drawn the item yet; going on without it";
            showNextTurn();
        });
    }

    void showMessage(const QString& text) override {
        QSystemTrayIcon& icon = shown_->icon();
        icon.showMessage(QStringLiteral("Zibo Vude"), text, icon.icon());
    }

protected:
    // The window's expose is handled by painting it at once, so the next turn comes after the icon's picture.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWindow* window = shown_->window();
        if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            deadline_.cancel();
            showNextTurn();
        }
        return false;
    }

private:
    void showNextTurn() {
        scheduler_.nextTurn(this, [this] {
            if (onShown_) std::exchange(onShown_, {})();
        });
    }

    core::Scheduler& scheduler_;
    std::unique_ptr<QMenu> menu_;
    // After the menu, which the icon shows: the icon goes first.
    std::unique_ptr<ShownTrayIcon> shown_;
    std::function<void()> onShown_;
    core::TimerHandle deadline_;
};

}  // namespace

ShownTrayIcon::ShownTrayIcon(const QIcon& icon, const QString& toolTip) : icon_(icon) {
    icon_.setToolTip(toolTip);
    // A tray host may start after tavlo; Qt embeds the icon once one appears.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) qCInfo(lcApp) << "No system tray yet; the item waits for one";
    const QWindowList before = QGuiApplication::allWindows();
    icon_.show();
    for (QWindow* window : QGuiApplication::allWindows())
        if (!before.contains(window)) window_ = window;
}

ShownTrayIcon::~ShownTrayIcon() {
    icon_.hide();
}

void ShownTrayIcon::present(const QIcon& icon, const QString& toolTip) {
    if (icon.cacheKey() != icon_.icon().cacheKey()) icon_.setIcon(icon);
    icon_.setToolTip(toolTip);
}

TrayStatusBar::TrayStatusBar(core::Scheduler& scheduler, std::unique_ptr<ShownTrayIcon> early)
    : scheduler_(scheduler), early_(std::move(early)) {}

TrayStatusBar::~TrayStatusBar() = default;

std::unique_ptr<StatusItem> TrayStatusBar::addItem(const QIcon& icon, const QString& toolTip,
                                                   std::unique_ptr<QMenu> menu) {
    std::unique_ptr<ShownTrayIcon> shown = std::exchange(early_, nullptr);
    if (shown) {
        shown->present(icon, toolTip);
    } else {
        shown = std::make_unique<ShownTrayIcon>(icon, toolTip);
    }
    return std::make_unique<TrayStatusItem>(scheduler_, std::move(shown), std::move(menu));
}

}  // namespace tavlo::app
