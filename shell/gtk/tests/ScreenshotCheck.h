#pragma once

#include <filesystem>
#include <string>

namespace gtk_testing {

// Where the gtk tests leave their screenshots (below the build tree), made on first use.
std::filesystem::path screenshotDirectory();
// How many different colours a PNG holds (0 when it cannot be read); a blank or unrendered
// window has one or two.
std::size_t distinctColours(const std::filesystem::path& png);

}  // namespace gtk_testing
