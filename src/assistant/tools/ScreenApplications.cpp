#include "assistant/tools/ScreenApplications.h"

#include <algorithm>

#include "assistant/tools/OffMainThread.h"
#include "platform/ApplicationFolders.h"
#include "platform/TerminalApplications.h"

namespace tavlo::assistant::tools {

const QSet<QString>& privateApplications() {
    static const QSet<QString> applications{
        QStringLiteral("1password"),       QStringLiteral("bitwarden"),
        QStringLiteral("keepassxc"),       QStringLiteral("org.keepassxc.keepassxc"),
        QStringLiteral("lastpass"),        QStringLiteral("dashlane"),
        QStringLiteral("nordpass"),        QStringLiteral("enpass"),
        QStringLiteral("seahorse"),        QStringLiteral("org.gnome.seahorse.application"),
        QStringLiteral("secrets"),         QStringLiteral("org.gnome.world.secrets"),
        QStringLiteral("kwalletmanager5"), QStringLiteral("org.kde.kwalletmanager5"),
    };
    return applications;
}

const QSet<QString>& terminals() {
    static const QSet<QString> applications{
        QStringLiteral("gnome-terminal"),
        QStringLiteral("gnome-terminal-server"),
        QStringLiteral("org.gnome.terminal"),
        QStringLiteral("org.gnome.console"),
        QStringLiteral("kgx"),
        QStringLiteral("konsole"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("xterm"),
        QStringLiteral("uxterm"),
        QStringLiteral("urxvt"),
        QStringLiteral("kitty"),
        QStringLiteral("alacritty"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),
        QStringLiteral("tilix"),
        QStringLiteral("com.gexperts.tilix"),
        QStringLiteral("terminator"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("com.mitchellh.ghostty"),
        QStringLiteral("dev.warp.warp"),
        QStringLiteral("warp"),
    };
    return applications;
}

bool isPrivateApplication(const QString& applicationClass) {
    return privateApplications().contains(applicationClass.toLower());
}

bool isTerminal(const QString& applicationClass) {
    if (applicationClass.isEmpty()) return false;
    const QString name = applicationClass.toLower();
    return terminals().contains(name) ||
           platform::terminalWindowClasses(platform::ApplicationFolders::fromEnvironment()).contains(name);
}

core::OneShot<bool> anyTerminal(QStringList applicationClasses) {
    return offMainThread<bool>([classes = std::move(applicationClasses)] {
        return std::any_of(classes.cbegin(), classes.cend(), isTerminal);
    });
}

}  // namespace tavlo::assistant::tools
