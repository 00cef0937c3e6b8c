#pragma once

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "support/XTestClient.h"
#include "vude/views/StripLayout.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeStrip.h"

namespace tavlo::vude::views::test {

// Opens the strip's widgets popover as a user's hand does, through the X server's input: a click on the widgets
// button and then Escape, made by another X client. Each opening waits until the popover's tiles scroll bar has
// been painted on the screen, and each closing until the popover is gone.
class WidgetsPopoverByHand : public QObject {
public:
    explicit WidgetsPopoverByHand(ZiboVudeStrip& strip) : strip_(strip), escape_(input_.keycode(0xff1b)) {
        qApp->installEventFilter(this);
    }

    // False when the display cannot be reached or has no Escape key.
    bool ok() const { return input_.ok() && escape_ != 0; }

    // One opening and its closing; false when the popover did not show, paint or go within five seconds.
    bool openAndEscape() {
        const QPointF button =
            QPointF(strip_.mapToGlobal(QPointF(0, 0))) + strip_.controlRect(stripLayout::Control::widgets, 0).center();
        const QPointF device = button * QGuiApplication::primaryScreen()->devicePixelRatio();
        input_.moveTo(qRound(device.x()), qRound(device.y()));
        if (!QTest::qWaitFor([&] { return (QCursor::pos() - button.toPoint()).manhattanLength() <= 1; }, 5000))
            return false;
        scrollBarPaints_ = 0;
        input_.press();
        // Let go once the application has taken the press, as a quick tap does.
        if (!QTest::qWaitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 5000))
            return false;
        input_.release();
        if (!QTest::qWaitFor([&] { return strip_.popover() != nullptr && scrollBarPaints_ > 0; }, 5000)) return false;
        input_.tapKey(escape_);
        return QTest::qWaitFor([&] { return strip_.popover() == nullptr; }, 5000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* bar = qobject_cast<QScrollBar*>(watched);
            if (bar != nullptr && bar->orientation() == Qt::Vertical && strip_.popover() != nullptr &&
                bar->window() == strip_.popover())
                ++scrollBarPaints_;
        }
        return false;
    }

private:
    ZiboVudeStrip& strip_;
    tavlo::test::XTestClient input_;
    xcb_keycode_t escape_;
    int scrollBarPaints_ = 0;
};

}  // namespace tavlo::vude::views::test
