/*
 * Answers searches over a list of pickup points that is generated once, in the constructor. All
 * lookups are linear scans and hand out pointers into points_ instead of copies, so a result must
 * not outlive the catalog it came from. No method changes the list afterwards, which keeps those
 * pointers valid.
 */
#include "model/PickupPointCatalog.h"

#include <algorithm>

#include "model/PickupPointGenerator.h"
#include "model/TextFolding.h"
#include "model/Towns.h"

namespace sandbox {
namespace {

// Expects `words` already folded, since only the point's own text is folded here. Words match as
// substrings in any order, so "gata kiwi" finds "Kiwi Storgata". With no words, all_of is true and
// every point matches.
bool matchesEveryWord(const PickupPoint& point, const std::vector<std::string>& words) {
    const std::string haystack =
        foldCase(point.name + " " + point.visitingAddress + " " + point.postalCode + " " +
                 point.city + " " + point.municipality);
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return haystack.find(word) != std::string::npos;
    });
}

}  // namespace

PickupPointCatalog::PickupPointCatalog() : points_(generatePickupPoints()) {}

std::vector<PickupPointMatch> PickupPointCatalog::nearest(const std::string& countryCode,
                                                          double latitude, double longitude,
                                                          std::string_view search,
                                                          std::size_t limit) const {
    const std::vector<std::string> words = splitWords(foldCase(std::string(search)));
    std::vector<PickupPointMatch> matches;
    for (const auto& point : points_) {
        if (point.countryCode != countryCode || !matchesEveryWord(point, words)) continue;
        matches.push_back(
            {&point, distanceKm(latitude, longitude, point.latitude, point.longitude)});
    }
    // Equal distances are ordered by identifier because std::sort does not keep the order of equal
    // elements.
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        if (a.distanceKm != b.distanceKm) return a.distanceKm < b.distanceKm;
        return a.point->id < b.point->id;
    });
    if (matches.size() > limit) matches.resize(limit);
    return matches;
}

// The country must match too: 100001 with "DK" gives nullptr although the Norwegian point exists.
const PickupPoint* PickupPointCatalog::find(const std::string& countryCode, int id) const {
    for (const auto& point : points_) {
        if (point.id == id && point.countryCode == countryCode) return &point;
    }
    return nullptr;
}

std::vector<const PickupPoint*> PickupPointCatalog::inCity(const std::string& city) const {
    std::vector<const PickupPoint*> found;
    for (const auto& point : points_) {
        if (point.city == city) found.push_back(&point);
    }
    return found;
}

}  // namespace sandbox
