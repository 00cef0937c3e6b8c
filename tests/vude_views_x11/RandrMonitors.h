#pragma once

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <cstring>

namespace tavlo::vude::views {

// Monitors made and taken away on the test's X server, as `xrandr --setmonitor` and `--delmonitor` do (RandR 1.5):
// two monitors out of one screen, and one of them unplugged. The requests are written out here, since the machine has
// the library for RandR but not its headers.
class RandrMonitors {
public:
    RandrMonitors() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &randrExtension_);
        ok_ = randr != nullptr && randr->present != 0 && !outputs().isEmpty();
    }
    ~RandrMonitors() {
        for (const QByteArray& name : made_) remove(name);
        xcb_disconnect(connection_);
    }
    RandrMonitors(const RandrMonitors&) = delete;
    RandrMonitors& operator=(const RandrMonitors&) = delete;

    bool ok() const { return ok_; }

    // A monitor `name` at `area` (device pixels); with the screen's outputs it stands for them, in place of the one the
    // server made for them.
    bool set(const QByteArray& name, int x, int y, int width, int height, bool withOutputs) {
        const QList<uint32_t> shown = withOutputs ? outputs() : QList<uint32_t>();
        QByteArray request(32, '\0');
        put32(request, 4, root_);
        put32(request, 8, atom(name));
        put16(request, 14, uint16_t(shown.size()));
        put16(request, 16, uint16_t(x));
        put16(request, 18, uint16_t(y));
        put16(request, 20, uint16_t(width));
        put16(request, 22, uint16_t(height));
        put32(request, 24, uint32_t(width / 4));
        put32(request, 28, uint32_t(height / 4));
        for (const uint32_t output : shown) request.append(reinterpret_cast<const char*>(&output), 4);
        if (!send(kSetMonitor, request)) return false;
        made_.append(name);
        return true;
    }
    bool remove(const QByteArray& name) {
        QByteArray request(12, '\0');
        put32(request, 4, root_);
        put32(request, 8, atom(name));
        made_.removeAll(name);
        return send(kDeleteMonitor, request);
    }

private:
    static constexpr uint8_t kGetScreenResourcesCurrent = 25;
    static constexpr uint8_t kSetMonitor = 43;
    static constexpr uint8_t kDeleteMonitor = 44;

    static void put16(QByteArray& request, int at, uint16_t value) { std::memcpy(request.data() + at, &value, 2); }
    static void put32(QByteArray& request, int at, uint32_t value) { std::memcpy(request.data() + at, &value, 4); }

    uint32_t atom(const QByteArray& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData()), nullptr);
        const uint32_t atom = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    unsigned int request(uint8_t opcode, QByteArray& body, bool isVoid) {
        iovec parts[4];
        parts[2].iov_base = body.data();
        parts[2].iov_len = size_t(body.size());
        parts[3].iov_base = nullptr;
        parts[3].iov_len = size_t(-body.size() & 3);
        const xcb_protocol_request_t protocol{2, &randrExtension_, opcode, uint8_t(isVoid ? 1 : 0)};
        return xcb_send_request(connection_, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    }

    bool send(uint8_t opcode, QByteArray& body) {
        xcb_generic_error_t* error = xcb_request_check(connection_, {request(opcode, body, true)});
        std::free(error);
        return error == nullptr;
    }

    // The screen's outputs, as RRGetScreenResourcesCurrent lists them after its CRTCs.
    QList<uint32_t> outputs() {
        QByteArray body(8, '\0');
        put32(body, 4, root_);
        xcb_generic_error_t* error = nullptr;
        auto* reply = static_cast<uint8_t*>(
            xcb_wait_for_reply(connection_, request(kGetScreenResourcesCurrent, body, false), &error));
        std::free(error);
        QList<uint32_t> found;
        if (reply == nullptr) return found;
        uint16_t crtcs = 0;
        uint16_t count = 0;
        std::memcpy(&crtcs, reply + 16, 2);
        std::memcpy(&count, reply + 18, 2);
        const uint8_t* listed = reply + 32 + 4 * crtcs;
        for (int each = 0; each < count; ++each) {
            uint32_t output = 0;
            std::memcpy(&output, listed + 4 * each, 4);
            found.append(output);
        }
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_extension_t randrExtension_{"RANDR", 0};
    bool ok_ = false;
    QList<QByteArray> made_;
};

}  // namespace tavlo::vude::views
