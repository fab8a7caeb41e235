#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/contacts/Person.h"
#include "sharing/RVNExpandedContactInfo.h"

// Whom a share goes to: a contact with all its values, one value of a contact, or a value the
// user typed (already known to be an e-mail address or a phone number).
using RVNPersonRecord = std::shared_ptr<const platform::Person>;
using RVNShareRecipient = std::variant<RVNPersonRecord, RVNExpandedContactInfo, std::string>;
