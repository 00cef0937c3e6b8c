#pragma once

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QStringList>
#include <QWidget>

namespace tavlo::test {

// Runs a short X11 tool (xwininfo, xprop, xdotool) to its end and returns
// what it printed.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The status item's menu while it is open on the screen; null otherwise.
inline QMenu* openStatusMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

// A real tray host (trayer) on the test's own X server, so that a status item
// is embedded exactly as on a desktop panel.
class TrayHost {
public:
    TrayHost() {
        process_.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request",
                                                  "--height", "24", "--SetDockType", "true", "--transparent", "false"});
    }
    ~TrayHost() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    bool started() { return process_.waitForStarted(5000); }

    // The window Qt shows a status item in, once it is visible; null before.
    static QWidget* iconWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (QByteArray(widget->metaObject()->className()).contains("SystemTrayIcon") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // Whether the X server has `icon` indented below trayer's "panel" window:
    // embedded, not a window of its own. `tree` gets the window tree read.
    static bool embeds(const QWidget& icon, QString& tree) {
        tree = runTool(QStringLiteral("xwininfo"), {"-root", "-tree"});
        const QString iconId = QStringLiteral("0x") + QString::number(icon.winId(), 16);
        const qsizetype panel = tree.indexOf(QStringLiteral("\"panel\""));
        return panel >= 0 && tree.indexOf(iconId, panel) > panel;
    }

private:
    QProcess process_;
};

}  // namespace tavlo::test
