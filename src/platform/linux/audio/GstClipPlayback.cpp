#include "platform/linux/audio/GstClipPlayback.h"

#include <gst/gst.h>

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <utility>

Q_LOGGING_CATEGORY(lcGstClip, "tavlo.audio.clip")

namespace tavlo::platform {
namespace {

// playbin's "flags": audio only, so a clip that also holds a picture opens no window.
constexpr guint kPlayAudioOnly = 0x2;

bool gstreamerReady() {
    static const bool ready = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error)) return true;
        qCCritical(lcGstClip) << "GStreamer could not start:" << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }();
    return ready;
}

// Qt 6.4's media player links the decoder's pads from the streaming thread while its own calls on the main thread
// wait on the same stream, which can freeze the program at a clip's start; playbin links its pads itself, and only
// its bus is read here, from the main thread, woken by the bus's own descriptor.
class GstClipPlayback : public ClipPlayback {
public:
    GstClipPlayback(std::unique_ptr<QFile> file, std::function<void(bool)> ended, GstElement* playbin)
        : file_(std::move(file)), playbin_(playbin), bus_(gst_element_get_bus(playbin)), ended_(std::move(ended)) {
        GPollFD descriptor{};
        gst_bus_get_pollfd(bus_, &descriptor);
        notifier_ = new QSocketNotifier(descriptor.fd, QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readMessages(); });
    }

    ~GstClipPlayback() override {
        // Deleted later: this may run inside the notifier's own signal.
        notifier_->disconnect();
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        gst_element_set_state(playbin_, GST_STATE_NULL);
        gst_object_unref(bus_);
        gst_object_unref(playbin_);
    }

    bool start() { return gst_element_set_state(playbin_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE; }

private:
    void readMessages() {
        const auto wanted = GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
        while (GstMessage* message = gst_bus_pop_filtered(bus_, wanted)) {
            const bool finished = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            if (!finished) logError(message);
            gst_message_unref(message);
            // `ended` may destroy this playback, so nothing of it is touched after the call.
            if (const auto ended = std::exchange(ended_, {})) ended(finished);
            return;
        }
    }

    static void logError(GstMessage* message) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qCWarning(lcGstClip) << "The clip could not play:" << (error ? error->message : "");
        g_clear_error(&error);
    }

    std::unique_ptr<QFile> file_;
    GstElement* playbin_;
    GstBus* bus_;
    QSocketNotifier* notifier_;
    std::function<void(bool)> ended_;
};

}  // namespace

std::unique_ptr<ClipPlayback> startGstClipPlayback(std::unique_ptr<QFile> file, std::function<void(bool)> ended) {
    if (!gstreamerReady()) return nullptr;
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        qCCritical(lcGstClip) << "GStreamer has no playbin";
        return nullptr;
    }
    gst_object_ref_sink(playbin);
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(file->fileName().toLocal8Bit().constData(), &error);
    if (!uri) {
        qCWarning(lcGstClip) << "No address for the clip:" << (error ? error->message : "");
        g_clear_error(&error);
        gst_object_unref(playbin);
        return nullptr;
    }
    g_object_set(playbin, "uri", uri, "flags", kPlayAudioOnly, nullptr);
    g_free(uri);
    auto playback = std::make_unique<GstClipPlayback>(std::move(file), std::move(ended), playbin);
    if (!playback->start()) return nullptr;
    return playback;
}

}  // namespace tavlo::platform
