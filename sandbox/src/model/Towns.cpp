/*
 * Holds the fixed table of towns and the geographic helpers that go with it: country names, postal
 * code formats and distances. Postal codes are stored as plain numbers and get their leading zeros
 * and spacing back when they are formatted. The table also steers the pickup point generator,
 * which reads the rows in order and takes the number of points from each.
 */
#include "model/Towns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace sandbox {
namespace {

// The order of the rows matters: generated identifiers and random draws follow it, so inserting or
// moving a town with points changes the points of later towns. Codes are written without leading
// zeros, 150 for "0150", because a leading zero would make the literal octal. Towns with 0 points
// add nothing to the generated data.
constexpr std::array kTowns{
    Town{"Oslo", "NO", 59.9139, 10.7522, 150, "Oslo", 30},
    Town{"Bergen", "NO", 60.3913, 5.3221, 5003, "Bergen", 18},
    Town{"Trondheim", "NO", 63.4305, 10.3951, 7011, "Trondheim", 14},
    Town{"Stavanger", "NO", 58.9700, 5.7331, 4006, "Stavanger", 12},
    Town{"Kristiansand", "NO", 58.1467, 7.9956, 4610, "Kristiansand", 8},
    Town{"Drammen", "NO", 59.7439, 10.2045, 3015, "Drammen", 8},
    Town{"Fredrikstad", "NO", 59.2181, 10.9298, 1606, "Fredrikstad", 6},
    Town{"Tromsø", "NO", 69.6492, 18.9553, 9008, "Tromsø", 6},
    Town{"Sandnes", "NO", 58.8524, 5.7352, 4306, "Sandnes", 5},
    Town{"Bodø", "NO", 67.2804, 14.4049, 8006, "Bodø", 5},
    Town{"Ålesund", "NO", 62.4722, 6.1495, 6002, "Ålesund", 5},
    Town{"Hamar", "NO", 60.7945, 11.0680, 2317, "Hamar", 4},
    Town{"Lillehammer", "NO", 61.1153, 10.4662, 2609, "Lillehammer", 4},
    Town{"Tønsberg", "NO", 59.2675, 10.4076, 3110, "Tønsberg", 4},
    Town{"Haugesund", "NO", 59.4138, 5.2680, 5528, "Haugesund", 4},
    Town{"Moss", "NO", 59.4340, 10.6577, 1530, "Moss", 3},
    Town{"Alta", "NO", 69.9689, 23.2716, 9510, "Alta", 2},
    Town{"Kirkenes", "NO", 69.7271, 30.0450, 9900, "Sør-Varanger", 2},
    Town{"København", "DK", 55.6761, 12.5683, 1050, "København", 30},
    Town{"Aarhus", "DK", 56.1629, 10.2039, 8000, "Aarhus", 16},
    Town{"Odense", "DK", 55.4038, 10.4024, 5000, "Odense", 12},
    Town{"Aalborg", "DK", 57.0488, 9.9217, 9000, "Aalborg", 10},
    Town{"Esbjerg", "DK", 55.4765, 8.4594, 6700, "Esbjerg", 6},
    Town{"Randers", "DK", 56.4607, 10.0364, 8900, "Randers", 5},
    Town{"Kolding", "DK", 55.4904, 9.4722, 6000, "Kolding", 5},
    Town{"Vejle", "DK", 55.7093, 9.5357, 7100, "Vejle", 5},
    Town{"Horsens", "DK", 55.8607, 9.8503, 8700, "Horsens", 4},
    Town{"Roskilde", "DK", 55.6415, 12.0803, 4000, "Roskilde", 4},
    Town{"Stockholm", "SE", 59.3293, 18.0686, 11120, "Stockholm", 30},
    Town{"Göteborg", "SE", 57.7089, 11.9746, 41101, "Göteborg", 20},
    Town{"Malmö", "SE", 55.6050, 13.0038, 21120, "Malmö", 16},
    Town{"Uppsala", "SE", 59.8586, 17.6389, 75310, "Uppsala", 10},
    Town{"Västerås", "SE", 59.6099, 16.5448, 72211, "Västerås", 6},
    Town{"Örebro", "SE", 59.2753, 15.2134, 70210, "Örebro", 6},
    Town{"Linköping", "SE", 58.4108, 15.6214, 58222, "Linköping", 6},
    Town{"Helsingborg", "SE", 56.0465, 12.6945, 25220, "Helsingborg", 6},
    Town{"Norrköping", "SE", 58.5877, 16.1924, 60224, "Norrköping", 5},
    Town{"Jönköping", "SE", 57.7826, 14.1618, 55320, "Jönköping", 5},
    Town{"Umeå", "SE", 63.8258, 20.2630, 90326, "Umeå", 5},
    Town{"Lund", "SE", 55.7047, 13.1910, 22221, "Lund", 5},
    Town{"Östersund", "SE", 63.1792, 14.6357, 83130, "Östersund", 3},
    Town{"Luleå", "SE", 65.5848, 22.1547, 97231, "Luleå", 3},
    Town{"Kiruna", "SE", 67.8558, 20.2253, 98131, "Kiruna", 2},
    Town{"Helsinki", "FI", 60.1699, 24.9384, 100, "Helsinki", 0},
    Town{"Tallinn", "EE", 59.4370, 24.7536, 10111, "Tallinn", 0},
    Town{"Hamburg", "DE", 53.5511, 9.9937, 20095, "Hamburg", 0},
    Town{"Berlin", "DE", 52.5200, 13.4050, 10117, "Berlin", 0},
    Town{"Reykjavík", "IS", 64.1466, -21.9426, 101, "Reykjavíkurborg", 0},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it or pointers to its
// rows.
std::span<const Town> towns() {
    return kTowns;
}

// An unlisted code comes back unchanged, so "FR" gives "FR".
std::string countryName(const std::string& countryCode) {
    if (countryCode == "NO") return "Norge";
    if (countryCode == "DK") return "Danmark";
    if (countryCode == "SE") return "Sverige";
    if (countryCode == "FI") return "Suomi";
    if (countryCode == "EE") return "Eesti";
    if (countryCode == "DE") return "Deutschland";
    if (countryCode == "IS") return "Ísland";
    return countryCode;
}

// The remainders cap the number of digits, so a code that is too large loses its leading digits
// instead of widening the text.
std::string formatPostalCode(const std::string& countryCode, int code) {
    char text[16];
    if (countryCode == "SE") {
        // 11120 splits into 111 and 20, giving "111 20"; the padding keeps zeros, so 11105 gives
        // "111 05".
        std::snprintf(text, sizeof text, "%03d %02d", code / 100 % 1000, code % 100);
    } else if (countryCode == "FI" || countryCode == "EE" || countryCode == "DE") {
        // Helsinki's 100 becomes "00100".
        std::snprintf(text, sizeof text, "%05d", code % 100000);
    } else if (countryCode == "IS") {
        std::snprintf(text, sizeof text, "%03d", code % 1000);
    } else {
        // Norway and Denmark end up here, as does any country not named above: 150 becomes "0150".
        std::snprintf(text, sizeof text, "%04d", code % 10000);
    }
    return text;
}

// Uses the haversine formula on a sphere. For points one degree of latitude apart, h is the
// squared sine of half a degree, and the result is about 111.2 km, the figure the generator uses
// to place points. Longitudes on either side of 180 degrees need no special case, because the
// squared sine is the same for a difference of 358 degrees as for -2.
double distanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    constexpr double kEarthRadiusKm = 6371.0;
    constexpr double kRadians = M_PI / 180.0;
    const double dLat = (latitudeB - latitudeA) * kRadians;
    const double dLon = (longitudeB - longitudeA) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitudeA * kRadians) * std::cos(latitudeB * kRadians) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root slightly above 1 for points on opposite sides of the globe, where
    // asin would return NaN; the minimum prevents that.
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace sandbox
