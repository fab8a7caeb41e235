#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

#include "http/FormCodec.h"

namespace sandbox {

struct BasicCredentials {
    std::string username;
    std::string password;
};

// The token of an "Authorization: Bearer <token>" header.
std::optional<std::string> bearerToken(const httplib::Request& req);
// The decoded pair of an "Authorization: Basic <base64(user:password)>" header.
std::optional<BasicCredentials> basicCredentials(const httplib::Request& req);
// The value of one cookie of the request's "Cookie" headers.
std::optional<std::string> cookieValue(const httplib::Request& req, std::string_view name);
// The members of the request's form-encoded body.
NameValueList formFields(const httplib::Request& req);
// The members of the request's query, in order.
NameValueList queryFields(const httplib::Request& req);

}  // namespace sandbox
