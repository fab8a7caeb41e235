#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sharing/RVNExpandedContactInfo.h"
#include "sharing/RVNShareType.h"

// The one component that talks to the services for sharing one parcel: asks the tracking
// service how it would reach recipients and asks it to send the share. Every call first gets
// an authorization header from the identity client. Main thread only; every continuation runs
// there. Holds nothing but the parcel's tracking number, so calls may overlap.
class RVNConsignmentSharer {
public:
    using Texts = std::optional<std::vector<std::string>>;
    using CheckSuccess = std::function<void(bool found, RVNShareType shareType)>;
    using SendSuccess = std::function<void(bool ok)>;
    using Failure = std::function<void(bool refreshTokenValid)>;

    explicit RVNConsignmentSharer(std::string consignmentID) : consignemntID_(std::move(consignmentID)) {}

    const std::string& consignemntID() const { return consignemntID_; }

    void isEmailsRegistered(const Texts& emails, const Texts& phoneNumbers, CheckSuccess success,
                            Failure failure) const;
    void shareToEmails(const Texts& emails, const Texts& phoneNumbers, const std::string& text,
                       SendSuccess success, Failure failure) const;
    // Sends to the one value: as an e-mail list when it holds "@", else as a phone list.
    void shareToContactInfo(const RVNExpandedContactInfo& info, const std::string& text, SendSuccess success,
                            Failure failure) const;

    // The one-element lists for a single value: (e-mails, phones).
    static std::pair<Texts, Texts> listsForValue(const std::string& value);

private:
    std::string consignemntID_;
};
