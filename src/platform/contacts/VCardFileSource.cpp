/*
 * Reads the whole vCard file afresh on each call and turns its cards into people, or gives a
 * problem text.
 */
#include "platform/contacts/VCardFileSource.h"

#include <fstream>
#include <sstream>

#include "platform/contacts/VCardPeople.h"

namespace platform {

ContactsReading VCardFileSource::read() const {
    std::ifstream file(path_, std::ios::binary);
    if (!file) return {{}, "contacts file " + path_.string() + " cannot be read"};
    std::ostringstream text;
    text << file.rdbuf();
    const std::string contents = text.str();
    // A file without cards counts as a problem, not as an empty address book.
    if (VCardPeople::splitCards(contents).empty()) {
        return {{}, "contacts file " + path_.string() + " holds no vCard"};
    }
    return {VCardPeople::peopleFromText(contents), std::nullopt};
}

}  // namespace platform
