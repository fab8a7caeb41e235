/*
 * Cuts vCard text into single cards and turns each one into a Person through libebook-contacts.
 * peopleFromText splits first and parses every piece separately, so a card that fails costs only
 * itself. The field helpers copy what they read into standard strings while the contact is alive,
 * and the contact is released when personFromVCard returns.
 */
#include "platform/contacts/VCardPeople.h"

#include <memory>

#include "platform/AsciiCase.h"
#include "platform/contacts/EbookContacts.h"

namespace platform::VCardPeople {
namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ContactPtr = std::unique_ptr<EContact, ObjectUnref>;

// The contact keeps ownership of a string from getConst, so it is copied and not freed. An absent
// field becomes an empty string.
std::string text(const EbookContacts& ebook, EContact* contact, EContactField field) {
    const auto* value = static_cast<const char*>(ebook.getConst(contact, field));
    return value ? std::string(value) : std::string();
}

std::vector<std::string> texts(const EbookContacts& ebook, EContact* contact, EContactField field) {
    std::vector<std::string> values;
    auto* list = static_cast<GList*>(ebook.get(contact, field));
    for (GList* item = list; item; item = item->next) {
        if (item->data) values.emplace_back(static_cast<const char*>(item->data));
    }
    // The list and its strings belong to the caller, so both are freed here, after the copies are
    // made. GLib treats a null list as empty, which gives an empty vector.
    g_list_free_full(list, g_free);
    return values;
}

// The middle name is taken from the structured name, whose struct belongs to the caller: the text
// has to be copied before freeName releases it.
std::string middleName(const EbookContacts& ebook, EContact* contact) {
    auto* name = static_cast<EContactName*>(ebook.get(contact, E_CONTACT_NAME));
    std::string middle = name && name->additional ? name->additional : "";
    if (name) ebook.freeName(name);
    return middle;
}

// FN when the card has one, else the given, middle and family names joined by blanks.
std::string displayName(const Person& person, std::string fullName) {
    if (!fullName.empty()) return fullName;
    // A blank is added only between parts that have text: "Ann", no middle name and "Lee" give
    // "Ann Lee" with one blank.
    for (const std::string* part : {&person.firstName, &person.middleName, &person.lastName}) {
        if (part->empty()) continue;
        if (!fullName.empty()) fullName += ' ';
        fullName += *part;
    }
    return fullName;
}

std::string_view trimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::optional<Person> personFromVCard(const std::string& vcard) {
    // Text without one complete card ends here, before the library is asked for.
    if (splitCards(vcard).empty()) return std::nullopt;
    const EbookContacts* ebook = EbookContacts::library();
    if (!ebook) return std::nullopt;
    ContactPtr contact(ebook->newFromVCard(vcard.c_str()));
    if (!contact) return std::nullopt;
    EContact* raw = contact.get();
    Person person;
    person.identifier = text(*ebook, raw, E_CONTACT_UID);
    person.firstName = text(*ebook, raw, E_CONTACT_GIVEN_NAME);
    person.middleName = middleName(*ebook, raw);
    person.lastName = text(*ebook, raw, E_CONTACT_FAMILY_NAME);
    person.nickname = text(*ebook, raw, E_CONTACT_NICKNAME);
    // This has to follow the three name fields, because the fallback is built from them.
    person.displayName = displayName(person, text(*ebook, raw, E_CONTACT_FULL_NAME));
    person.emails = texts(*ebook, raw, E_CONTACT_EMAIL);
    person.phones = texts(*ebook, raw, E_CONTACT_TEL);
    return person;
}

std::vector<std::string> splitCards(std::string_view text) {
    std::vector<std::string> cards;
    std::string card;
    // Counts open cards, so that a nested card stays within its outer one: BEGIN, BEGIN, END, END
    // runs 1, 2, 1, 0 and gives one card. Lines at depth 0 are dropped, and so is a card still
    // open at the end of the text.
    int depth = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The line keeps its newline so that the card is copied unchanged. It holds at least one
        // character, which makes back() valid below and moves the loop on.
        const std::string_view raw = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(raw.size());
        const std::string_view line = trimmedLine(raw.back() == '\n' ? raw.substr(0, raw.size() - 1) : raw);
        if (equalsIgnoringAsciiCase(line, "BEGIN:VCARD")) ++depth;
        if (depth > 0) card.append(raw);
        if (depth > 0 && equalsIgnoringAsciiCase(line, "END:VCARD") && --depth == 0) {
            cards.push_back(std::move(card));
            card.clear();
        }
    }
    return cards;
}

std::vector<Person> peopleFromText(std::string_view text) {
    std::vector<Person> people;
    for (const auto& card : splitCards(text)) {
        if (auto person = personFromVCard(card)) people.push_back(std::move(*person));
    }
    return people;
}

}  // namespace platform::VCardPeople
