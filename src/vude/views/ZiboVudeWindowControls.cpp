#include "vude/views/ZiboVudeWindowControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "core/Localization.h"
#include "ui/FocusRing.h"
#include "ui/KeyboardHabits.h"
#include "ui/ReopenedWindow.h"
#include "ui/SchemeIcon.h"
#include "ui/Typography.h"
#include "vude/views/DragToMove.h"
#include "vude/views/ResizeEdges.h"
#include "vude/views/WindowWayBack.h"

namespace tavlo::vude::views {
namespace {

constexpr int barHeight = 28;

// The drawn title bar: the window's title in the middle unless hidden, pressed to move the window.
class TitleBar : public QWidget {
public:
    TitleBar(QWidget* window, ZiboVudeWindowControls::Title title)
        : QWidget(window), window_(window), showsTitle_(title == ZiboVudeWindowControls::Title::shown) {
        setObjectName(QStringLiteral("ZiboVudeTitleBar"));
        setFixedHeight(barHeight);
        window->installEventFilter(this);

        // An accessory of 44 × 28 at the right end, the button at (8, 2) in it.
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("windowCloseButton"));
        close->setAutoRaise(true);
        close->setIcon(ui::textColourIcon(QStringLiteral("xmark"), *close));
        close->setIconSize(QSize(13, 13));
        close->setFixedSize(28, 24);
        close->setToolTip(core::localized("Kapat"));
        close->setAccessibleName(core::localized("Kapat"));
        // Reached by Tab, as every control is; a click leaves the focus in the window's own field.
        close->setFocusPolicy(Qt::TabFocus);
        ui::showAccentFocusRing(*close, 6);
        connect(close, &QToolButton::clicked, window, &QWidget::close);
        close_ = close;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowTitleChange) update();
        // Escape that no control of the window took closes it, as it closes a dialog.
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_->close();
                return true;
            }
        }
        // The bar comes first among the window's controls, but the window opens on its content: the close button is
        // no control to land on unasked. Once the content has placed the focus, if it did.
        if (watched == window_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { focusContent(); }, Qt::QueuedConnection);
        return false;
    }

protected:
    void resizeEvent(QResizeEvent*) override { close_->move(width() - 44 + 8, 2); }

    void mousePressEvent(QMouseEvent* event) override { dragToMove_.press(*event, *this); }
    void mouseMoveEvent(QMouseEvent* event) override { dragToMove_.move(*event, *window_); }
    void mouseReleaseEvent(QMouseEvent*) override { dragToMove_.release(); }

    void paintEvent(QPaintEvent*) override {
        if (!showsTitle_) return;
        QPainter painter(this);
        painter.setFont(ui::font(13, QFont::DemiBold));
        QColor ink = palette().color(QPalette::WindowText);
        ink.setAlphaF(0.75);
        painter.setPen(ink);
        painter.drawText(rect().adjusted(52, 0, -52, 0), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, width() - 104));
    }

private:
    void focusContent() {
        const QWidget* focused = window_->focusWidget();
        if (focused == nullptr || focused == close_) ui::focusFirstControl(*window_, this);
    }

    QWidget* window_;
    const bool showsTitle_;
    QToolButton* close_;
    DragToMove dragToMove_;
};

// Keeps a bar that no layout holds along the window's top edge.
class TopKeeper : public QObject {
public:
    TopKeeper(QWidget* window, QWidget* bar) : QObject(bar), window_(window), bar_(bar) {
        window->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
        return false;
    }

private:
    void place() {
        bar_->setGeometry(0, 0, window_->width(), barHeight);
        bar_->raise();
    }
    QWidget* window_;
    QWidget* bar_;
};

}  // namespace

void ZiboVudeWindowControls::install(QWidget* window, Content content, Title title) {
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    ui::dropStaleFocusLinksOnShow(*window);
    // Before the bar's keeper: filters installed later run first, so the bands are raised over the bar.
    new ResizeEdges(window);
    new WindowWayBack(*window);
    auto* bar = new TitleBar(window, title);
    if (content == Content::underBar) {
        new TopKeeper(window, bar);
        return;
    }
    if (auto* box = qobject_cast<QVBoxLayout*>(window->layout())) {
        box->insertWidget(0, bar);
        return;
    }
    QMargins margins = window->contentsMargins();
    margins.setTop(margins.top() + barHeight);
    window->setContentsMargins(margins);
    new TopKeeper(window, bar);
}

}  // namespace tavlo::vude::views
