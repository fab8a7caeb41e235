#pragma once

#include <filesystem>

#include "model/SeedData.h"

namespace sandbox {

// Reads a data set from a JSON file ({"users": [...], "parcels": [...]}, see the README);
// throws std::runtime_error naming the file and the faulty entry.
SeedData loadSeedFile(const std::filesystem::path& file);

}  // namespace sandbox
