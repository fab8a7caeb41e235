/*
 * Translates between countries and their codes by scanning one small table, so the lookups cannot
 * disagree about a country. Comparison is exact: "no" or "47" finds nothing.
 */
#include "pickup/ServiceCountry.h"

namespace ServiceCountries {
namespace {

struct Row {
    ServiceCountry country;
    const char* code;
    const char* segment;
    const char* phoneCode;
};

constexpr Row rows[] = {
    {ServiceCountry::norway, "NO", "no", "+47"},
    {ServiceCountry::denmark, "DK", "dk", "+45"},
    {ServiceCountry::sweden, "SE", "se", "+46"},
};

}  // namespace

std::optional<ServiceCountry> fromCountryCode(const std::string& code) {
    for (const Row& row : rows) {
        if (code == row.code) return row.country;
    }
    return std::nullopt;
}

std::optional<ServiceCountry> fromPhoneCode(const std::string& phoneCode) {
    for (const Row& row : rows) {
        if (phoneCode == row.phoneCode) return row.country;
    }
    return std::nullopt;
}

const char* pathSegment(ServiceCountry country) {
    for (const Row& row : rows) {
        if (row.country == country) return row.segment;
    }
    // Not reached while every enumerator has a row; a country added without one would silently get
    // Norway's segment.
    return "no";
}

}  // namespace ServiceCountries
