/*
 * Declares a mutex-guarded parcel list that is replaced as a whole and read through copies.
 */
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/Parcel.h"

namespace sandbox {

// Every user's parcels.
class ParcelStore {
  public:
    void reset(std::vector<Parcel> parcels);

    std::vector<Parcel> ofOwner(const std::string& username, ParcelDirection direction) const;
    std::optional<Parcel> find(const std::string& id) const;
    // Gives none for another owner's parcel or the other direction, just as for an unknown id, so
    // callers cannot tell these cases apart.
    std::optional<Parcel> findOwned(const std::string& username, const std::string& id,
                                    ParcelDirection direction) const;
    // False for an unknown parcel.
    bool setStatus(const std::string& id, ParcelStatus status);
    std::vector<Parcel> all() const;

  private:
    // Mutable so that the const lookups can lock it.
    mutable std::mutex mutex_;
    std::vector<Parcel> parcels_;
};

}  // namespace sandbox
