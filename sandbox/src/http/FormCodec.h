#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sandbox/RecordedRequest.h"

namespace sandbox {

// "application/x-www-form-urlencoded" text into its members, in order ("+" is a blank).
NameValueList parseForm(std::string_view text);
// Every value of `name`, in order.
std::vector<std::string> valuesOf(const NameValueList& fields, std::string_view name);
// The first value of `name`, or "".
std::string valueOf(const NameValueList& fields, std::string_view name);
// The values of a list member sent either as repeated "name" or as repeated "name[]".
std::vector<std::string> listOf(const NameValueList& fields, std::string_view name);
// Percent-encodes everything but the unreserved characters of RFC 3986.
std::string percentEncode(std::string_view text);

}  // namespace sandbox
