/*
 * Holds the parcels in one list and searches it from the front under a mutex. Lookups return
 * copies, so changing a found parcel leaves the store as it was; setStatus is the way to change
 * one in place. If an id occurred twice, the first entry would be found and updated.
 */
#include "state/ParcelStore.h"

namespace sandbox {

void ParcelStore::reset(std::vector<Parcel> parcels) {
    std::lock_guard lock(mutex_);
    parcels_ = std::move(parcels);
}

std::vector<Parcel> ParcelStore::ofOwner(const std::string& username,
                                         ParcelDirection direction) const {
    std::lock_guard lock(mutex_);
    std::vector<Parcel> owned;
    for (const auto& parcel : parcels_) {
        if (parcel.owner == username && parcel.direction == direction) owned.push_back(parcel);
    }
    return owned;
}

std::optional<Parcel> ParcelStore::find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const auto& parcel : parcels_) {
        if (parcel.id == id) return parcel;
    }
    return std::nullopt;
}

std::optional<Parcel> ParcelStore::findOwned(const std::string& username, const std::string& id,
                                             ParcelDirection direction) const {
    // No lock is taken here because find takes it, and std::mutex must not be locked twice by one
    // thread. The checks then work on the copy.
    auto parcel = find(id);
    if (!parcel || parcel->owner != username || parcel->direction != direction) return std::nullopt;
    return parcel;
}

bool ParcelStore::setStatus(const std::string& id, ParcelStatus status) {
    std::lock_guard lock(mutex_);
    for (auto& parcel : parcels_) {
        if (parcel.id == id) {
            parcel.status = status;
            return true;
        }
    }
    return false;
}

std::vector<Parcel> ParcelStore::all() const {
    std::lock_guard lock(mutex_);
    return parcels_;
}

}  // namespace sandbox
