#pragma once

#include <string>

namespace sandbox {

// True when two phone numbers name the same line: blanks, dashes and dots are ignored, "00"
// counts as "+", and a number without country code matches the national part of one with it
// (a leading "0" of the national part is dropped).
bool samePhoneNumber(const std::string& a, const std::string& b);

}  // namespace sandbox
