#include "app/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWindow>
#include <chrono>

#include "app/ApplicationIdentity.h"
#include "app/MenuPlacement.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "platform/linux/DBusMenuExport.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/SessionBusDesktopNotifier.h"
#include "platform/linux/StatusNotifierItem.h"
#include "ui/StatusItemWindow.h"

namespace tavlo::app {
namespace {

// How long a tray host that took the icon may take to draw it before what
// waits for it goes ahead all the same.
constexpr std::chrono::milliseconds kLongestDrawWait{2000};

class TrayStatusItem : public QObject, public StatusItem {
public:
    TrayStatusItem(core::Scheduler& scheduler, std::unique_ptr<ShownTrayIcon> shown, std::unique_ptr<QMenu> menu)
        : scheduler_(scheduler), menu_(std::move(menu)), shown_(std::move(shown)) {
        shown_->setMenu(menu_.get());
        // A left click opens the same menu, as the desktop's own status items do.
        QObject::connect(shown_.get(), &ShownTrayIcon::menuRequested, menu_.get(), [this](QPoint at) { openMenu(at); });
        QObject::connect(shown_.get(), &ShownTrayIcon::windowChanged, this, [this] { followNewWindow(); });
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

    void showMessage(const QString& text) override { shown_->showMessage(entryTitle(), text); }
    void openMenu(QPoint at) override { menu_->popup(menuPlaceClearOfPanels(at, menu_->sizeHint(), workAreaAt(at))); }

protected:
    // The window's expose is handled by painting it at once, so the next turn comes after the icon's picture.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWindow* window = shown_->window();
        if (watched == window && event->type() == QEvent::Expose && window->isExposed()) drawn();
        return false;
    }

private:
    // A tray that takes the place of another gets a window of its own: the picture to wait for is in that one.
    void followNewWindow() {
        if (!deadline_.isActive()) return;
        QWindow* window = shown_->window();
        if (window->isExposed()) return drawn();
        window->installEventFilter(this);
    }

    void drawn() {
        shown_->window()->removeEventFilter(this);
        deadline_.cancel();
        showNextTurn();
    }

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

ShownTrayIcon::ShownTrayIcon(const QIcon& icon, const QString& toolTip) : icon_(icon), toolTip_(toolTip) {
    if (platform::StatusNotifierItem::watcherPresent()) {
        moveToStatusNotifier();
        return;
    }
    showEmbedded();
    // Qt's icon stays embedded for the life of the process, so a panel that comes later is watched for here.
    panelWatch_ =
        std::make_unique<QDBusServiceWatcher>(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                              QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration);
    connect(panelWatch_.get(), &QDBusServiceWatcher::serviceRegistered, this, [this] {
        qCInfo(lcApp) << "A panel for status items appeared; the item moves to it";
        panelWatch_.release()->deleteLater();
        moveToStatusNotifier();
        emit registeredOverDBus();
    });
}

ShownTrayIcon::~ShownTrayIcon() {
    stopFollowingWindows();
    if (embedded_) embedded_->hide();
}

void ShownTrayIcon::showEmbedded() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) qCInfo(lcApp) << "No system tray yet; the item waits for one";
    embedded_ = std::make_unique<QSystemTrayIcon>(icon_);
    embedded_->setToolTip(toolTip_);
    // A right click opens the context menu by itself; a left click asks for it.
    connect(embedded_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) emit menuRequested(QCursor::pos());
    });
    // Qt makes the icon's window, a top-level widget of its own class, as the icon shows and anew whenever the tray
    // changes hands: only the application sees each one.
    QCoreApplication::instance()->installEventFilter(this);
    embedded_->show();
}

void ShownTrayIcon::stopFollowingWindows() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool ShownTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !ui::isStatusItemWindow(*widget) || widget->windowHandle() == nullptr ||
        widget->windowHandle() == window_)
        return false;
    window_ = widget->windowHandle();
    emit windowChanged();
    return false;
}

void ShownTrayIcon::moveToStatusNotifier() {
    stopFollowingWindows();
    if (embedded_) {
        embedded_->hide();
        embedded_.reset();
    }
    window_ = nullptr;
    menuExport_ = std::make_unique<platform::DBusMenuExport>(
        menu_.data(), [this] { return menu_ ? menu_->actions() : QList<QAction*>(); });
    notifier_ = std::make_unique<platform::StatusNotifierItem>(
        platform::StatusNotifierItem::Identity{desktopEntryName(), entryTitle(), desktopEntryName(),
                                               installedIconFolder()},
        *menuExport_);
    notifier_->setIcon(icon_);
    notifier_->setToolTip(toolTip_);
    // Under Xwayland (sway with waybar) the pointer is known only over the program's own windows: the panel's place is
    // the one to trust.
    connect(notifier_.get(), &platform::StatusNotifierItem::menuRequested, this, [this](int x, int y) {
        const bool placeGiven = x != 0 || y != 0;
        emit menuRequested(placeGiven ? platform::logicalPosition(QPointF(x, y)).toPoint() : QCursor::pos());
    });
    connect(menuExport_.get(), &platform::DBusMenuExport::aboutToShow, this, [this] {
        if (menu_) emit menu_->aboutToShow();
    });
    connect(notifier_.get(), &platform::StatusNotifierItem::registered, this, &ShownTrayIcon::registeredOverDBus);
}

bool ShownTrayIcon::inATray() const {
    return overDBus() || QSystemTrayIcon::isSystemTrayAvailable();
}

void ShownTrayIcon::present(const QIcon& icon, const QString& toolTip) {
    const bool newIcon = icon.cacheKey() != icon_.cacheKey();
    icon_ = icon;
    toolTip_ = toolTip;
    if (embedded_) {
        if (newIcon) embedded_->setIcon(icon);
        embedded_->setToolTip(toolTip);
    }
    if (notifier_) {
        if (newIcon) notifier_->setIcon(icon);
        notifier_->setToolTip(toolTip);
    }
}

void ShownTrayIcon::setMenu(QMenu* menu) {
    menu_ = menu;
    if (embedded_) embedded_->setContextMenu(menu);
    if (menuExport_) menuExport_->follow(menu);
}

void ShownTrayIcon::showMessage(const QString& title, const QString& text) {
    if (embedded_) {
        embedded_->showMessage(title, text, icon_);
        return nameBalloonButtons();
    }
    // A panel over D-Bus draws no balloons: the desktop's notifications show the text instead.
    platform::SessionBusDesktopNotifier::shared().post(title, text, [](std::optional<uint>) {});
}

void ShownTrayIcon::nameBalloonButtons() {
    // Qt draws the notice beside an embedded icon itself, in a window of its own made as it shows, and leaves its
    // close button, a bare cross, without a name for a screen reader.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QByteArrayView(window->metaObject()->className()) != "QBalloonTip") continue;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->accessibleName().isEmpty()) button->setAccessibleName(core::localized("Bildirimi kapat"));
    }
}

TrayStatusBar::TrayStatusBar(core::Scheduler& scheduler, core::Preferences& preferences,
                             std::unique_ptr<ShownTrayIcon> early)
    : scheduler_(scheduler), preferences_(preferences), early_(std::move(early)) {}

TrayStatusBar::~TrayStatusBar() = default;

std::unique_ptr<StatusItem> TrayStatusBar::addItem(const QIcon& icon, const QString& toolTip,
                                                   std::unique_ptr<QMenu> menu) {
    std::unique_ptr<ShownTrayIcon> shown = std::exchange(early_, nullptr);
    if (shown) {
        shown->present(icon, toolTip);
    } else {
        shown = std::make_unique<ShownTrayIcon>(icon, toolTip);
    }
    if (!shown->inATray()) tellWhereTheMenuIs();
    return std::make_unique<TrayStatusItem>(scheduler_, std::move(shown), std::move(menu));
}

void TrayStatusBar::tellWhereTheMenuIs() {
    if (toldMenuWithoutTray.read(preferences_)) return;
    qCInfo(lcApp) << "No tray shows the status item; telling where its menu is";
    platform::SessionBusDesktopNotifier::shared().post(
        entryTitle(),
        core::localized("Bu masaüstünde Zibo’nun simgesini gösterecek bir sistem tepsisi yok. Zibo’nun menüsü için "
                        "vude şeridine sağ tıkla."),
        [&preferences = preferences_](std::optional<uint> shown) {
            // Told nowhere (no notification service), it is told again at the next start.
            if (!shown) {
                qCWarning(lcApp) << "No notification service told where the menu is";
                return;
            }
            if (!preferences.set(toldMenuWithoutTray.name, true))
                qCWarning(lcApp) << "Could not keep that the user was told where the menu is";
        });
}

}  // namespace tavlo::app
