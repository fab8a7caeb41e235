// The address-book screen's contacts: reading a vCard file of N people (libebook-contacts) into
// the address book, ordered by first name, and building the lettered sections of the contact
// list from them. Both should grow linearly (the sort aside) up to 5,000 contacts.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Environment.h"
#include "platform/contacts/AddressBook.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/contacts/VCardFileSource.h"
#include "sharing/RVNAddressBookDataSource.h"
#include "BuildPaths.h"

namespace {

// Generates a vCard text of a chosen size and times two stages over it: making an address book
// from the file, and regrouping its people for the contact list. Both benchmarks go through Book,
// which writes the file and installs it as the contact source before the timed loop starts. The
// first constructs a new address book in each iteration; the second constructs one beforehand and
// passes its ordered people to a single data source again and again. The benchmark argument is the
// number of people and also feeds the complexity fit.
const char* const firstNames[] = {"Anna", "Arne", "Bodil", "Øystein", "Åse", "Kari", "Ola", "Emil", "Mette", "Sven"};

std::string vcards(int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        const std::string first = std::string(firstNames[index % 10]) + std::to_string(index);
        text += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nordmann;" + first + ";;;\r\nFN:" + first + " Nordmann\r\n";
        text += "EMAIL:person" + std::to_string(index) + "@example.no\r\n";
        text += "TEL;TYPE=CELL:+47 9" + std::to_string(1000000 + index) + "\r\nEND:VCARD\r\n";
    }
    return text;
}

// Members are initialised in the order they are declared, so the environment exists before
// current() is asked for the device contacts.
struct Book {
    platform::Environment environment{[] {
        platform::Environment::Options options;
        options.resourcesDir = TRAKKO_RESOURCES_DIR;
        return options;
    }()};
    platform::DeviceContacts& contacts = platform::DeviceContacts::current();

    explicit Book(int count) {
        const auto path = environment.dataDirectory() / "contacts.vcf";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the source is given its path.
        std::ofstream(path, std::ios::binary) << vcards(count);
        contacts.setSource(std::make_shared<platform::VCardFileSource>(path));
    }
};

void vCardFileIntoAddressBook(benchmark::State& state) {
    Book book(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::AddressBook addressBook(book.contacts, platform::ContactsAuthorizationStatus::authorized);
        benchmark::DoNotOptimize(addressBook.peopleOrderedByFirstName().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(vCardFileIntoAddressBook)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void sectionsOfTheContactList(benchmark::State& state) {
    Book book(static_cast<int>(state.range(0)));
    const platform::AddressBook addressBook(book.contacts, platform::ContactsAuthorizationStatus::authorized);
    RVNAddressBookDataSource source;
    for (auto _ : state) {
        source.setContacts(addressBook.peopleOrderedByFirstName());
        // Reading the sections inside the loop counts the grouping whichever of the two calls does
        // it.
        benchmark::DoNotOptimize(source.sections().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(sectionsOfTheContactList)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
