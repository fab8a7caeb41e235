/*
 * Builds the pickup points by walking the town table and drawing each point's details from one
 * random sequence with a fixed seed. The sequence is shared by all towns, so the result depends on
 * the order of the towns and on the order and number of draws. Adding a town or a draw in the
 * middle changes the points generated after it. Identifiers come from a counter per country, not
 * from the random sequence.
 */
#include "model/PickupPointGenerator.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "model/SeededRandom.h"
#include "model/Towns.h"

namespace sandbox {
namespace {

// The word lists have fixed sizes. An array initialised with fewer texts would still compile, and
// its empty tail could then be picked as a name.
struct CountryWords {
    std::string_view countryCode;
    int firstId;
    std::array<std::string_view, 10> chains;
    std::array<std::string_view, 14> streets;
    std::array<std::string_view, 4> locations;
    std::array<std::string_view, 3> specialDays;
};

const std::array<CountryWords, 3> kCountries{{
    {"NO",
     100001,
     {"Kiwi", "Rema 1000", "Coop Extra", "Coop Prix", "Joker", "Meny", "Spar", "Bunnpris",
      "Narvesen", "Post i Butikk"},
     {"Storgata", "Kirkegata", "Dronningens gate", "Kongens gate", "Parkveien", "Skolegata",
      "Torggata", "Strandgata", "Jernbanegata", "Bjerkeveien", "Granveien", "Fjordveien", "Sjøgata",
      "Industriveien"},
     {"Ved kassen", "Pakkeutlevering innerst i butikken", "Egen disk ved inngangen",
      "Inngang fra parkeringsplassen"},
     {"Julaften 24.12: 08-13", "Nyttårsaften 31.12: 08-15", "Påskeaften: 08-16"}},
    {"DK",
     200001,
     {"Netto", "Føtex", "SuperBrugsen", "Rema 1000", "Meny", "Lokal Brugs", "Spar", "Kvickly",
      "7-Eleven", "Pakkeshop"},
     {"Østergade", "Vestergade", "Nørregade", "Søndergade", "Algade", "Kirkevej", "Skolevej",
      "Stationsvej", "Strandvejen", "Bredgade", "Havnegade", "Torvet", "Industrivej", "Parkvej"},
     {"Ved kassen", "Pakkeshop bagerst i butikken", "Egen skranke ved indgangen",
      "Indgang fra parkeringspladsen"},
     {"Juleaftensdag 24.12: 08-13", "Nytårsaftensdag 31.12: 08-15", "Grundlovsdag 5.6: 10-16"}},
    {"SE",
     300001,
     {"ICA Nära", "ICA Kvantum", "Coop", "Hemköp", "Willys", "Pressbyrån", "Tempo", "Direkten",
      "City Gross", "Paketombud"},
     {"Storgatan", "Kungsgatan", "Drottninggatan", "Kyrkogatan", "Skolgatan", "Järnvägsgatan",
      "Torggatan", "Parkvägen", "Strandvägen", "Industrigatan", "Södra vägen", "Norra vägen",
      "Hamngatan", "Ringvägen"},
     {"Vid kassan", "Paketutlämning längst in i butiken", "Egen disk vid entrén",
      "Ingång från parkeringen"},
     {"Julafton 24.12: 08-13", "Nyårsafton 31.12: 08-15", "Midsommarafton: 08-14"}},
}};

const std::array<WeeklySchedule, 4> kSchedules{{
    {{7, 23}, DayHours{7, 23}, DayHours{7, 23}},
    {{8, 22}, DayHours{9, 20}, std::nullopt},
    {{9, 17}, DayHours{10, 15}, std::nullopt},
    {{7, 22}, DayHours{8, 20}, DayHours{10, 18}},
}};

// Gives nullptr for a country without word lists, such as "FI"; the generator then skips the town.
const CountryWords* wordsFor(std::string_view countryCode) {
    for (const auto& words : kCountries) {
        if (words.countryCode == countryCode) return &words;
    }
    return nullptr;
}

std::vector<TemporaryDay> temporaryDays(std::initializer_list<const char*> days,
                                        const char* opening, const char* closing) {
    std::vector<TemporaryDay> list;
    for (const char* day : days) list.push_back({day, opening, closing});
    return list;
}

// In turn: a current period, one that is over, one that has not begun.
TemporaryOpeningHours temporaryHours(int turn) {
    // The two leading numbers are offsets from the present: -3 to 10 spans it, -20 to -1 lies
    // before it and 5 to 12 after it. Being relative, they keep each case true whenever the
    // sandbox runs.
    switch (turn % 3) {
        case 0:
            return {-3, 10,
                    temporaryDays({"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY"}, "10:00",
                                  "16:00")};
        case 1:
            return {-20, -1, temporaryDays({"SATURDAY", "SUNDAY"}, "11:00", "15:00")};
        default:
            return {
                5, 12,
                temporaryDays({"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
                              "09:00", "18:00")};
    }
}

// Uses eight draws per point: angle, distance, street, chain, house number, postal code, location
// and schedule. Reordering these statements changes the data set even if each one stays the same.
PickupPoint pointNear(const Town& town, const CountryWords& words, int indexInCountry,
                      SeededRandom& random) {
    constexpr double kKmPerDegree = 111.2;
    // Towns with more points spread them wider: 30 points give 1.5 + 7.5 = 9 km, 2 points give 2
    // km. Dividing by 4.0 keeps the fraction that integer division would drop.
    const double radiusKm = 1.5 + town.pickupPoints / 4.0;
    const double angle = random.unit() * 2 * M_PI;
    // The square root spreads points evenly over the disc's area. A draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area; without the root, points would crowd the
    // centre.
    const double distance = radiusKm * std::sqrt(random.unit());
    PickupPoint point;
    point.id = words.firstId + indexInCountry;
    // Drawn once and kept, so that the name and the address agree, as in "Kiwi Storgata" at
    // "Storgata 17".
    const std::string_view street = random.pick(words.streets);
    point.name = std::string(random.pick(words.chains)) + " " + std::string(street);
    point.visitingAddress = std::string(street) + " " + std::to_string(1 + random.below(120));
    // Adds 0 to 39 to the town's first code, so Oslo's 150 gives "0150" to "0189".
    point.postalCode =
        formatPostalCode(town.countryCode, town.postalCode + static_cast<int>(random.below(40)));
    point.city = town.name;
    point.municipality = town.municipality;
    point.countryCode = town.countryCode;
    point.locationDescription = std::string(random.pick(words.locations));
    point.latitude = town.latitude + distance * std::sin(angle) / kKmPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude. At 60 degrees it is about
    // 55.6 km, so the same distance needs twice as many degrees as it does northwards.
    point.longitude = town.longitude + distance * std::cos(angle) /
                                           (kKmPerDegree * std::cos(town.latitude * M_PI / 180));
    point.openingHours = describe(random.pick(kSchedules));
    // Index 0 counts as a multiple, so a country's first point has both special and temporary
    // hours; the two coincide again at index 63.
    if (indexInCountry % 7 == 0) {
        point.specialOpeningHours.assign(words.specialDays.begin(), words.specialDays.end());
    }
    // Indices 0, 9 and 18 become turns 0, 1 and 2, one for each kind of period, and index 27
    // starts over.
    if (indexInCountry % 9 == 0) point.temporaryOpeningHours = temporaryHours(indexInCountry / 9);
    return point;
}

}  // namespace

std::vector<PickupPoint> generatePickupPoints() {
    SeededRandom random(0x7A11C0DE2024ULL);
    std::map<std::string_view, int> countInCountry;
    std::vector<PickupPoint> points;
    for (const Town& town : towns()) {
        const CountryWords* words = wordsFor(town.countryCode);
        if (words == nullptr) continue;
        for (int i = 0; i < town.pickupPoints; ++i) {
            // The counter starts at 0 and runs on across the towns of a country. Oslo takes
            // indices 0 to 29, so Bergen's first point has index 30 and identifier 100031.
            points.push_back(pointNear(town, *words, countInCountry[words->countryCode]++, random));
        }
    }
    return points;
}

}  // namespace sandbox
