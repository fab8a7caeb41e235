#pragma once

#include <optional>
#include <string>

#include "platform/contacts/Person.h"

// The text keys of a share's title, by share type; each text holds one "%@".
namespace RVNShareTitle {

inline constexpr const char* smsKey = "SHARE_HEADER_TITLE_SHARETO_NO_APP_SMS";
inline constexpr const char* emailKey = "SHARE_HEADER_TITLE_SHARETO_NO_APP_EMAIL";
inline constexpr const char* hasAppKey = "SHARE_HEADER_TITLE_SHARETO_HAS_APP";

// For a contact: with no method named, e-mail when it has an e-mail value, else SMS.
std::optional<std::string> keyForContact(int shareType, const platform::Person& person);
// For a value: with no method named, SMS for a value without "@", else e-mail (also when there
// is no value).
std::optional<std::string> keyForValue(int shareType, const std::optional<std::string>& value);
// The title for a contact value: SMS for a value without "@", else e-mail.
std::string keyForContactValue(const std::string& value);

// The key's text in the user's language.
std::string localized(const std::string& key);
// The key's text with the name in place of its "%@".
std::string titleWithKey(const std::string& key, const std::string& name);

}  // namespace RVNShareTitle
