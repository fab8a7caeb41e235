/*
 * Takes one HTTP request through a libcurl easy handle. configure writes the request and limits
 * into the handle; while the transfer runs, libcurl calls onHeader and onBody, which fill
 * received_ and body_, and answer turns those into the result. libcurl keeps pointers to this
 * object, its error buffer, header list and request body, so none of them may move or go away
 * during a transfer. restart reuses the handle for another request and must not be called while a
 * transfer is running.
 */
#include "platform/net/CurlTransfer.h"

#include <algorithm>

#include "platform/net/CurlErrors.h"

namespace platform {
namespace {

// The result is a view into the same characters; for header lines this also strips the closing CR
// LF.
std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, Limits limits)
    : easy_(curl_easy_init()), request_(std::move(request)), limits_(std::move(limits)) {
    // Setup is skipped when no handle could be created, so configure can rely on easy_ being
    // non-null.
    ready_ = easy_ != nullptr && configure();
}

CurlTransfer::~CurlTransfer() {
    // The list belongs to this object, as libcurl only borrows it. Freeing a null list is allowed.
    curl_slist_free_all(headerList_);
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
}

void CurlTransfer::restart(HttpRequest request) {
    request_ = std::move(request);
    // Resetting clears every option, so a HEAD or custom method from the last request can't leak
    // into the next, and the handle lets go of the header list before it is freed. Open
    // connections survive the reset and can be reused.
    curl_easy_reset(easy_);
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
    // Without clearing these, the next answer would begin with the previous one's headers and
    // body, and an old size failure would be reported again.
    received_ = {};
    body_.clear();
    tooLarge_ = false;
    errorBuffer_[0] = '\0';
    ready_ = configure();
}

bool CurlTransfer::configure() {
    // 2.5 seconds become 2500. The floor of 1 matters because libcurl reads a total timeout of 0
    // as no limit at all.
    const auto millis = static_cast<long>(std::max(1.0, limits_.timeoutSeconds * 1000.0));
    // libcurl copies string options, so the temporary string may end with this statement. The POST
    // body set in configureMethod is the exception.
    bool ok = curl_easy_setopt(easy_, CURLOPT_URL, request_.url.string().c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // Redirect answers come back as they are, which lets the caller choose the next request and
    // its headers.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    // Keeps libcurl from using signals for timeouts, which doesn't work well in a program with
    // several threads.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Requests go where their address says, never through a proxy named by the environment.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_PROXY, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    // The value 2 requires the certificate to name the host being contacted, in addition to the
    // chain check above.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // The file replaces the default bundle; the system's certificate directory stays trusted.
    if (!limits_.extraCaFile.empty()) {
        ok = ok && curl_easy_setopt(easy_, CURLOPT_CAINFO, limits_.extraCaFile.c_str()) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, millis) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, millis) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    // This can only act on a length the server announces; onBody applies the same limit to the
    // bytes that really arrive.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(limits_.maxResponseBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_PRIVATE, this) == CURLE_OK;
    return ok && configureMethod() && configureHeaders();
}

bool CurlTransfer::configureMethod() {
    const std::string& method = request_.method;
    // A GET that has a body goes on to the general case, where the body is attached and the method
    // name is set back to GET.
    if (method == "GET" && request_.body.empty()) return curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Tells libcurl not to wait for a body, since an answer to HEAD has none. A body in the
    // request is not sent.
    if (method == "HEAD") return curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L) == CURLE_OK;
    // Giving the size lets the body contain zero bytes, as libcurl would otherwise stop at the
    // first one. The data is not copied, so request_ must keep it until the transfer ends.
    bool ok = curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(request_.body.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data()) == CURLE_OK;
    // Setting the body has already made this a POST; this changes only the method name that is
    // sent.
    if (method != "POST") ok = ok && curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str()) == CURLE_OK;
    return ok;
}

bool CurlTransfer::configureHeaders() {
    const auto append = [this](const std::string& line) {
        // On failure the result is null and the old list is intact, so the member is replaced only
        // on success and can still be freed.
        curl_slist* grown = curl_slist_append(headerList_, line.c_str());
        if (grown != nullptr) headerList_ = grown;
        return grown != nullptr;
    };
    bool ok = true;
    for (const auto& [name, value] : request_.headers.fields()) {
        // libcurl reads "Name:" without a value as an order to leave that header out, and "Name;"
        // as a header with an empty value. The two lines further down use the first form.
        ok = ok && append(value.empty() ? name + ";" : name + ": " + value);
    }
    // libcurl would add these on its own; the request goes out as described.
    if (!request_.headers.contains("Expect")) ok = ok && append("Expect:");
    if (!request_.headers.contains("Content-Type")) ok = ok && append("Content-Type:");
    return ok && curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_) == CURLE_OK;
}

std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    // With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole and body_ stays at
    // 900. Returning 0 makes libcurl abort, and the flag records why.
    if (transfer->body_.size() + bytes > transfer->limits_.maxResponseBytes) {
        transfer->tooLarge_ = true;
        return 0;
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->onHeaderLine(std::string_view(data, size * count));
    return size * count;
}

void CurlTransfer::onHeaderLine(std::string_view line) {
    // Each status line starts a new answer (after a "100 Continue", say).
    if (line.starts_with("HTTP/")) {
        received_ = {};
        return;
    }
    const auto colon = line.find(':');
    // Drops the blank line that ends the headers and lines without a name. Splitting at the first
    // colon keeps later ones, as in a URL, within the value.
    if (colon == std::string_view::npos || colon == 0) return;
    received_.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
}

HttpAnswer CurlTransfer::answer(CURLcode result) const {
    HttpAnswer answer;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // A status of 0 means no answer arrived, so response stays empty. A transfer that broke off
    // later can carry both a partial response and an error.
    if (status != 0) answer.response = HttpResponse{static_cast<int>(status), received_, body_, request_.url};
    if (result == CURLE_OK) return answer;
    long osErrno = 0;
    curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
    // The buffer may be empty, in which case toError falls back to libcurl's general text.
    std::string detail = tooLarge_ || result == CURLE_FILESIZE_EXCEEDED
                             ? "the answer is larger than " + std::to_string(limits_.maxResponseBytes) + " bytes"
                             : std::string(errorBuffer_);
    answer.error = CurlErrors::toError(result, osErrno, tooLarge_, request_.url.string(), std::move(detail));
    return answer;
}

}  // namespace platform
