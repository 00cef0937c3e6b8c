#include "app/StatusBar.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWindow>
#include <chrono>

#include "app/SquareTraySlot.h"
#include "core/Clock.h"
#include "core/Logging.h"

namespace tavlo::app {
namespace {

// How long a tray host that took the icon may take to draw it before what
// waits for it goes ahead all the same.
constexpr std::chrono::milliseconds kLongestDrawWait{2000};

class TrayStatusItem : public QObject, public StatusItem {
public:
    TrayStatusItem(core::Scheduler& scheduler, const QIcon& icon, const QString& toolTip, std::unique_ptr<QMenu> menu)
        : scheduler_(scheduler), menu_(std::move(menu)), icon_(icon) {
        icon_.setToolTip(toolTip);
        icon_.setContextMenu(menu_.get());
        // A left click opens the same menu, as the desktop's own status items do.
        QObject::connect(&icon_, &QSystemTrayIcon::activated, menu_.get(),
                         [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                         });
        // A tray host may start after tavlo; Qt embeds the icon once one appears.
        if (!QSystemTrayIcon::isSystemTrayAvailable()) qCInfo(lcApp) << "No system tray yet; the item waits for one";
        // An embedding tray (XEmbed) gets a window of its own for the icon; a
        // tray over D-Bus, or none yet, gets no window.
        const QWindowList before = QGuiApplication::allWindows();
        icon_.show();
        for (QWindow* window : QGuiApplication::allWindows())
            if (!before.contains(window)) window_ = window;
    }
    ~TrayStatusItem() override { icon_.hide(); }

    void whenShown(std::function<void()> shown) override {
        shown_ = std::move(shown);
        if (!window_ || window_->isExposed()) return showNextTurn();
        window_->installEventFilter(this);
        deadline_ = scheduler_.singleShot(kLongestDrawWait, this, [this] {
            qCInfo(lcApp) << "The tray has not drawn the item yet; going on without it";
            showNextTurn();
        });
    }

    void showMessage(const QString& text) override {
        icon_.showMessage(QStringLiteral("Zibo Vude"), text, icon_.icon());
    }

protected:
    // The window's expose is handled by painting it at once, so the next turn comes after the icon's picture.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            deadline_.cancel();
            showNextTurn();
        }
        return false;
    }

private:
    void showNextTurn() {
        scheduler_.nextTurn(this, [this] {
            if (shown_) std::exchange(shown_, {})();
        });
    }

    core::Scheduler& scheduler_;
    std::unique_ptr<QMenu> menu_;
    // Before the icon: its window is sized from its first show.
    SquareTraySlot squareSlot_;
    QSystemTrayIcon icon_;
    QPointer<QWindow> window_;
    std::function<void()> shown_;
    core::TimerHandle deadline_;
};

}  // namespace

std::unique_ptr<StatusItem> TrayStatusBar::addItem(const QIcon& icon, const QString& toolTip,
                                                   std::unique_ptr<QMenu> menu) {
    return std::make_unique<TrayStatusItem>(scheduler_, icon, toolTip, std::move(menu));
}

}  // namespace tavlo::app
