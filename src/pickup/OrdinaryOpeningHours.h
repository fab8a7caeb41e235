#pragma once

#include <optional>
#include <string>

class RVNPickupPoint;

// The ordinary opening hours of the detail screen: the main brand always shows the Norwegian
// text; the sister brand the Danish one for "da", the Swedish one for "sv", else the English
// one (the first two characters of the first preferred language decide). Every ", " becomes
// a line break. None when the chosen text is absent.
std::optional<std::string> ordinaryOpeningHours(const RVNPickupPoint& point, bool sisterBrand, const std::string& preferredLanguage);
