#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// HTTP header fields in order, duplicates kept (several "Set-Cookie"); names compare without
// regard to case.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

    // The first value under the name.
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;
    bool contains(std::string_view name) const { return value(name).has_value(); }

    // Replaces every field of that name by one field (in the place of the first).
    void set(std::string_view name, std::string_view value);
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name);
    // Sets every field of other over these.
    void merge(const HttpHeaders& other);

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    bool operator==(const HttpHeaders&) const = default;

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace platform
