#include "assistant/tools/ScreenApplications.h"

#include <QSet>

namespace tavlo::assistant::tools {

bool isPrivateApplication(const QString& identifier) {
    static const QSet<QString> passwordManagers{
        QStringLiteral("keepassxc"), QStringLiteral("1password"),   QStringLiteral("bitwarden"),
        QStringLiteral("enpass"),    QStringLiteral("seahorse"),    QStringLiteral("kwalletmanager5"),
        QStringLiteral("secrets"),   QStringLiteral("proton-pass"),
    };
    return passwordManagers.contains(identifier);
}

bool isTerminal(const QString& identifier) {
    static const QSet<QString> terminals{
        QStringLiteral("gnome-terminal-server"),
        QStringLiteral("konsole"),
        QStringLiteral("xterm"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("kitty"),
        QStringLiteral("alacritty"),
        QStringLiteral("tilix"),
        QStringLiteral("terminator"),
        QStringLiteral("wezterm-gui"),
        QStringLiteral("foot"),
        QStringLiteral("kgx"),
        QStringLiteral("ptyxis"),
        QStringLiteral("qterminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("urxvt"),
    };
    return terminals.contains(identifier);
}

}  // namespace tavlo::assistant::tools
