#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace tavlo::platform {

// The application windows an EWMH window manager lists, minimised ones
// included, read over a connection of its own so that it may be used from a
// worker thread. One instance per thread.
class X11ClientWindows {
public:
    struct Window {
        quint32 id = 0;
        qint64 pid = 0;  // 0 when the window does not tell
        QString instance;
        QString windowClass;
    };

    // Nullptr when there is no X display or no EWMH window manager.
    static std::unique_ptr<X11ClientWindows> connect();
    ~X11ClientWindows();

    // Bottom to top in stacking order.
    QList<Window> windows() const;
    // Asks the window manager to show, raise and focus the window.
    void activate(quint32 window);
    quint32 activeWindow() const;

private:
    struct Connection;
    quint32 serverTime() const;
    explicit X11ClientWindows(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_connection;
};

}  // namespace tavlo::platform
