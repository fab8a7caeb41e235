#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <string>

#include <gst/gst.h>

namespace platform::gtk {

// Plays sound files once each through GStreamer (playbin, with the desktop's audio output or
// none), on the GLib main context. The completion hears whether a sound played to its end;
// when it could not be read, decoded or played it hears GStreamer's reason. Sounds still
// playing stop when the player goes.
class SoundPlayer {
public:
    using Finished = std::function<void(bool played, const std::string& problem)>;

    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const std::filesystem::path& file, Finished finished = {});

private:
    struct Playing {
        SoundPlayer* player;
        GstElement* pipeline;
        guint watch;
        Finished finished;
    };

    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer playing);
    void end(std::list<Playing>::iterator playing, bool played, const std::string& problem);

    std::list<Playing> playing_;
};

}  // namespace platform::gtk
