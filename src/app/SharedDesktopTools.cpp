// The assistant's desktop tools of this process, on the Linux backends.
#include <QGuiApplication>
#include <QScreen>

#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/ProcessTime.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"

namespace tavlo::assistant::tools {

WindowReader& WindowReader::shared() {
    static WindowReader reader(platform::AtSpiAccessibility::shared(), sleep);
    return reader;
}

ZiboKeyboard& ZiboKeyboard::shared() {
    static ZiboKeyboard keyboard(platform::X11SyntheticKeyboard::shared());
    return keyboard;
}

ZiboScreenAura& ZiboScreenAura::shared() {
    static ZiboScreenAura aura(Services{
        core::processClock(),
        core::processScheduler(),
        platform::X11DesktopWindows::shared(),
        platform::X11ClickThrough::shared(),
        [] {
            QList<QRect> frames;
            if (QScreen* primary = QGuiApplication::primaryScreen()) frames.append(primary->geometry());
            for (QScreen* screen : QGuiApplication::screens()) {
                if (screen != QGuiApplication::primaryScreen()) frames.append(screen->geometry());
            }
            return frames;
        },
        [] { return false; },
        [] {},
    });
    return aura;
}

}  // namespace tavlo::assistant::tools
