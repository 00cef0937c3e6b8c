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
// left or right press, once asked to watch them), converted from the X
// server's device pixels to Qt's logical ones; and drags seen through XFixes
// as a new owner of "XdndSelection".
//
// A drag's formats come from the source window's "XdndTypeList", read at once
// and again whenever the source writes it (GTK writes it only when the drag
// first enters a window). A source with at most three formats may never write
// it (Qt) and names them only in the "XdndEnter" it sends the window under the
// pointer; for such a drag the watch maps a window of its own over the screen,
// invisible and taking no input, that a source takes for a drop target: it
// reads the formats from the source's first "XdndEnter" and is gone at once,
// so the drag goes on to the windows beneath. Without an X display it reports nothing.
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
    void followDragSource(quint32 owner);
    void readDragFormats();
    void propertyChanged(quint32 window, quint32 property);
    void clientMessage(quint32 window, quint32 type, const quint32* data);
    void showCatcher();
    void hideCatcher();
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
    quint32 dndAware_ = 0;
    quint32 dndEnter_ = 0;
    quint32 dndPosition_ = 0;
    quint32 dndStatus_ = 0;
    quint32 dragSource_ = 0;  // the drag's source window, followed for changes of its type list
    quint32 catcher_ = 0;
    bool catcherShown_ = false;
    QSocketNotifier* notifier_ = nullptr;
    qint64 changeCount_ = 0;
    QStringList formats_;
    QHash<quint32, QString> atomNames_;
};

}  // namespace tavlo::platform
