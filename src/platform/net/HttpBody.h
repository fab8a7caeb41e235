#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/FormEncoding.h"

namespace platform {

// The bytes of a request body and the content type they are sent with (unless the request
// names its own "Content-Type").
struct HttpBody {
    std::string bytes;
    std::string contentType;

    static constexpr const char* formType = "application/x-www-form-urlencoded";
    static constexpr const char* jsonType = "application/json";

    static HttpBody form(const nlohmann::ordered_json& parameters,
                         FormEncoding::Lists lists = FormEncoding::Lists::bracketed);
    static HttpBody formPairs(const FormEncoding::Pairs& pairs);
    static HttpBody json(const nlohmann::ordered_json& value);
    static HttpBody raw(std::string bytes, std::string contentType);
};

}  // namespace platform
