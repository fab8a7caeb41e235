// carrier-sandbox-push: the sandbox's UnifiedPush distributor on the session bus for a
// carrier-sandbox process, so that an application in a window on the same bus receives what
// that sandbox's tracking service sends to it. Runs until SIGINT or SIGTERM.
//
//   carrier-sandbox-push --settings FILE   FILE: the sandbox's settings line (sandboxControlURL)
#include <glib-unix.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gtk/app/SandboxPushDistributor.h"
#include "platform/JsonReader.h"

namespace {

std::string controlURLOf(const std::string& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "cannot read " + file;
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto settings = platform::JsonReader::read(text.str());
    if (const auto* why = std::get_if<std::string>(&settings)) {
        problem = file + ": " + *why;
        return {};
    }
    const auto& object = std::get<nlohmann::json>(settings);
    const auto url = object.is_object() ? object.find("sandboxControlURL") : object.end();
    if (url == object.end() || !url->is_string()) {
        problem = file + " names no sandboxControlURL";
        return {};
    }
    return url->get<std::string>();
}

gboolean quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--settings") {
        std::cerr << "usage: carrier-sandbox-push --settings FILE\n";
        return 2;
    }
    std::string problem;
    const std::string controlURL = controlURLOf(argv[2], problem);
    if (controlURL.empty()) {
        std::cerr << "carrier-sandbox-push: " << problem << '\n';
        return 2;
    }
    trakko::SandboxPushDistributor distributor(trakko::httpPushOutbox(controlURL));
    if (!distributor.running()) {
        std::cerr << "carrier-sandbox-push: no session bus\n";
        return 1;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    std::cerr << "carrier-sandbox-push: " << trakko::SandboxPushDistributor::busName << " delivers the pushes of "
              << controlURL << '\n';
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}
