#pragma once

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QPoint>
#include <cstdlib>
#include <cstring>

namespace tavlo::test {

// Another X client of the test's display that fakes pointer and key input
// through XTest, in X's device pixels. Tests that use it link xcb and xcb-xtest.
class XTestClient {
public:
    XTestClient() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XTestClient() { xcb_disconnect(connection_); }
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    bool ok() const { return xcb_connection_has_error(connection_) == 0; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // A point of a window's own coordinates on the screen; a null point when the window is gone.
    QPoint onScreen(xcb_window_t window, QPoint point) const {
        auto* reply = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, qint16(point.x()), qint16(point.y())),
            nullptr);
        const QPoint mapped = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
        std::free(reply);
        return mapped;
    }

    void moveTo(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, x, y); }
    // The left button unless another (3 the right) is named.
    void press(uint8_t button = 1) { fake(XCB_BUTTON_PRESS, button, 0, 0); }
    void release(uint8_t button = 1) { fake(XCB_BUTTON_RELEASE, button, 0, 0); }

    // The key that makes `symbol` in the server's keyboard layout; 0 when none does.
    xcb_keycode_t keycode(xcb_keysym_t symbol) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        xcb_keycode_t found = 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int i = 0; i < count * mapping->keysyms_per_keycode && found == 0; ++i) {
            if (symbols[i] == symbol) found = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
        }
        std::free(mapping);
        return found;
    }
    void pressKey(xcb_keycode_t key) { fake(XCB_KEY_PRESS, key, 0, 0); }
    void releaseKey(xcb_keycode_t key) { fake(XCB_KEY_RELEASE, key, 0, 0); }
    void tapKey(xcb_keycode_t key) {
        pressKey(key);
        releaseKey(key);
    }
    // Lower-case Latin letters and digits (whose key symbols are their ASCII codes), each key pressed and let go
    // straight after the one before, as a quick hand types.
    void type(const char* text) {
        for (const char* character = text; *character != 0; ++character) tapKey(keycode(xcb_keysym_t(*character)));
    }

    xcb_atom_t atom(const char* name) {
        auto* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

protected:
    void fake(quint8 type, quint8 detail, int x, int y) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE,
                            x, y, 0);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

}  // namespace tavlo::test
