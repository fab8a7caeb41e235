#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// A misbehaviour armed for the next requests on one path.
struct Fault {
    enum class Kind {
        Delay,          // answers normally, after the delay
        Status,         // answers with `status` and a JSON error body
        Drop,           // closes the connection without answering
        MalformedBody,  // answers 200 with a body that is not valid JSON
        OversizedBody,  // answers 200 with `oversizedBytes` of JSON
    };

    Kind kind = Kind::Status;
    int status = 500;
    double delaySeconds = 0;  // waited before every kind of answer
    std::size_t oversizedBytes = 8u << 20;
    int count = 1;  // how many of the next requests it hits

    nlohmann::json toJson() const;
    // The fault a control request describes, or none when it is not a valid description.
    static std::optional<Fault> fromJson(const nlohmann::json& description, std::string& error);
};

}  // namespace sandbox
