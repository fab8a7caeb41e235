#pragma once

#include <vector>

#include "model/Parcel.h"
#include "model/User.h"

namespace sandbox {

// The users and parcels the sandbox starts with and returns to at a reset.
struct SeedData {
    std::vector<SeedUser> users;
    std::vector<Parcel> parcels;
};

}  // namespace sandbox
