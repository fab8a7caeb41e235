#pragma once

#include <span>
#include <string>

namespace sandbox {

struct Town {
    const char* name;
    const char* countryCode;  // ISO 3166-1 alpha-2, upper case
    double latitude;
    double longitude;
    int postalCode;  // the first postal code of the centre, as a number
    const char* municipality;
    int pickupPoints;  // how many pickup points the data set places around it
};

// Towns of Norway, Denmark and Sweden with pickup points, and a few neighbours without.
std::span<const Town> towns();
// The country's own name ("Norge" for "NO").
std::string countryName(const std::string& countryCode);
// The postal code as the country writes it ("0150", "1050", "111 20").
std::string formatPostalCode(const std::string& countryCode, int code);

// Great-circle distance in kilometres.
double distanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB);

}  // namespace sandbox
