#pragma once

#include <string>

// The text of the key in the current environment's default string table (the key itself when
// no table has it).
std::string localizedString(const std::string& key);
