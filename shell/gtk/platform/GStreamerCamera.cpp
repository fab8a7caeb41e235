/*
 * Runs a GStreamer pipeline that produces grey frames and passes the newest one to a handler on
 * the main queue. start, showStillImage and authorizationChanged lead to startPipeline, which
 * needs an authorized status and builds either the still picture's pipeline or the camera's.
 * Frames go from sampleArrived on the streaming thread through a shared Delivery, whose mutex
 * guards the waiting frame. stopPipeline must bring the pipeline to NULL before it lets go of the
 * Delivery, because the sink's callback holds only a raw pointer to it.
 */
#include "gtk/platform/GStreamerCamera.h"

#include <filesystem>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/video/video.h>

namespace platform::gtk {

// What the streaming thread hands to the main queue: the newest frame, one post at a time.
struct GStreamerCamera::Delivery : std::enable_shared_from_this<Delivery> {
    MainQueue& queue;
    GStreamerCamera* owner;  // main thread only; null once the pipeline is stopped
    std::mutex mutex;
    // Overwritten by each newer frame, and emptied when the queued task takes it.
    std::shared_ptr<const GreyImage> waiting;
    // True from the post until the queued task runs, which keeps at most one task of this delivery
    // outstanding.
    bool posted = false;

    Delivery(MainQueue& q, GStreamerCamera* o) : queue(q), owner(o) {}
};

namespace {

constexpr int sceneWidth = 640;
constexpr int sceneHeight = 480;
constexpr const char* grayCaps = "video/x-raw,format=GRAY8,pixel-aspect-ratio=1/1";

// Copies the picture into memory of its own, so the sample can be released at once. Null when the
// caps do not describe video or the buffer cannot be mapped.
std::shared_ptr<const GreyImage> copyFrame(GstSample* sample) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) return nullptr;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) return nullptr;
    auto image = std::make_shared<GreyImage>(GreyImage::filled(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), 0));
    const auto* source = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    for (int row = 0; row < image->height; ++row) {
        // The mapped frame may pad its rows, so each row is located by the stride and just the
        // visible width is taken; one block copy would skew the picture.
        std::copy_n(source + static_cast<std::size_t>(row) * stride, image->width,
                    image->pixels.begin() + static_cast<std::ptrdiff_t>(row) * image->width);
    }
    gst_video_frame_unmap(&frame);
    return image;
}

GstElement* make(const char* factory, const char* name = nullptr) { return gst_element_factory_make(factory, name); }

// The camera source this machine offers: PipeWire's, else v4l2src when a device exists.
const char* cameraSourceFactory() {
    // This tests for an installed plugin, not for an attached camera; an error once the pipeline
    // exists is handled in busMessage. The lookup returns a reference, which is released because
    // only the name is needed.
    if (GstElementFactory* pipewire = gst_element_factory_find("pipewiresrc")) {
        gst_object_unref(pipewire);
        return "pipewiresrc";
    }
    // The overload with an error code does not throw, so a failed lookup counts as no device.
    std::error_code ignored;
    if (std::filesystem::exists("/dev/video0", ignored)) return "v4l2src";
    return nullptr;
}

}  // namespace

GStreamerCamera::GStreamerCamera(MainQueue& queue)
    : queue_(queue), scene_(std::make_shared<const GreyImage>(GreyImage::filled(sceneWidth, sceneHeight, 180))) {
    gst_init(nullptr, nullptr);
}

GStreamerCamera::~GStreamerCamera() { stopPipeline(); }

bool GStreamerCamera::machineHasCamera() {
    // Static, so it may run before any camera object exists and has to initialise GStreamer
    // itself; calling gst_init again is harmless.
    gst_init(nullptr, nullptr);
    return cameraSourceFactory() != nullptr;
}

void GStreamerCamera::authorizationChanged() {
    // running_ is left as it is, so a later authorization brings the frames back without another
    // start().
    stopPipeline();
    if (running_) startPipeline();
}

void GStreamerCamera::start(FrameHandler handler) {
    // The handler is replaced even while running: the pipeline carries on and its next frame goes
    // to the new handler.
    handler_ = std::move(handler);
    if (running_) return;
    running_ = true;
    // While the status is anything but authorized, startPipeline returns at once;
    // authorizationChanged is where it is tried again.
    access_.askIfUndetermined();
    startPipeline();
}

void GStreamerCamera::stop() {
    running_ = false;
    handler_ = nullptr;
    stopPipeline();
}

void GStreamerCamera::showStillImage(std::shared_ptr<const GreyImage> image) {
    // A null image removes the still picture, so the restart goes back to the camera.
    still_ = std::move(image);
    stopPipeline();
    if (running_) startPipeline();
}

void GStreamerCamera::startPipeline() { startPipeline(still_.get()); }

void GStreamerCamera::startPipeline(const GreyImage* still) {
    if (access_.status() != CameraAuthorization::authorized) return;
    // Has to exist before the pipeline is built, since connectSink gives its address to the sink.
    delivery_ = std::make_shared<Delivery>(queue_, this);
    const bool built = still ? buildStillPipeline(*still) : buildCameraPipeline() || buildStillPipeline(*scene_);
    if (!built) {
        delivery_.reset();
        return;
    }
    GstBus* bus = gst_element_get_bus(pipeline_);
    busWatch_ = gst_bus_add_watch(bus, &GStreamerCamera::busMessage, this);
    gst_object_unref(bus);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

// The streaming thread has ended when the pipeline is down: only then does its delivery go.
void GStreamerCamera::stopPipeline() {
    // The watch goes first, so no message from the pipeline being shut down reaches busMessage.
    if (busWatch_ != 0) g_source_remove(busWatch_);
    busWatch_ = 0;
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    pipeline_ = nullptr;
    if (delivery_) {
        std::lock_guard lock(delivery_->mutex);
        delivery_->owner = nullptr;
    }
    delivery_.reset();
    sourceName_.clear();
}

// source ! videoconvert ! videoscale ! GRAY8 at most 1280 × 720 ! appsink
bool GStreamerCamera::buildCameraPipeline() {
    const char* factory = cameraSourceFactory();
    if (!factory) return false;
    pipeline_ = gst_pipeline_new("camera");
    GstElement* source = make(factory);
    GstElement* convert = make("videoconvert");
    GstElement* scale = make("videoscale");
    GstElement* filter = make("capsfilter");
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=GRAY8,width=[1,1280],height=[1,720]");
    // The filter takes its own reference to the caps, so the local one is released afterwards.
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    gst_bin_add_many(GST_BIN(pipeline_), source, convert, scale, filter, nullptr);
    const bool linked = gst_element_link_many(source, convert, scale, filter, nullptr) && connectSink(filter);
    sourceName_ = factory;
    if (!linked) stopPipeline();
    return linked;
}

// appsrc (one GRAY8 picture) ! imagefreeze ! 30 frames a second ! videoconvert ! appsink
bool GStreamerCamera::buildStillPipeline(const GreyImage& image) {
    pipeline_ = gst_pipeline_new("still");
    GstElement* source = make("appsrc");
    GstElement* freeze = make("imagefreeze");
    GstElement* rate = make("capsfilter");
    GstElement* convert = make("videoconvert");
    // A frame rate of 0/1 marks a picture without a fixed rate; imagefreeze repeats it, and the
    // caps filter below sets the 30 frames a second.
    GstCaps* sourceCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "GRAY8", "width", G_TYPE_INT,
                                              image.width, "height", G_TYPE_INT, image.height, "framerate",
                                              GST_TYPE_FRACTION, 0, 1, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(source, "caps", sourceCaps, "format", GST_FORMAT_TIME, nullptr);
    gst_caps_unref(sourceCaps);
    GstCaps* rateCaps = gst_caps_from_string("video/x-raw,framerate=30/1");
    g_object_set(rate, "caps", rateCaps, nullptr);
    gst_caps_unref(rateCaps);
    gst_bin_add_many(GST_BIN(pipeline_), source, freeze, rate, convert, nullptr);
    if (!gst_element_link_many(source, freeze, rate, convert, nullptr) || !connectSink(convert)) {
        stopPipeline();
        return false;
    }
    // GStreamer rows of GRAY8 are padded to 4 bytes.
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_GRAY8, static_cast<guint>(image.width),
                              static_cast<guint>(image.height));
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&info), nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    for (int row = 0; row < image.height; ++row) {
        // The image is packed but the buffer's rows are padded, so the offsets differ: at a width
        // of 638, row 1 starts at 638 in the image and at 640 in the buffer.
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width, image.width,
                    map.data + static_cast<std::size_t>(row) * GST_VIDEO_INFO_PLANE_STRIDE(&info, 0));
    }
    gst_buffer_unmap(buffer, &map);
    // The push takes ownership of the buffer, so it is not released here. The end of stream says
    // that no second picture follows.
    gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
    gst_app_src_end_of_stream(GST_APP_SRC(source));
    // busMessage compares this name to tell a still pipeline from a camera's.
    sourceName_ = "still";
    return true;
}

bool GStreamerCamera::connectSink(GstElement* upstream) {
    GstElement* sink = make("appsink");
    GstCaps* caps = gst_caps_from_string(grayCaps);
    // One buffer with drop on keeps the newest frame when pulling lags behind, instead of blocking
    // the pipeline. Without emit-signals the new-sample handler would not be called.
    g_object_set(sink, "caps", caps, "max-buffers", 1, "drop", TRUE, "sync", TRUE, "emit-signals", TRUE, nullptr);
    gst_caps_unref(caps);
    g_signal_connect(sink, "new-sample", G_CALLBACK(&GStreamerCamera::sampleArrived), delivery_.get());
    gst_bin_add(GST_BIN(pipeline_), sink);
    return gst_element_link(upstream, sink);
}

// On the streaming thread.
GstFlowReturn GStreamerCamera::sampleArrived(GstElement* sink, gpointer data) {
    auto* delivery = static_cast<Delivery*>(data);
    GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink));
    if (!sample) return GST_FLOW_OK;
    auto frame = copyFrame(sample);
    gst_sample_unref(sample);
    // An unreadable frame is skipped; returning OK keeps the stream running.
    if (!frame) return GST_FLOW_OK;
    std::lock_guard lock(delivery->mutex);
    // Stored even when a task is already queued, which then delivers this one: if frames 1, 2 and
    // 3 arrive before the task runs, the handler sees only 3.
    delivery->waiting = std::move(frame);
    if (delivery->posted || !delivery->owner) return GST_FLOW_OK;
    delivery->posted = true;
    // The task holds a weak reference, so one that runs after stopPipeline finds no delivery and
    // returns.
    delivery->queue.post([weak = delivery->weak_from_this()] {
        auto shared = weak.lock();
        if (!shared) return;
        std::shared_ptr<const GreyImage> next;
        GStreamerCamera* owner = nullptr;
        {
            std::lock_guard inner(shared->mutex);
            shared->posted = false;
            next = std::move(shared->waiting);
            owner = shared->owner;
        }
        // Copied and called outside the lock, because the handler may call stop(), which locks the
        // same mutex and clears handler_.
        FrameHandler handler = owner ? owner->handler_ : nullptr;
        if (handler && next) handler(std::move(next));
    });
    return GST_FLOW_OK;
}

// A camera that fails (busy, gone, refused) gives way to the still scene.
gboolean GStreamerCamera::busMessage(GstBus*, GstMessage* message, gpointer self) {
    auto* camera = static_cast<GStreamerCamera*>(self);
    // An error in a still pipeline is left alone, since the fallback is a still pipeline too.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR || camera->sourceName_ == "still") return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE drops the watch, so its id is forgotten here; otherwise
    // stopPipeline would remove it a second time.
    camera->busWatch_ = 0;
    // Posted because the watch is still being dispatched at this point. The weak life_ shows
    // whether the camera was destroyed before the task runs.
    camera->queue_.post([camera, life = std::weak_ptr<int>(camera->life_)] {
        if (life.expired()) return;
        camera->stopPipeline();
        if (camera->running_) camera->startPipeline(camera->scene_.get());
    });
    return G_SOURCE_REMOVE;
}

}  // namespace platform::gtk
