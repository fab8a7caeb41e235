/*
 * Builds the demo users and their parcels from a fixed table. Each row is expanded by parcelOf,
 * which turns a day offset into a date relative to `now`, picks a pickup point from the catalog by
 * city and position, and generates an event history that fits the status. The catalog must already
 * hold enough points in the cities the table names, or building throws. Rows are tied to users by
 * username text alone, so renaming a user means changing its rows too.
 */
#include "model/BuiltInSeed.h"

#include <stdexcept>

namespace sandbox {
namespace {

UserProfile profile(const char* username, const char* first, const char* last,
                    std::optional<std::string> email, const char* phone, const char* country,
                    const char* locationKey) {
    // Initialised by position: the arguments are nearly all text, so a swapped pair would still
    // compile.
    return {username, first, last, std::move(email), phone, country, locationKey};
}

// Ola has no email address, which gives the data set one user with that optional empty.
std::vector<SeedUser> demoUsers() {
    return {
        {profile("demo", "Kari", "Nordmann", "kari.nordmann@example.no", "+4791234567", "NO",
                 "lu-9f2c41d7-kari"),
         "demo"},
        {profile("mette", "Mette", "Hansen", "mette.hansen@example.dk", "+4521234567", "DK",
                 "lu-3b8e0a55-mette"),
         "demo"},
        {profile("sven", "Sven", "Svensson", "sven.svensson@example.se", "+46701234567", "SE",
                 "lu-c61d7e02-sven"),
         "demo"},
        {profile("ola", "Ola", "Nordmann", std::nullopt, "+4798765432", "NO", "lu-5a0f93bc-ola"),
         "demo"},
    };
}

// Copies the values, so a parcel does not depend on the catalog afterwards. The order must follow
// the members of ParcelPickupPoint.
ParcelPickupPoint pickupAt(const PickupPoint& point) {
    return {point.unitNumber(), point.countryCode, point.name,     point.visitingAddress,
            point.postalCode,   point.city,        point.latitude, point.longitude};
}

// The index is zero-based in the order inCity returns, so reordering the catalog can move parcels
// to other points.
const PickupPoint& firstIn(const PickupPointCatalog& catalog, const std::string& city, int index) {
    const auto points = catalog.inCity(city);
    // Checked before indexing, so a table row that asks for too much fails with the city's name
    // instead of reading past the end.
    if (points.size() <= static_cast<std::size_t>(index)) {
        throw std::logic_error("the data set has too few pickup points in " + city);
    }
    return *points[static_cast<std::size_t>(index)];
}

// The parcel's history, newest first, as far as its status has come.
std::vector<ParcelEvent> history(ParcelStatus status, TimePoint now, const std::string& origin,
                                 const std::optional<ParcelPickupPoint>& point) {
    // At most one status event is added, followed by the three events that every parcel has; a
    // parcel in transit gets just those three. Offsets are in seconds, so -26 * 3600 is 26 hours
    // ago. The status events lie 1, 2 or 20 hours back, and must stay more recent than 26 hours to
    // keep the list newest first.
    std::vector<ParcelEvent> events;
    // Without a pickup point the parcel counts as delivered to the recipient's address; both
    // delivered rows of the table take that route.
    if (status == ParcelStatus::Delivered) {
        events.push_back({isoTime(now, -20 * 3600), "Sendingen er utlevert",
                          point ? point->name : std::string("Mottakers adresse")});
    }
    if (status == ParcelStatus::Notified) {
        events.push_back({isoTime(now, -3600), "Mottaker er varslet om sendingen", "Ravnor"});
    }
    if (status == ParcelStatus::ReadyForPickup) {
        events.push_back({isoTime(now, -2 * 3600), "Sendingen er klar til henting",
                          point ? point->name : std::string("Hentested")});
    }
    events.push_back({isoTime(now, -26 * 3600), "Sendingen er under transport", "Terminal"});
    events.push_back({isoTime(now, -30 * 3600), "Sendingen er mottatt på terminal", origin});
    events.push_back({isoTime(now, -50 * 3600), "Sendingen er registrert hos avsender", origin});
    return events;
}

// One row of the table below, filled by position. The plain pointers refer to string literals,
// which live as long as the program.
struct ParcelLine {
    const char* id;
    const char* owner;
    ParcelDirection direction;
    const char* sender;
    const char* recipient;
    ParcelStatus status;
    // Days after `now`; the rows that are delivered or ready for pickup leave it empty.
    std::optional<int> expectedInDays;
    const char* origin;
    std::optional<std::pair<const char*, int>> pickupPoint;  // city, index
    double weightKg;
};

Parcel parcelOf(const ParcelLine& line, TimePoint now, const PickupPointCatalog& catalog) {
    Parcel parcel;
    parcel.id = line.id;
    parcel.owner = line.owner;
    parcel.direction = line.direction;
    parcel.sender = line.sender;
    parcel.recipient = line.recipient;
    parcel.status = line.status;
    // Left empty otherwise, which pageJson() writes as null.
    if (line.expectedInDays) parcel.expected = isoDate(now, *line.expectedInDays);
    if (line.pickupPoint) {
        parcel.pickupPoint =
            pickupAt(firstIn(catalog, line.pickupPoint->first, line.pickupPoint->second));
    }
    // Must follow the pickup point, because the history takes the point's name as the location of
    // the delivery or pickup event.
    parcel.events = history(line.status, now, line.origin, parcel.pickupPoint);
    parcel.weightKg = line.weightKg;
    // Derived from the id, so it is the same on each run and as unique as the id:
    // "uk-CV123456789NO".
    parcel.userKey = std::string("uk-") + line.id;
    return parcel;
}

}  // namespace

SeedData builtInSeed(TimePoint now, const PickupPointCatalog& catalog) {
    using D = ParcelDirection;
    using S = ParcelStatus;
    using P = std::pair<const char*, int>;
    // Oslo needs at least two points in the catalog (indexes 0 and 1); Trondheim, København,
    // Stockholm and Bergen need one each. The owner is the recipient on a Receive row and the
    // sender on a Sent row. A parcel is listed for its owner alone: the one demo sends to Ola has
    // no matching row under "ola".
    const ParcelLine lines[] = {
        {"70702005551234567", "demo", D::Receive, "Zalando", "Kari Nordmann", S::InTransit, 2,
         "Hamburg", std::nullopt, 1.2},
        {"CV123456789NO", "demo", D::Receive, "Amazon.de", "Kari Nordmann", S::InTransit, 5,
         "Leipzig", std::nullopt, 0.8},
        {"70702005559876543", "demo", D::Receive, "Elkjøp", "Kari Nordmann", S::ReadyForPickup,
         std::nullopt, "Jessheim", P{"Oslo", 0}, 3.4},
        {"70702005550000012", "demo", D::Receive, "Apotek 1", "Kari Nordmann", S::ReadyForPickup,
         std::nullopt, "Oslo", P{"Oslo", 0}, 0.3},
        {"LA123456785NO", "demo", D::Receive, "Komplett", "Kari Nordmann", S::ReadyForPickup,
         std::nullopt, "Sandefjord", P{"Oslo", 1}, 2.1},
        {"70702005552222222", "demo", D::Receive, "Platekompaniet", "Kari Nordmann", S::Notified, 1,
         "Oslo", std::nullopt, 0.5},
        {"70702005551111111", "demo", D::Receive, "XXL Sport", "Kari Nordmann", S::Delivered,
         std::nullopt, "Oslo", std::nullopt, 5.0},
        {"70702005553333333", "demo", D::Sent, "Kari Nordmann", "Ola Nordmann, Bergen",
         S::InTransit, 1, "Oslo", std::nullopt, 1.0},
        {"70702005554444444", "demo", D::Sent, "Kari Nordmann", "Mette Hansen, København",
         S::Delivered, std::nullopt, "Oslo", std::nullopt, 2.5},
        {"70702005557777777", "demo", D::Sent, "Kari Nordmann", "Per Hansen, Trondheim",
         S::ReadyForPickup, std::nullopt, "Oslo", P{"Trondheim", 0}, 0.9},
        {"70702005560000011", "mette", D::Receive, "Boozt", "Mette Hansen", S::ReadyForPickup,
         std::nullopt, "Malmö", P{"København", 0}, 1.1},
        {"70702005560000022", "mette", D::Receive, "Matas", "Mette Hansen", S::InTransit, 3,
         "Allerød", std::nullopt, 0.4},
        {"70702005560000033", "mette", D::Sent, "Mette Hansen", "Kari Nordmann, Oslo", S::InTransit,
         3, "København", std::nullopt, 0.7},
        {"70702005570000011", "sven", D::Receive, "Apotea", "Sven Svensson", S::ReadyForPickup,
         std::nullopt, "Morgongåva", P{"Stockholm", 0}, 0.6},
        {"70702005570000022", "sven", D::Receive, "CDON", "Sven Svensson", S::InTransit, 2,
         "Ljungby", std::nullopt, 1.7},
        {"70702005580000011", "ola", D::Receive, "Komplett", "Ola Nordmann", S::InTransit, 1,
         "Sandefjord", std::nullopt, 4.2},
        {"70702005580000022", "ola", D::Receive, "Norli", "Ola Nordmann", S::ReadyForPickup,
         std::nullopt, "Oslo", P{"Bergen", 0}, 0.9},
    };
    SeedData seed{demoUsers(), {}};
    for (const auto& line : lines) seed.parcels.push_back(parcelOf(line, now, catalog));
    return seed;
}

}  // namespace sandbox
