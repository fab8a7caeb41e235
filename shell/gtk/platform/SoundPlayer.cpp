/*
 * Runs one playbin pipeline per sound and reports its outcome through the completion. Playing adds
 * a list entry and a bus watch that points to it; an end-of-stream or error message, or a failed
 * start, leads to the common ending, which releases the pipeline, drops the entry and then calls
 * the completion. The messages arrive on the GLib main context, so its loop must run for a sound
 * to be reported as finished.
 */
#include "gtk/platform/SoundPlayer.h"

#include <algorithm>

namespace platform::gtk {
namespace {

void stop(GstElement* pipeline, guint watch) {
    if (watch) g_source_remove(watch);
    // GStreamer requires a pipeline to be in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

}  // namespace

SoundPlayer::~SoundPlayer() {
    for (auto& playing : playing_) stop(playing.pipeline, playing.watch);
}

void SoundPlayer::play(const std::filesystem::path& file, Finished finished) {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        if (finished) finished(false, "GStreamer has no playbin");
        return;
    }
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    g_object_set(pipeline, "uri", uri, nullptr);
    g_free(uri);
    playing_.push_back({this, pipeline, 0, std::move(finished)});
    GstBus* bus = gst_element_get_bus(pipeline);
    // The watch keeps the entry's address, which stays valid because a list does not move its
    // elements as others come and go.
    playing_.back().watch = gst_bus_add_watch(bus, &SoundPlayer::onBusMessage, &playing_.back());
    gst_object_unref(bus);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // Here the completion is called before play returns.
        end(std::prev(playing_.end()), false, "the sound could not start");
    }
}

gboolean SoundPlayer::onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* playing = static_cast<Playing*>(data);
    SoundPlayer& player = *playing->player;
    const auto found = std::find_if(player.playing_.begin(), player.playing_.end(),
                                    [playing](const Playing& each) { return &each == playing; });
    if (found == player.playing_.end()) return G_SOURCE_REMOVE;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        // Returning G_SOURCE_REMOVE already removes the watch, so the id is cleared to keep the
        // ending from removing it a second time.
        found->watch = 0;
        player.end(found, true, {});
        return G_SOURCE_REMOVE;
    }
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const std::string problem = error && error->message ? error->message : "playback failed";
        if (error) g_error_free(error);
        found->watch = 0;
        player.end(found, false, problem);
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

void SoundPlayer::end(std::list<Playing>::iterator playing, bool played, const std::string& problem) {
    // The completion is moved out and called last, when the entry is gone, so it may start another
    // sound without meeting a half-ended one.
    Finished finished = std::move(playing->finished);
    stop(playing->pipeline, playing->watch);
    playing_.erase(playing);
    if (finished) finished(played, problem);
}

}  // namespace platform::gtk
