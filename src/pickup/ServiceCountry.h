#pragma once

#include <optional>
#include <string>

// The countries the pickup-point service serves, with their path segments and phone codes.
enum class ServiceCountry { norway, denmark, sweden };

namespace ServiceCountries {

// "NO", "DK", "SE" exactly (upper case); none for any other code.
std::optional<ServiceCountry> fromCountryCode(const std::string& code);
// "+47", "+45", "+46"; none for any other code.
std::optional<ServiceCountry> fromPhoneCode(const std::string& phoneCode);
// "no", "dk", "se".
const char* pathSegment(ServiceCountry country);

}  // namespace ServiceCountries
