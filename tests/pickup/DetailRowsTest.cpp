/*
 * Checks which rows the pickup point detail screen builds from a point's record and how the rows
 * from a later lookup answer are merged in. The same cases go first through the static row
 * builders with a fixed day, then through a real screen object, whose stored rows and visible row
 * count are compared. A further test checks the texts shown in the rows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AppConfig.h"
#include "pickup/RVNPickupPointDetailViewController.h"
#include "platform/screen/TableView.h"
#include "support/TestEnvironment.h"

namespace {

using nlohmann::json;

// Each row by its caption, "special" for a row without one, "" for the hidden placeholder.
std::vector<std::string> captions(const std::vector<PickupPointCellViewModel>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.headerText ? *row.headerText : "special");
    return names;
}

class DetailRowsTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    const CalendarDay today{2016, 12, 27};
    // The brand flag sits in the shared configuration, so it is set here rather than left to
    // whatever an earlier test chose. The environment member is already constructed when this body
    // runs.
    DetailRowsTest() { AppConfig::currentConfig().setIsVeskoApp(false); }
    // Current both on the fixed day and on the clock's day the screen reads.
    const json temporary = {{"fromDate", "2016-12-20"}, {"toDate", "2099-12-30"}, {"openingHours", json::array()}};
    // The caption carries no year, so the end date in 2099 reads just 30. desember, and the
    // trailing line break is part of it.
    const std::string temporaryHeader = "Midlertidige åpningstider fra 20. desember - 30. desember\n";
};

// The place is counted from the end, not tied to a caption. The full record has five rows, so the
// temporary row goes in at index 3, before Åpningstider; the special row then goes in at 6 - 2 =
// 4, right after it. Without a distance there are four rows, so index 2 puts the temporary row
// ahead of Beskrivelse.
TEST_F(DetailRowsTest, lookupRowsLandTwoRowsBeforeTheEnd) {
    const json full = {{"name", "Kiwi"}, {"visitingAddress", "STORGATA 1"}, {"locationDescription", "Ved kassa"},
                       {"openingHoursNorwegian", "Man-Fre: 08-20"}, {"distanceInKm", "1.3"}};
    const auto without = [&full](const char* key) {
        json copy = full;
        copy.erase(key);
        return copy;
    };
    const auto with = [&full](const char* key, json value) {
        json copy = full;
        copy[key] = std::move(value);
        return copy;
    };
    const json both = {{"pickupPoint", {{{"specialOpeningHours", {"24.12: stengt"}}, {"temporaryOpeningHours", {temporary}}}}}};
    const json specialOnly = {{"pickupPoint", {{{"specialOpeningHours", {"24.12: stengt"}}}}}};
    const struct {
        json point;
        json answer;
        std::vector<std::string> rows;
        // The visible count differs from the stored rows when the distance is unreadable: the
        // placeholder stays in the list, giving 6, but is not shown, giving 5.
        int shown;
    } cases[] = {
        {full, both, {"Navn", "Adresse", "Beskrivelse", temporaryHeader, "special", "Åpningstider", "Avstand"}, 7},
        {without("locationDescription"), both, {"Navn", "Adresse", temporaryHeader, "special", "Åpningstider", "Avstand"}, 6},
        {with("distanceInKm", "x"), json{{"pickupPoint", {{{"temporaryOpeningHours", {temporary}}}}}},
         {"Navn", "Adresse", "Beskrivelse", temporaryHeader, "Åpningstider", ""}, 5},
        {without("distanceInKm"), json{{"pickupPoint", {{{"temporaryOpeningHours", {temporary}}}}}},
         {"Navn", "Adresse", temporaryHeader, "Beskrivelse", "Åpningstider"}, 5},
        {full, specialOnly, {"Navn", "Adresse", "Beskrivelse", "special", "Åpningstider", "Avstand"}, 6},
        {full, json::object(), {"Navn", "Adresse", "Beskrivelse", "Åpningstider", "Avstand"}, 5},
    };
    for (const auto& c : cases) {
        const auto point = RVNPickupPoint::pickupPointWithDictionary(c.point);
        auto rows = RVNPickupPointDetailViewController::rowsForPickupPoint(*point, false, "nb");
        RVNPickupPointDetailViewController::insertLookupRows(rows, c.answer, today, "nb");
        EXPECT_EQ(captions(rows), c.rows) << c.point.dump();
        auto screen = std::make_shared<RVNPickupPointDetailViewController>();
        screen->pickupPoint = point;
        screen->view();
        screen->refreshContentWithDictionary(c.answer);
        platform::TableView table;
        // The placeholder is counted here and left out of the table's count below.
        EXPECT_EQ(screen->cellsToShowArray().size(), c.rows.size()) << c.point.dump();
        EXPECT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), c.shown) << c.point.dump();
    }
}

TEST_F(DetailRowsTest, rowsShowTheRecordsTexts) {
    const auto point = RVNPickupPoint::pickupPointWithDictionary(
        {{"name", "Kiwi Storgata"}, {"visitingAddress", "STORGATA 1 b, ØVRE ÅS"}, {"openingHoursNorwegian", "Man-Fre: 08-20, Lør: 09-18"}, {"distanceInKm", "0.4"}});
    const auto rows = RVNPickupPointDetailViewController::rowsForPickupPoint(*point, false, "nb");
    // The record has no locationDescription, so the rows are name, address, hours and distance.
    // The size is asserted first because the indexes below depend on it.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].detailText, "Storgata 1 B, Øvre Ås");
    EXPECT_EQ(rows[2].detailText, "Man-Fre: 08-20\nLør: 09-18");
    EXPECT_EQ(rows[3].detailText, "0.4 km");
}

}  // namespace
