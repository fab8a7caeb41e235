#pragma once

#include <filesystem>

namespace platform::gtk {

// The web-process extensions of WebKit's default web context, loaded from one directory: the
// header field that the loading system's interceptor adds goes with every request a page
// sends (WebKit's "send-request", in the extension). Each web process gets the interceptor's
// current field at its launch, and again before each load. Main thread only.
class WebProcessExtensions {
public:
    static constexpr const char* requestHeaderMessage = "request-header";
    static constexpr const char* moduleName = "libtrakko-web-process-extension.so";

    // Connects to the default context once per process; later calls do nothing.
    static void prepare();
    // Sends the current field to every running web process.
    static void sendCurrentRules();
    // Beside the installed program, else the installed one, else the build tree's.
    static std::filesystem::path directory();
};

}  // namespace platform::gtk
