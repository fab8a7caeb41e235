/*
 * Turns a control URL into an outbox whose take function performs one blocking HTTP GET per call
 * and parses the reply. An empty list means the device has nothing queued, while no value means
 * the request failed or the answer had the wrong shape.
 */
#include <httplib.h>

#include "gtk/app/PushOutbox.h"
#include "platform/JsonReader.h"

namespace trakko {
namespace {

constexpr int timeoutSeconds = 2;

struct ControlAddress {
    std::string origin;  // scheme, host and port
    std::string path;
};

ControlAddress split(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path == std::string::npos) return {url, ""};
    return {url.substr(0, path), url.substr(path)};
}

std::optional<std::vector<nlohmann::json>> messagesOf(const std::string& body) {
    const auto answer = platform::JsonReader::value(body);
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto messages = answer->find("messages");
    if (messages == answer->end() || !messages->is_array()) return std::nullopt;
    std::vector<nlohmann::json> objects;
    for (const auto& message : *messages) {
        // Entries that are not objects are skipped without failing the rest, and the order is
        // kept.
        if (message.is_object()) objects.push_back(message);
    }
    return objects;
}

}  // namespace

PushOutbox httpPushOutbox(const std::string& controlURL) {
    const ControlAddress address = split(controlURL);
    PushOutbox outbox;
    outbox.controlURL = controlURL;
    outbox.take = [address](const std::string& deviceId) -> std::optional<std::vector<nlohmann::json>> {
        // A client made per call leaves copies of the function with no connection to share.
        httplib::Client client(address.origin);
        client.set_connection_timeout(timeoutSeconds);
        client.set_read_timeout(timeoutSeconds);
        const auto reply = client.Get(address.path + "/push/" + deviceId);
        if (!reply || reply->status != 200) return std::nullopt;
        return messagesOf(reply->body);
    };
    return outbox;
}

}  // namespace trakko
