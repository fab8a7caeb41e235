#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpSession.h"

namespace platform {
class Clock;
class MainQueue;
}

// The client of the carrier's feedback service: submits a text with the logged-in user's
// name, e-mail address and phone number. Main thread; continuations run there, posted.
class RVNRavnorAPIClient {
public:
    static constexpr const char* mainBrandPath = "trakkoappFeedback";
    static constexpr const char* sisterBrandPath = "trackingappFeedback";
    // What stands for a missing e-mail address or phone number (and stays in the record).
    static constexpr const char* missingValue = " - ";

    RVNRavnorAPIClient(platform::MainQueue& queue, platform::Clock& clock, std::string baseURL, bool sisterBrand);
    // Its base is "veskoURL" for the sister brand, "ravnorURL" otherwise, read on first use.
    static RVNRavnorAPIClient& sharedClient();

    void startSubmittingTextForLoggedInUser(const std::string& text, std::function<void()> success, std::function<void()> failure);

private:
    platform::Clock& clock_;
    bool sisterBrand_;
    platform::HttpSession session_;
};
