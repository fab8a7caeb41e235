#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program's address-book module (libebook, loaded only when Evolution Data Server
// runs) and the program share: one entry point, looked up by name, that reads the contacts of
// every enabled address book as vCard texts.
namespace platform::gtk::eds {

struct AddressBookCards {
    std::vector<std::string> vcards;
    std::optional<std::string> problem;  // the last address book that could not be read, and why
};

using ReadAddressBooks = void (*)(AddressBookCards& cards);

constexpr const char* moduleFileName = "trakko-eds-address-books.so";
constexpr const char* readAddressBooksSymbol = "trakko_eds_read_address_books";

}  // namespace platform::gtk::eds
