// The contact list: lettered sections, listed values, cells and the typed-text rules.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"
#include "sharing/PersonSectionLetter.h"
#include "sharing/RVNAddressBookDataSource.h"
#include "sharing/SharingTextClassification.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Builds a contact whose display name equals its first name. The first name is copied before the
// argument is moved from, so the order of those two lines matters.
RVNPersonRecord person(std::string first, std::vector<std::string> emails = {}, std::vector<std::string> phones = {}) {
    auto made = std::make_shared<platform::Person>();
    made->firstName = first;
    made->displayName = std::move(first);
    made->emails = std::move(emails);
    made->phones = std::move(phones);
    return made;
}

std::vector<std::string> titles(RVNAddressBookDataSource& source) {
    platform::TableView table;
    return source.sectionIndexTitlesForTableView(table);
}

// Sections are not merged by letter. "anders" comes after "Bodil", so it opens a third section
// with a second "A", and four contacts give sections of two, one and one. The list is expected to
// arrive already sorted.
TEST(RVNAddressBookDataSourceTest, sectionsAreRunsOfTheGivenOrderWithUpperCasedLetters) {
    RVNAddressBookDataSource source;
    source.setContacts({person("Anna"), person("Arne"), person("Bodil"), person("anders")});
    EXPECT_THAT(titles(source), ElementsAre("A", "B", "A"));
    ASSERT_EQ(source.sections().size(), 3u);
    EXPECT_EQ(source.sections()[0].size(), 2u);
    platform::TableView table;
    EXPECT_EQ(source.tableViewTitleForHeaderInSection(table, 2), "A");
    // The position decides, not the title: looking up "A" by title alone would give section 0.
    EXPECT_EQ(source.tableViewSectionForSectionIndexTitleAtIndex(table, "A", 2), 2);
}

struct LetterCase {
    const char* what;
    platform::Person person;
    std::optional<std::string> letter;
};

// The names are tried in the order first, last, display, middle, nickname, and the first that is
// not empty gives the letter. Each case fills a later name with a different initial, where it has
// one, so a wrong order changes the result.
TEST(RVNAddressBookDataSourceTest, sectionLetterComesFromTheFirstNameThatIsNotEmpty) {
    // The contacts are initialized by position: the second to sixth strings are the display,
    // first, middle, last and nickname. Reordering the fields of the type would silently change
    // these cases.
    const std::vector<LetterCase> cases = {
        {"first name first", {"", "Kari Nordmann", "kari", "", "Nordmann", "Kiwi", {}, {}}, "K"},
        {"last name before display name", {"", "Zed", "", "", "nordmann", "", {}, {}}, "N"},
        {"display name before middle name", {"", "Firma AS", "", "midt", "", "", {}, {}}, "F"},
        {"middle name before nickname", {"", "", "", "midt", "", "kallenavn", {}, {}}, "M"},
        {"only a nickname", {"", "", "", "", "", "kiwi", {}, {}}, "K"},
        {"Norwegian letters upper-cased", {"", "", "øystein", "", "", "", {}, {}}, "Ø"},
        {"no name of any kind", {"", "", "", "", "", "", {"a@b.no"}, {}}, std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(upperCaseFirstLetterInFirstNameOrLastName(test.person), test.letter) << test.what;
    }
}

TEST(RVNAddressBookDataSourceTest, contactsWithoutAnyNameAreNotListed) {
    auto nameless = std::make_shared<platform::Person>();
    nameless->phones = {"+4791234567"};
    RVNAddressBookDataSource source;
    // The nameless contact stands on both sides of the named one, so skipping it must neither open
    // a section nor split one. Its phone number does not get it listed.
    source.setContacts({nameless, person("Åse"), nameless});
    ASSERT_EQ(source.sections().size(), 1u);
    EXPECT_EQ(source.sections()[0].size(), 1u);
    EXPECT_THAT(titles(source), ElementsAre("Å"));
}

TEST(RVNAddressBookDataSourceTest, listedValuesFollowTheContactEmailsFirstAndTheContactIsRecorded) {
    RVNAddressBookDataSource source;
    source.setContacts({person("Anna"), person("Arne"), person("Astrid", {"a@x.no", "astrid@y.no"}, {"+4790000000"}),
                        person("Atle")});
    EXPECT_FALSE(source.isIndexPathSelected({0, 2}));
    // Expanding row 2 inserts one row for each value right below it: two addresses and one number
    // take rows 3 to 5, and "Atle" moves from row 3 to row 6. The returned paths are those of the
    // new rows.
    const auto inserted = source.indexPathsForExpandedPersonAtIndexPath({0, 2});
    EXPECT_THAT(inserted, ElementsAre(platform::IndexPath{0, 3}, platform::IndexPath{0, 4}, platform::IndexPath{0, 5}));
    EXPECT_TRUE(source.isIndexPathSelected({0, 2}));
    // The selection is stored as text built from section and row, so this exact spelling is part
    // of what is checked.
    EXPECT_EQ(source.selectedIndexes().count("0(long),2(long)"), 1u);

    std::vector<std::string> values;
    for (int row = 3; row <= 5; ++row) {
        // std::get throws if the row holds a plain contact, so this also checks the kind of each
        // inserted row.
        const auto info = std::get<RVNExpandedContactInfo>(*source.personAtIndexPath({0, row}));
        EXPECT_EQ(info.person->firstName, "Astrid");
        values.push_back(info.contactValue);
    }
    EXPECT_THAT(values, ElementsAre("a@x.no", "astrid@y.no", "+4790000000"));
    EXPECT_EQ(std::get<RVNPersonRecord>(*source.personAtIndexPath({0, 6}))->firstName, "Atle");
    // Row 6 is the last one after the expansion. A row or section past the end gives an empty
    // optional instead of failing.
    EXPECT_FALSE(source.personAtIndexPath({0, 7}));
    EXPECT_FALSE(source.personAtIndexPath({1, 0}));
}

TEST(RVNAddressBookDataSourceTest, cellsByRowKind) {
    RVNAddressBookDataSource source;
    source.setContacts({person("Anna", {}, {"+4791234567"}), person("Arne", {"arne@x.no"}, {"+4790000000"}),
                        person("Atle")});
    // Only the expansion matters here, so the returned paths are ignored. Three contacts plus the
    // two values of "Arne" make the five rows expected below.
    source.indexPathsForExpandedPersonAtIndexPath({0, 1});
    platform::TableView table;
    // A contact with one value or none uses the plain cell, "Arne" with two values uses the cell
    // for several, and each listed value has a cell of its own kind.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cell", "Anna"}, {"multipleValuesCell", "Arne"}, {"contactInfoCell", "arne@x.no"},
        {"contactInfoCell", "+4790000000"}, {"cell", "Atle"}};
    // Fatal on purpose, because the loop uses the row as an index into the expected list.
    ASSERT_EQ(source.tableViewNumberOfRowsInSection(table, 0), 5);
    for (int row = 0; row < 5; ++row) {
        const auto cell = source.tableViewCellForRowAtIndexPath(table, {0, row});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), expected[static_cast<std::size_t>(row)].first) << row;
        EXPECT_EQ(cell->text(), expected[static_cast<std::size_t>(row)].second) << row;
    }
}

// The observer gets the new list first and the old one second. Registering does not call it, so
// only the two assignments are recorded: from none to two contacts, then from two to none.
TEST(RVNAddressBookDataSourceTest, contactsChangesAreObservedWithTheOldList) {
    RVNAddressBookDataSource source;
    std::vector<std::pair<std::size_t, std::size_t>> changes;
    source.observeContacts([&changes](const auto& now, const auto& old) { changes.emplace_back(now.size(), old.size()); });
    source.setContacts({person("Anna"), person("Bodil")});
    source.setContacts({});
    EXPECT_THAT(changes, ElementsAre(std::pair<std::size_t, std::size_t>{2, 0}, std::pair<std::size_t, std::size_t>{0, 2}));
    // Assigning an empty list also clears the sections built from the earlier one.
    EXPECT_TRUE(source.sections().empty());
}

// Text with an at sign passes at any length, while other text has to look like an unbroken number.
// A number typed with spaces is therefore refused, although the same digits without them would
// pass.
TEST(SharingTextClassificationTest, typedTextIsAnEmailAddressOrAPhoneNumber) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"12345678", true},        // eight digits not starting with 0
        {"+12345678", true},       // with a leading plus
        {"-12345678", true},       // or minus
        {"1234567", false},        // seven digits are too short
        {"0012345678", false},     // two leading zeros
        {"12 34 56 78", false},    // spaces between digits
        {"+47 912 34 567", false},
        {"1234.5678", true},       // a point and digits
        {"abcdefgh", false},
        {"a@", true},              // an at sign, whatever the length
        {"@", true},
        {"kari@example.no", true},
        {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(rvn_isMailOrPhoneNumber(text), expected) << text;
}

// This is a looser question than the one above: false says only that there is no at sign, not that
// the value is a usable phone number, as the last case shows.
TEST(SharingTextClassificationTest, aValueWithAnAtSignAnywhereIsAnEmailValue) {
    EXPECT_TRUE(rvn_isMailValue("kari@"));
    EXPECT_TRUE(rvn_isMailValue("@ 123"));
    EXPECT_FALSE(rvn_isMailValue("+47 912 34 567"));
    EXPECT_FALSE(rvn_isMailValue("not a number"));
}

}  // namespace
