#pragma once

#include <string>

namespace platform {

// The stand-alone full name of a month (1 to 12) in a language ("nb", "en-GB"), as a calendar
// heading writes it ("desember"), from ICU's locale data; English for a language it does not
// know, "" for a month out of range.
std::string standaloneMonthName(int month, const std::string& language);

}  // namespace platform
