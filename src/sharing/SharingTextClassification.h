#pragma once

#include <string_view>

// How the share flow tells typed and stored values apart.

// An e-mail address for the share flow: the value holds "@" anywhere. Any other value is a
// phone number.
bool rvn_isMailValue(std::string_view value);

// Whether typed text can be shared to: any text with "@", or a text of at least 8 characters
// that is an optional sign, then nothing, "0" or digits not starting with "0", then optionally
// a point and digits.
bool rvn_isMailOrPhoneNumber(std::string_view text);
