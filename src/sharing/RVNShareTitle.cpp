/*
 * Picks the text key for a share's heading and fills in the name. A named share type decides by
 * itself; with RVNShareTypeNone the recipient's values decide.
 */
#include "sharing/RVNShareTitle.h"

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/StringFormat.h"
#include "sharing/RVNShareType.h"
#include "sharing/SharingTextClassification.h"

namespace RVNShareTitle {
namespace {

// RVNShareTypeNone also falls into the default, so callers must deal with it first.
std::optional<std::string> keyForNamedType(int shareType) {
    switch (shareType) {
        case RVNShareTypeSMS: return smsKey;
        case RVNShareTypeEmail: return emailKey;
        case RVNShareTypePush: return hasAppKey;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> keyForContact(int shareType, const platform::Person& person) {
    // A contact with neither e-mail nor phone values gets the SMS key as well.
    if (shareType == RVNShareTypeNone) return person.emails.empty() ? smsKey : emailKey;
    return keyForNamedType(shareType);
}

std::optional<std::string> keyForValue(int shareType, const std::optional<std::string>& value) {
    // A missing value is replaced by "@", which classifies as mail and so leads to the e-mail key.
    if (shareType == RVNShareTypeNone) return keyForContactValue(value.value_or("@"));
    return keyForNamedType(shareType);
}

std::string keyForContactValue(const std::string& value) { return rvn_isMailValue(value) ? emailKey : smsKey; }

std::string localized(const std::string& key) { return platform::Environment::current().localization().lookup(key); }

std::string titleWithKey(const std::string& key, const std::string& name) {
    return platform::stringWithFormat(localized(key), {name});
}

}  // namespace RVNShareTitle
