#include "app/placeholders/PlaceholderVude.h"

#include <QEvent>
#include <QToolButton>
#include <QWidget>

#include "core/Localization.h"

namespace tavlo::app::placeholders {
namespace {

// Keeps the close button in the top-right corner as the window resizes.
class CornerKeeper : public QObject {
public:
    CornerKeeper(QWidget* window, QToolButton* button) : QObject(button), window_(window), button_(button) {
        window->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
        return false;
    }

private:
    void place() {
        button_->move(window_->width() - button_->width() - 10, 8);
        button_->raise();
    }
    QWidget* window_;
    QToolButton* button_;
};

}  // namespace

void PlaceholderWindowControls::install(QWidget* window) {
    window->setWindowFlags((window->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* close = new QToolButton(window);
    close->setObjectName(QStringLiteral("windowCloseButton"));
    close->setAutoRaise(true);
    close->setText(QStringLiteral("✕"));
    close->setToolTip(core::localized("Kapat"));
    close->setAccessibleName(core::localized("Kapat"));
    close->setFixedSize(22, 22);
    QObject::connect(close, &QToolButton::clicked, window, &QWidget::close);
    new CornerKeeper(window, close);
}

}  // namespace tavlo::app::placeholders
