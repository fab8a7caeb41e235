/*
 * Reads the device's contacts into shared, immutable people sorted by a collation key, and
 * searches them by name prefix. A reading replaces the whole list, and searches walk that list, so
 * matches keep its order.
 */
#include "platform/contacts/AddressBook.h"

#include <algorithm>

#include "platform/NameCollation.h"
#include "platform/UnicodeCase.h"
#include "platform/contacts/DeviceContacts.h"

namespace platform {
namespace {

// The first non-empty of first, last and display name decides the key; a person with none of them
// gets an empty key, which sorts first.
std::string sortKey(const NameCollation& collation, const Person& person) {
    for (const std::string* name : {&person.firstName, &person.lastName, &person.displayName}) {
        if (!name->empty()) return collation.sortKey(*name);
    }
    return {};
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Whether a word of the folded text starts with the folded prefix.
bool wordStartsWith(std::string_view text, std::string_view prefix) {
    // For "anna berg" and the prefix "be", position 0 fails, the blank at 4 moves start to 5, and
    // "berg" matches. A trailing blank makes start equal the size, which substr still accepts.
    for (std::size_t start = 0; start <= text.size();) {
        if (startsWith(text.substr(start), prefix)) return true;
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) return false;
        start = blank + 1;
    }
    return false;
}

bool nameMatches(const Person& person, const std::string& foldedText) {
    for (const std::string* name :
         {&person.displayName, &person.firstName, &person.middleName, &person.lastName, &person.nickname}) {
        if (!name->empty() && wordStartsWith(unicodeCaseFolded(*name), foldedText)) return true;
    }
    return false;
}

}  // namespace

AddressBook::AddressBook(const DeviceContacts& contacts, ContactsAuthorizationStatus status) : contacts_(contacts) {
    revert(status);
}

void AddressBook::revert(ContactsAuthorizationStatus status) {
    people_.clear();
    problem_.reset();
    // Holding the shared pointer keeps the source alive during a slow read, even if another is set
    // meanwhile.
    const auto source = contacts_.source();
    if (!source || status != ContactsAuthorizationStatus::authorized) return;
    ContactsReading reading = source->read();
    problem_ = std::move(reading.problem);
    const NameCollation collation;
    std::vector<std::pair<std::string, PersonPtr>> keyed;
    keyed.reserve(reading.people.size());
    for (auto& person : reading.people) {
        // The key is taken before the person is moved from, and only once per person instead of in
        // each comparison.
        std::string key = sortKey(collation, person);
        keyed.emplace_back(std::move(key), std::make_shared<const Person>(std::move(person)));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    people_.reserve(keyed.size());
    for (auto& [key, person] : keyed) people_.push_back(std::move(person));
}

// An empty text is a prefix of everything, so it matches everybody who has at least one non-empty
// name.
std::vector<AddressBook::PersonPtr> AddressBook::peopleWithName(const std::string& text) const {
    const std::string folded = unicodeCaseFolded(text);
    std::vector<PersonPtr> matches;
    for (const auto& person : people_) {
        if (nameMatches(*person, folded)) matches.push_back(person);
    }
    return matches;
}

}  // namespace platform
