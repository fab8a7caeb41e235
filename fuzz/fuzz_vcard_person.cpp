// Feeds arbitrary bytes to the vCard reading of the address book (splitting a file into its
// cards, each card's person by libebook-contacts) and to the share flow's typed-text rules.
// Nothing may crash or hang; a file never gives more people than cards, a person's section
// letter is a single character, and a text the share flow accepts is an address or a number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/contacts/VCardPeople.h"
#include "sharing/PersonSectionLetter.h"
#include "sharing/SharingTextClassification.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_vcard_person: %s\n", what);
    std::abort();
}

bool isDigits(std::string_view text) {
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

void checkPeople(const std::string& text) {
    const auto cards = platform::VCardPeople::splitCards(text);
    const auto people = platform::VCardPeople::peopleFromText(text);
    require(people.size() <= cards.size(), "more people than cards");
    for (const auto& person : people) {
        const auto letter = upperCaseFirstLetterInFirstNameOrLastName(person);
        if (letter) require(!letter->empty() && letter->size() <= 6, "a section letter that is not one character");
        // A byte that is not UTF-8 comes back as U+FFFD, three bytes long.
        for (const auto& value : person.emails) require(value.size() <= 3 * text.size(), "a value longer than the file");
    }
}

void checkClassification(std::string_view text) {
    if (!rvn_isMailOrPhoneNumber(text)) return;
    require(rvn_isMailValue(text) || (text.size() >= 8 && isDigits(text)), "accepted text that is neither");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkPeople(text);
    checkPeople("BEGIN:VCARD\r\nVERSION:3.0\r\n" + text + "\r\nEND:VCARD\r\n");
    checkClassification(text);
    return 0;
}
