/*
 * Builds a map annotation from a pickup point record.
 */
#include "pickup/KDVPickupPointAnnotation.h"

// The coordinate is read before the record is moved into its member, so coordinate_ must stay
// declared first. An absent name gives an empty title.
KDVPickupPointAnnotation::KDVPickupPointAnnotation(std::shared_ptr<RVNPickupPoint> pickupPoint)
    : coordinate_{pickupPoint->latitudeValue(), pickupPoint->longitudeValue()},
      pickupPoint_(std::move(pickupPoint)),
      title_(pickupPoint_->name.value_or("")) {}
