#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// A user name and password for HTTP basic authentication; used for one load, kept nowhere.
struct BasicCredential {
    std::string user;
    std::string password;
};

// An interceptor of the loading system (the URL protocol stand-in): it takes the requests it
// can handle, marks them, adds one header field to them and to every request they are
// redirected to, and answers basic-authentication challenges on some addresses. What it adds
// and where it answers are given by its owner.
class RequestInterceptor {
public:
    struct Rules {
        std::string handledMark;  // request property set on every taken request
        std::string headerName;
        // The header's value, read on the main thread as each load starts; none adds nothing.
        std::function<std::optional<std::string>()> headerValue;
        std::string untouchedHost;  // never taken, never given the header (empty: none)
        // A challenge on an address that contains one of these is answered with the credential.
        std::vector<std::string> protectedFragments;
        std::optional<BasicCredential> credential;
    };

    // What one taken load carries to the transfer thread: plain values, no callbacks.
    struct Load {
        std::string handledMark;
        std::string headerName;
        std::optional<std::string> headerValue;
        std::string untouchedHost;
        std::vector<std::string> protectedFragments;
        std::optional<BasicCredential> credential;

        // The request a redirect leads to: unmarked, as the loading system hands it back, then
        // taken again (the header set, or removed for the untouched host).
        void redirected(HttpRequest& next) const;
        // The "Authorization" value that answers a challenge on a taken request, or none (no
        // answer: the challenge's answer goes back as it is).
        std::optional<std::string> answerFor(const HttpRequest& challenged) const;
        bool took(const HttpRequest& request) const;
    };

    // The answer to a challenge after this many refused answers for the same load.
    enum class ChallengeStep { answer, cancel };
    static constexpr int maxRefusedAnswers = 1;
    static ChallengeStep stepAfter(int refusedAnswers) {
        return refusedAnswers > maxRefusedAnswers ? ChallengeStep::cancel : ChallengeStep::answer;
    }
    // True for a 401 answer with a "Basic" challenge.
    static bool isBasicChallenge(const HttpResponse& response);

    explicit RequestInterceptor(Rules rules) : rules_(std::move(rules)) {}

    const Rules& rules() const { return rules_; }
    bool canInitWithRequest(const HttpRequest& request) const;
    bool shouldInterceptHost(const HttpRequest& request) const;
    bool isRequestAlreadyHandled(const HttpRequest& request) const;
    void setRequestAlreadyHandled(HttpRequest& request) const;
    // The load's rules; the request is taken (marked, with the header) when it can be. A
    // request that is not taken is still watched: the requests it is redirected to can be.
    Load take(HttpRequest& request) const;
    // The credential that answers a challenge on the address, or none.
    std::optional<BasicCredential> credentialFor(const std::string& address) const;

private:
    Rules rules_;
};

}  // namespace platform
