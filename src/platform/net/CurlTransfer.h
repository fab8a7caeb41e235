#pragma once

#include <cstddef>
#include <string>

#include <curl/curl.h>

#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpRequest.h"

namespace platform {

// One libcurl easy handle carrying one request at a time: sets it up (TLS always verified,
// http and https only, no proxy, no redirects of its own), collects the answer within the
// size limit, and reports what came back.
class CurlTransfer {
public:
    struct Limits {
        std::size_t maxResponseBytes = 0;
        double timeoutSeconds = 60;
        std::string extraCaFile;  // PEM trust anchors added for this session; empty for none
    };

    CurlTransfer(HttpRequest request, Limits limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // False when libcurl refused the setup; the handle must then not be started.
    bool ready() const { return ready_; }
    CURL* handle() const { return easy_; }
    const HttpRequest& request() const { return request_; }
    // Sets the handle up again for the next request of a redirect chain.
    void restart(HttpRequest request);
    // What the finished transfer got.
    HttpAnswer answer(CURLcode result) const;

private:
    bool configure();
    bool configureMethod();
    bool configureHeaders();
    void onHeaderLine(std::string_view line);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    HttpRequest request_;
    Limits limits_;
    bool ready_ = false;
    HttpHeaders received_;
    std::string body_;
    bool tooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
