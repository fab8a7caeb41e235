/*
 * Covers the opening-hours texts from stored record to finished row. Ordinary hours are picked
 * from a point by brand flag and language; temporary and special hours are taken out of a lookup
 * answer by PickupPointLookupAnswer and then turned into rows by PickupPointCellViewModel.
 * CalendarDay supplies the date parsing and the day-and-month text that the temporary rows use.
 * Unusable input is expected to yield an empty optional at each stage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pickup/CalendarDay.h"
#include "pickup/OrdinaryOpeningHours.h"
#include "pickup/PickupPointCellViewModel.h"
#include "pickup/PickupPointLookupAnswer.h"
#include "pickup/RVNPickupPoint.h"
#include "support/TestEnvironment.h"

namespace {

using nlohmann::json;

TEST(OrdinaryOpeningHours, theBrandAndTheDeviceLanguageChooseTheText) {
    const auto point = RVNPickupPoint::pickupPointWithDictionary({{"openingHoursNorwegian", "Man-Fre: 08-20, Lør: 09-18"},
                                                                 {"openingHoursEnglish", "Mon-Fri: 08-20"},
                                                                 {"openingHoursDanish", "Man-Fre: 08-20,Lør: 09-18"},
                                                                 {"openingHoursSwedish", "Mån-Fre: 08-20"}});
    // With sister true, Swedish and Danish get their own text, while Norwegian and an empty
    // language fall back to English. The Norwegian and Danish samples differ in the space after
    // the comma, so the result shows which was used. With sister false the comma becomes a line
    // break; with it true the Danish text keeps its comma.
    const struct {
        bool sister;
        const char* language;
        const char* expected;
    } cases[] = {
        {true, "sv-SE", "Mån-Fre: 08-20"},
        {true, "nb-NO", "Mon-Fri: 08-20"},
        {false, "da-DK", "Man-Fre: 08-20\nLør: 09-18"},
        {true, "da-DK", "Man-Fre: 08-20,Lør: 09-18"},
        {true, "", "Mon-Fri: 08-20"},
    };
    for (const auto& c : cases) EXPECT_EQ(ordinaryOpeningHours(*point, c.sister, c.language), c.expected) << c.language;
    // A point without any hours gives no text at all, not an empty one.
    EXPECT_EQ(ordinaryOpeningHours(*RVNPickupPoint::pickupPointWithDictionary(json::object()), false, "nb"), std::nullopt);
}

TEST(CalendarDay, datesAreCalendarDaysOfTheirYear) {
    // A day that does not exist is refused, not rolled over: 2020-02-29 is accepted in a leap
    // year, 2019-02-29 does not become 1 March. Months and days need two digits, and text after
    // the date makes it unreadable.
    const struct {
        const char* text;
        std::optional<CalendarDay> expected;
    } cases[] = {
        {"2016-12-27", CalendarDay{2016, 12, 27}}, {"2018-12-31", CalendarDay{2018, 12, 31}}, {"2021-01-01", CalendarDay{2021, 1, 1}},
        {"2020-02-29", CalendarDay{2020, 2, 29}},  {"2019-02-29", std::nullopt},             {"2016-13-01", std::nullopt},
        {"2016-1-27", std::nullopt},               {"27.12.2016", std::nullopt},             {"2016-12-27T00:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CalendarDay::parse(c.text), c.expected) << c.text;
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((CalendarDay{2016, 12, 27}.dayAndMonthText("nb")), "27. desember");
    EXPECT_EQ((CalendarDay{2017, 3, 5}.dayAndMonthText("en")), "5. March");
}

class TemporaryHoursTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;  // the string tables
    const CalendarDay today{2016, 12, 27};

    static json period(const char* from, const char* to, json hours) {
        return {{"fromDate", from}, {"toDate", to}, {"openingHours", std::move(hours)}};
    }
};

// The last day is inclusive: with today at 27 December, a period ending on the 26th gives no row
// and one ending on the 27th does. The start date does not hold a row back, so a period beginning
// on the 28th already shows.
TEST_F(TemporaryHoursTest, aPeriodShowsUntilItsLastDayHasPassed) {
    const json twoDays = {{{"day", "MONDAY"}, {"opening", "10:00"}, {"closing", "16:00"}},
                          {{"day", "TUESDAY"}, {"opening", "10:00"}, {"closing", "14:30"}}};
    // One entry without a closing time drops the whole row, as does a missing openingHours member,
    // but an empty list is valid and gives a row with an empty detail text.
    const struct {
        json period;
        bool row;
    } cases[] = {
        {period("2016-12-20", "2016-12-26", twoDays), false},  // ended yesterday
        {period("2016-12-20", "2016-12-27", twoDays), true},   // ends today
        {period("2016-12-28", "2017-01-02", twoDays), true},   // not begun yet
        {period("2016-12-20", "2016-12-3x", twoDays), false},  // unreadable date
        {json{{"fromDate", "2016-12-20"}, {"toDate", "2016-12-30"}}, false},
        {period("2016-12-20", "2016-12-30", {{{"day", "MONDAY"}, {"opening", "10:00"}}}), false},
        {period("2016-12-20", "2016-12-30", json::array()), true},
        {json("text"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(c.period, today, "nb").has_value(), c.row) << c.period.dump();
    }
    const auto row = PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(period("2016-12-20", "2016-12-27", twoDays), today, "nb");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->headerText, "Midlertidige åpningstider fra 20. desember - 27. desember\n");
    // Each day becomes its own line, with the day name translated from the English constant.
    EXPECT_EQ(row->detailText, "Mandag 10:00-16:00\nTirsdag 10:00-14:30");
    EXPECT_EQ(PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(period("2016-12-20", "2016-12-30", json::array()), today, "nb")->detailText, "");
}

TEST_F(TemporaryHoursTest, theLookupAnswerGivesTheFirstPeriodAndEverySpecialLine) {
    const json answer = {{"pickupPoint",
                          {{{"specialOpeningHours", {"24.12: stengt", "31.12: 10-14"}},
                            {"temporaryOpeningHours", {period("2016-12-01", "2016-12-02", json::array()), period("2016-12-20", "2016-12-30", json::array())}}}}}};
    // The first period is taken by position, before its dates are looked at. It ended on 2
    // December, so the row builder then gives nothing, although the second period is still
    // running.
    const auto first = PickupPointLookupAnswer::temporaryOpeningHoursDictionary(answer);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["toDate"], "2016-12-02");
    EXPECT_FALSE(PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(first, today, "nb")) << "a later current period is not considered";
    const auto special = PickupPointCellViewModel::initWithSpecialOpeningHoursArray(PickupPointLookupAnswer::specialOpeningHoursDictionary(answer));
    ASSERT_TRUE(special);
    // Special hours have no caption, which is how other code can tell this row from a captioned
    // one.
    EXPECT_FALSE(special->headerText);
    EXPECT_EQ(special->detailText, "24.12: stengt\n31.12: 10-14");

    // The shapes go wrong one level deeper each time: no member, no points, a point that is not an
    // object, and a point whose members are an empty list and a text. An empty list of special
    // hours counts as absent, unlike an empty openingHours list.
    for (const json& bad : {json::object(), json{{"pickupPoint", json::array()}}, json{{"pickupPoint", {"text"}}},
                            json{{"pickupPoint", {{{"specialOpeningHours", json::array()}, {"temporaryOpeningHours", "x"}}}}}}) {
        EXPECT_FALSE(PickupPointLookupAnswer::specialOpeningHoursDictionary(bad)) << bad.dump();
        EXPECT_FALSE(PickupPointLookupAnswer::temporaryOpeningHoursDictionary(bad)) << bad.dump();
    }
    // A missing caption means no row, but an empty caption is still a caption.
    EXPECT_FALSE(PickupPointCellViewModel::initWithHeaderText(std::nullopt, "x"));
    EXPECT_TRUE(PickupPointCellViewModel::initWithHeaderText("", ""));
}

}  // namespace
