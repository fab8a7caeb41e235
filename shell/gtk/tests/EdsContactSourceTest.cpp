// The address books of Evolution Data Server: their libraries are opened when contacts are
// read, not when the program starts, and libebook only when the service runs.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "gtk/platform/EdsContactSource.h"
#include "support/TempDir.h"

namespace {

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("/" + library) != std::string::npos;
}

TEST(EdsContactSource, opensLibebookContactsAtTheFirstCardAndLibebookOnlyForARunningService) {
    ASSERT_FALSE(platform::gtk::EdsContactSource::serviceAnswers());  // the test's bus starts no services
    EXPECT_FALSE(mapped("libebook-contacts-1.2.so"));
    EXPECT_FALSE(mapped("libebook-1.2.so"));

    testing_support::TempDir directory;
    const auto file = directory.path() / "contacts.vcf";
    std::ofstream(file) << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nordmann;Kari;;;\r\nFN:Kari Nordmann\r\n"
                           "TEL:+4798765432\r\nEND:VCARD\r\n";
    const platform::gtk::EdsContactSource source(file);
    EXPECT_FALSE(mapped("libebook-contacts-1.2.so"));  // made, not read yet

    const auto reading = source.read();
    ASSERT_EQ(reading.people.size(), 1u) << reading.problem.value_or("");
    EXPECT_EQ(reading.people[0].displayName, "Kari Nordmann");
    EXPECT_EQ(reading.people[0].phones, std::vector<std::string>{"+4798765432"});
    EXPECT_TRUE(mapped("libebook-contacts-1.2.so"));
    EXPECT_FALSE(mapped("libebook-1.2.so"));
}

}  // namespace
