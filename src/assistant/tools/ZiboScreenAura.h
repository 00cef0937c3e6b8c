#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "assistant/tools/AuraBand.h"
#include "core/Clock.h"

namespace tavlo::platform {
class ClickThrough;
class DesktopWindows;
}  // namespace tavlo::platform

namespace tavlo::assistant::tools {

// The spinning coloured band along the screen's edges; its own opacity and
// turn follow the clock. Only the band is ever drawn: the middle of the
// screen stays as the window's background left it.
class ZiboAuraView : public QWidget {
public:
    ZiboAuraView(core::Clock& clock, QRect frame, bool spinning, bool translucent, QWidget* parent);

    // Towards `opacity` over `duration`, from wherever the view is now.
    void fade(double opacity, std::chrono::milliseconds duration);
    double opacity() const;
    bool fading() const;
    bool spinning() const { return spinning_; }
    // The gradient's turn now, in degrees (counter-clockwise as on screen).
    double turn() const;
    // Draws the frame due now when it differs from the one drawn last, and
    // shows the strips it changed; false once nothing moves any more.
    bool advance();
    // The band's width without a compositor, where the window is shaped to it.
    static constexpr int kBand = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame {
        int step = -1;
        int alpha = -1;
        bool operator==(const Frame&) const = default;
    };
    Frame due() const;
    // Lays the band out for the view's size at `scale` unless it is so already; whether it did.
    bool layOut(double scale);
    // Draws the frame due into the band when it differs from the one drawn
    // last; the device pixels that changed.
    QRegion drawDueFrame();
    QRegion inPoints(const QRegion& pixels) const;
    // Draws `changed` (in points) straight into the window's picture and
    // sends it out, without a repaint of the window: a repaint clears the area
    // first and, on X, begins by waiting for the server to have read the last
    // picture sent, a round trip each frame. Frames come 200 ms apart, long
    // after the server read the one before. False, and nothing done, where the
    // window is not on screen yet: the caller then asks for a repaint.
    bool showInPlace(const QRegion& changed);

    core::Clock& clock_;
    bool spinning_;
    bool translucent_;
    double from_ = 0;
    double to_ = 0;
    std::chrono::milliseconds fadeStart_{0};
    std::chrono::milliseconds fadeDuration_{0};
    std::optional<AuraBand> band_;
    Frame drawn_;
};

// Shows that the assistant looks at the screen: a frameless, click-through,
// stay-on-top window over the whole screen that holds the window looked at,
// which fades in, stays for a limited time and fades out by itself. Without
// a compositing manager the window is shaped to the band (X shape), so the
// desktop shows through the middle, and it cannot fade: it appears and goes
// at once. Main thread only.
class ZiboScreenAura : public QObject {
    Q_OBJECT
public:
    struct Services {
        core::Clock& clock;
        core::Scheduler& scheduler;
        platform::DesktopWindows& desktop;
        // Sends clicks on to the windows below, also through the frame a window manager puts around the panel.
        platform::ClickThrough& clickThrough;
        // Screen frames in desktop coordinates; the first is the main screen.
        std::function<QList<QRect>()> screens;
        // The user asked for less motion: the band stands still.
        std::function<bool()> reduceMotion;
        // The glow has just come on; the island's character may react.
        std::function<void()> cameOn;
    };

    static constexpr std::chrono::milliseconds kDefaultLimit{25'000};
    static constexpr std::chrono::milliseconds kConversationLimit{900'000};
    static constexpr std::chrono::milliseconds kFadeIn{450};
    static constexpr std::chrono::milliseconds kFadeOut{700};
    static constexpr std::chrono::milliseconds kRemoval{800};
    // The band turns a quarter round a second, and its colours change slowly
    // round the wheel: five frames a second still show it turning, each
    // colour moving by a small step at a time. Each frame costs the X server
    // and a compositing manager as much as the program.
    static constexpr std::chrono::milliseconds kFrame{200};

    explicit ZiboScreenAura(Services services, QObject* parent = nullptr);
    ~ZiboScreenAura() override;

    static ZiboScreenAura& shared();

    // On the screen holding `around`'s centre (else the main screen) for `limit`.
    void begin(std::optional<QRect> around, std::chrono::milliseconds limit = kDefaultLimit);
    void beginConversation(std::optional<QRect> around) { begin(around, kConversationLimit); }
    void end();
    bool isActive() const { return visible_; }

    // What is shown, for tests and screenshots.
    QWidget* panel() const { return panel_; }
    ZiboAuraView* view() const { return glow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPanel();
    void keepTicking();
    void tick();

    Services services_;
    QPointer<QWidget> panel_;
    QPointer<ZiboAuraView> glow_;
    core::TimerHandle hideWork_;
    core::TimerHandle fadeWork_;
    core::TimerHandle ticks_;
    bool visible_ = false;
    bool translucent_ = false;
    bool exposed_ = false;
};

}  // namespace tavlo::assistant::tools
