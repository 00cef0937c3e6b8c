#pragma once

#include <QHash>
#include <memory>

#include "platform/PointerWatch.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// The pointer over the whole X display, on a connection of its own: raw
// XInput2 motion and button events from the root window (no polling), the
// position and buttons read with a pointer query at each motion (and at each
// left or right press, once asked to watch them), and drags
// seen through XFixes as a new owner of "XdndSelection", whose formats come
// from the source window's "XdndTypeList". Without an X display it reports nothing.
class X11PointerWatch : public PointerWatch {
    Q_OBJECT
public:
    explicit X11PointerWatch(QObject* parent = nullptr);
    ~X11PointerWatch() override;
    // The process's one watch, so that one XInput2 selection serves the island and the drawer.
    static X11PointerWatch& shared();

    void start() override;
    void stop() override;
    void watchPresses() override;
    qint64 dragChangeCount() const override { return changeCount_; }
    QStringList dragFormats() const override { return formats_; }

private:
    bool connectOnce();
    void selectEvents();
    void drain();
    void ownerChanged(quint32 selection, quint32 owner);
    void reportPointer();
    void reportPress();
    void readDragFormats(quint32 owner);
    quint32 atom(const char* name);
    QString atomName(quint32 atom);

    xcb_connection_t* connection_ = nullptr;
    bool failed_ = false;
    bool running_ = false;
    bool watchingPresses_ = false;
    quint32 root_ = 0;
    quint8 inputOpcode_ = 0;
    quint8 fixesEventBase_ = 0;
    quint32 dndSelection_ = 0;
    quint32 dndTypeList_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    qint64 changeCount_ = 0;
    QStringList formats_;
    QHash<quint32, QString> atomNames_;
};

}  // namespace tavlo::platform
