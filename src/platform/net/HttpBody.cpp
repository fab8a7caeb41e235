#include "platform/net/HttpBody.h"

namespace platform {

HttpBody HttpBody::form(const nlohmann::ordered_json& parameters, FormEncoding::Lists lists) {
    return {FormEncoding::encode(parameters, lists), formType};
}

HttpBody HttpBody::formPairs(const FormEncoding::Pairs& pairs) { return {FormEncoding::encode(pairs), formType}; }

HttpBody HttpBody::json(const nlohmann::ordered_json& value) {
    // Invalid UTF-8 in a string is replaced rather than thrown about.
    return {value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), jsonType};
}

HttpBody HttpBody::raw(std::string bytes, std::string contentType) {
    return {std::move(bytes), std::move(contentType)};
}

}  // namespace platform
