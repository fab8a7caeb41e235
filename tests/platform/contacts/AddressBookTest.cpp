// The address book over vCard files: parsing by libebook-contacts, access, order and search.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/contacts/AddressBook.h"
#include "platform/contacts/BackgroundQueue.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/contacts/VCardFileSource.h"
#include "platform/contacts/VCardPeople.h"
#include "platform/permission/PermissionCenter.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Lines end in CRLF, and the second address is folded: a line that begins with a space continues
// the one before it. N lists the last name first, then first and middle name.
constexpr const char* version3 =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "UID:kari-1\r\n"
    "N:Nordmann;Kari;Marie;;\r\n"
    "FN:Kari Nordmann\r\n"
    "NICKNAME:Kiwi\r\n"
    "EMAIL;TYPE=INTERNET:kari@example.no\r\n"
    "EMAIL;TYPE=INTERNET,WORK:kari.nordmann@jobb.\r\n"
    " example.no\r\n"
    "TEL;TYPE=CELL:+47 912 34 567\r\n"
    "END:VCARD\r\n";

// Plain LF line ends, letters outside ASCII and no UID, so none of these may keep a card from
// being read.
constexpr const char* version4 =
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "N:Ødegård;Øystein;;;\n"
    "FN:Øystein Ødegård\n"
    "TEL;TYPE=cell:91234567\n"
    "END:VCARD\n";

// Holds a phone number and neither N nor FN.
constexpr const char* nameless =
    "BEGIN:VCARD\nVERSION:3.0\nTEL:+4798765432\nEND:VCARD\n";

TEST(VCardPeopleTest, personRecordsKeepTheStoredValues) {
    const auto kari = platform::VCardPeople::personFromVCard(version3);
    ASSERT_TRUE(kari);
    EXPECT_EQ(kari->identifier, "kari-1");
    EXPECT_EQ(kari->displayName, "Kari Nordmann");
    EXPECT_EQ(kari->firstName, "Kari");
    EXPECT_EQ(kari->middleName, "Marie");
    EXPECT_EQ(kari->lastName, "Nordmann");
    EXPECT_EQ(kari->nickname, "Kiwi");
    EXPECT_THAT(kari->emails, ElementsAre("kari@example.no", "kari.nordmann@jobb.example.no"));  // unfolded
    EXPECT_THAT(kari->phones, ElementsAre("+47 912 34 567"));                                    // as stored

    const auto oystein = platform::VCardPeople::personFromVCard(version4);
    ASSERT_TRUE(oystein);
    EXPECT_EQ(oystein->firstName, "Øystein");
    EXPECT_EQ(oystein->lastName, "Ødegård");
    EXPECT_THAT(oystein->phones, ElementsAre("91234567"));
}

TEST(VCardPeopleTest, aCardWithoutNamesGivesAPersonWithoutNames) {
    const auto person = platform::VCardPeople::personFromVCard(nameless);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->displayName, "");
    EXPECT_EQ(person->firstName, "");
    EXPECT_THAT(person->phones, ElementsAre("+4798765432"));
}

TEST(VCardPeopleTest, textsThatAreNoVCardGiveNobody) {
    // Neither a card without its end nor an end without its beginning may count as a person, even
    // though the first of them does hold a name.
    for (const std::string text : {"", "hello", "BEGIN:VCARD\nFN:Open ended\n", "END:VCARD\n", "\0\0\0"}) {
        EXPECT_FALSE(platform::VCardPeople::personFromVCard(text)) << text;
        EXPECT_THAT(platform::VCardPeople::peopleFromText(text), IsEmpty()) << text;
    }
}

TEST(VCardPeopleTest, aFileIsSplitIntoItsCardsInOrder) {
    // Text before the first card is skipped. The first piece is made a std::string because two
    // plain literals can't be joined with +.
    const std::string text = std::string("junk before\n") + version3 + version4 + nameless;
    const auto people = platform::VCardPeople::peopleFromText(text);
    ASSERT_EQ(people.size(), 3u);
    EXPECT_EQ(people[0].firstName, "Kari");
    EXPECT_EQ(people[1].firstName, "Øystein");
    EXPECT_EQ(people[2].displayName, "");
}

// Each test gets its own environment, directory and contacts. The environment is declared first,
// so it exists before the current contacts are looked up and ends after the directory is gone.
struct AddressBookTest : ::testing::Test {
    testing_support::TestEnvironment test;
    testing_support::TempDir directory;
    platform::DeviceContacts& contacts = platform::DeviceContacts::current();

    // The same file name is used each time, so a second call replaces the text of the first. The
    // temporary stream has closed before the path is returned.
    std::filesystem::path write(const std::string& text) {
        const auto path = directory.path() / "contacts.vcf";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    void useFile(const std::string& text) { contacts.setSource(std::make_shared<platform::VCardFileSource>(write(text))); }
    // Stands for the user's answer to the contacts question.
    static void allow(const std::string& state) { platform::PermissionCenter::current().answer("contacts", state); }

    static std::vector<std::string> firstNames(const std::vector<platform::AddressBook::PersonPtr>& people) {
        std::vector<std::string> names;
        // Falls back to the last name where the first is empty, so a person without a first name
        // still shows up in the expected lists.
        for (const auto& person : people) names.push_back(person->firstName.empty() ? person->lastName : person->firstName);
        return names;
    }
};

// card("Kari", "Nordmann") gives N:Nordmann;Kari;;; and FN:Kari Nordmann, since N puts the last
// name first. The names go in unescaped, so they must not hold a semicolon or a line break.
std::string card(const std::string& first, const std::string& last) {
    return "BEGIN:VCARD\nVERSION:3.0\nN:" + last + ";" + first + ";;;\nFN:" + first + " " + last + "\nEND:VCARD\n";
}

TEST_F(AddressBookTest, peopleAreOrderedByFirstNameIgnoringCaseAndWithoutOneByLastName) {
    useFile(card("bodil", "Berg") + card("Arne", "Aas") + card("", "Carlsen") + card("Anna", "Lie") + card("Bodil", "Aas"));
    const platform::AddressBook book(contacts, platform::ContactsAuthorizationStatus::authorized);
    // Carlsen has no first name and is placed by the last name, after both Bodils. Those two are
    // equal apart from case; ordering them by last name would put Aas before Berg, yet bodil Berg,
    // who comes first in the file, stays ahead.
    EXPECT_THAT(firstNames(book.peopleOrderedByFirstName()), ElementsAre("Anna", "Arne", "bodil", "Bodil", "Carlsen"));
    EXPECT_FALSE(book.problem());
}

TEST_F(AddressBookTest, namesFollowTheNorwegianAlphabetWithAaUnderAAndAccentsAfterTheLetters) {
    std::string cards;
    for (const char* first : {"Åse", "Zelda", "øystein", "Æsa", "Anna", "Aase", "Ola", "Émile", "Eva", "Ärla", "Örjan"}) {
        // The last name is the same throughout, so the first name alone decides the order.
        cards += card(first, "Berg");
    }
    useFile(cards);
    const platform::AddressBook book(contacts, platform::ContactsAuthorizationStatus::authorized);
    // Aase counts as two letters a and comes before Anna. É sorts as E, so Émile precedes Eva by m
    // before v. After Z come Æ, Ø and Å, with Ä placed as Æ and Ö as Ø: Ärla precedes Æsa by r
    // before s, and Örjan precedes øystein by r before y.
    EXPECT_THAT(firstNames(book.peopleOrderedByFirstName()),
                ElementsAre("Aase", "Anna", "Émile", "Eva", "Ola", "Zelda", "Ärla", "Æsa", "Örjan", "øystein", "Åse"));
}

TEST_F(AddressBookTest, nameSearchMatchesTheStartOfAnyNameOrWordIgnoringCase) {
    useFile(card("Kari", "Nordmann") + card("Øystein", "Ødegård") + card("Arne", "Karlsen") + card("Anna", "Lie"));
    const platform::AddressBook book(contacts, platform::ContactsAuthorizationStatus::authorized);
    // Kari matches by first name and Arne by the last name Karlsen. The result is ordered by first
    // name and not by which name matched.
    EXPECT_THAT(firstNames(book.peopleWithName("kar")), ElementsAre("Arne", "Kari"));
    // Ø and ø must match as well, so ignoring case can't stop at ASCII.
    EXPECT_THAT(firstNames(book.peopleWithName("ødeg")), ElementsAre("Øystein"));
    // Lie contains these letters, but no name or word starts with them.
    EXPECT_THAT(firstNames(book.peopleWithName("ie")), IsEmpty());
    // The search text spans both names, so it has to be matched against the full name too and not
    // just against single words.
    EXPECT_THAT(firstNames(book.peopleWithName("anna lie")), ElementsAre("Anna"));
}

TEST_F(AddressBookTest, withoutAccessTheBookHoldsNobody) {
    useFile(card("Kari", "Nordmann"));
    // The status is handed to the book directly, so no question is asked. The file does hold a
    // person, and an empty book can therefore only come from the status.
    for (auto status : {platform::ContactsAuthorizationStatus::notDetermined, platform::ContactsAuthorizationStatus::denied,
                        platform::ContactsAuthorizationStatus::restricted}) {
        EXPECT_THAT(platform::AddressBook(contacts, status).peopleOrderedByFirstName(), IsEmpty());
    }
}

TEST_F(AddressBookTest, aMissingOrMalformedFileGivesAnEmptyBookWithItsProblem) {
    const auto authorized = platform::ContactsAuthorizationStatus::authorized;
    // The file is never created; setting the source alone reports nothing, and the problem is
    // looked for on the book.
    contacts.setSource(std::make_shared<platform::VCardFileSource>(directory.path() / "missing.vcf"));
    const platform::AddressBook missing(contacts, authorized);
    EXPECT_THAT(missing.peopleOrderedByFirstName(), IsEmpty());
    ASSERT_TRUE(missing.problem());
    EXPECT_THAT(*missing.problem(), testing::HasSubstr("missing.vcf"));

    useFile("this is not a vCard file\n");
    const platform::AddressBook malformed(contacts, authorized);
    EXPECT_THAT(malformed.peopleOrderedByFirstName(), IsEmpty());
    // A file with content but no card counts as a problem, unlike a book that is empty for want of
    // access.
    EXPECT_TRUE(malformed.problem());
}

TEST_F(AddressBookTest, requestingAccessWaitsForTheUsersAnswerOnceAndThenAnswersAtOnce) {
    std::vector<bool> answers;
    platform::DeviceContacts::requestAccess([&answers](bool granted) { answers.push_back(granted); });
    ASSERT_EQ(platform::PermissionCenter::current().pending().size(), 1u);
    EXPECT_EQ(platform::PermissionCenter::current().pending()[0].kind, "contacts");
    // Running the queue without an answer shows that the request waits for the user and isn't just
    // a task that is due.
    test.queue().runDue();
    EXPECT_THAT(answers, IsEmpty());
    allow("denied");
    // Asked after the answer was given, so it must be settled from the known state without a new
    // pending question.
    platform::DeviceContacts::requestAccess([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(platform::PermissionCenter::current().pending().empty());
    test.queue().runDue();
    // One answer for each request, and both are refusals: the first waited for the user, the
    // second took the state already known.
    EXPECT_THAT(answers, ElementsAre(false, false));
    EXPECT_EQ(platform::DeviceContacts::authorizationStatus(), platform::ContactsAuthorizationStatus::denied);
}

TEST_F(AddressBookTest, backgroundWorkHandsItsResultBackOnTheMainThread) {
    useFile(card("Kari", "Nordmann"));
    std::size_t people = 0;
    bool onMain = false;
    // The outer function runs in the background and returns a task, which is then run on the main
    // thread. The locals are captured by reference, so the test has to wait for that task before
    // it ends.
    platform::BackgroundQueue::shared().dispatch([this, &people, &onMain]() -> platform::MainQueue::Task {
        auto book = std::make_shared<platform::AddressBook>(contacts, platform::ContactsAuthorizationStatus::authorized);
        // The task shares ownership of the book, which keeps it alive after the background
        // function has returned.
        return [this, book, &people, &onMain] {
            people = book->peopleOrderedByFirstName().size();
            onMain = test.queue().isMainThread();
        };
    });
    // Waits until the background work and the task it handed back are done; the results below are
    // not set before that.
    ASSERT_TRUE(test.queue().settle(20));
    EXPECT_EQ(people, 1u);
    EXPECT_TRUE(onMain);
}

}  // namespace
