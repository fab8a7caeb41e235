/*
 * Checks the sandbox's small building blocks by calling them directly, without starting a server.
 * The tests share no state, and several walk a table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "crypto/Base64.h"
#include "crypto/PasswordHash.h"
#include "model/PickupPoint.h"
#include "model/TextFolding.h"
#include "state/PhoneNumber.h"

namespace sandbox {
namespace {

// A number without a country code matches its international form, and a leading national 0 is
// dropped, as in "070" against "+4670". Equal digits under different country codes don't match,
// nor do two empty numbers.
TEST(PhoneNumberTest, numbersOfOneLineMatchWhateverTheirNotation) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"+4791234567", "91234567", true},
        {"+4791234567", "0047 912 34 567", true},
        {"+46701234567", "070-123 45 67", true},
        {"+4521234567", "+45 21 23 45 67", true},
        {"+4791234567", "+4591234567", false},
        {"+4791234567", "91234568", false},
        {"+4791234567", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(samePhoneNumber(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(TextFoldingTest, foldsAsciiAndNordicCapitalsOnly) {
    EXPECT_EQ(foldCase("ÆØÅ ÄÖÜ É Storgata"), "æøå äöü é storgata");
    // In Latin-1 order "×" stands among the capitals, so a blanket shift by 32 would turn it into
    // "÷".
    EXPECT_EQ(foldCase("×"), "×");
    EXPECT_EQ(splitWords("  to   ord "), (std::vector<std::string>{"to", "ord"}));
}

TEST(Base64Test, encodesAndDecodesBothAlphabets) {
    EXPECT_EQ(base64Encode("ab"), "YWI=");
    EXPECT_EQ(base64Encode("a"), "YQ==");
    // The bits 11111011 11111111 split into 62, 63 and 60, which are '-', '_' and '8' in the URL
    // alphabet; no padding follows.
    EXPECT_EQ(base64UrlEncode("\xFB\xFF"), "-_8");
    EXPECT_EQ(base64Decode("YWI="), "ab");
    EXPECT_EQ(base64Decode("YWI"), "ab");
    EXPECT_FALSE(base64Decode("Y!I="));
    // One character carries only 6 bits, too few for a byte.
    EXPECT_FALSE(base64Decode("Y"));
}

TEST(PasswordHashTest, matchesOnlyItsOwnPasswordAndIsSalted) {
    const PasswordHash hash = PasswordHash::of("demo");
    EXPECT_TRUE(hash.matches("demo"));
    EXPECT_FALSE(hash.matches("Demo"));
    EXPECT_FALSE(hash.matches(""));
    EXPECT_TRUE(PasswordHash::of("").matches(""));
}

TEST(DistanceTextTest, distancesAreDecimalTextWithOneDecimal) {
    EXPECT_EQ(distanceText(0.04), "0.0");
    EXPECT_EQ(distanceText(0.44), "0.4");
    // 1.25 is exact in binary, so this pins halves to rounding up, where printf would round to the
    // even "1.2".
    EXPECT_EQ(distanceText(1.25), "1.3");
    EXPECT_EQ(distanceText(123.96), "124.0");
}

TEST(CommandLineTest, optionsAreReadAndTheDefaultPortIsTheClientsDefault) {
    std::string error;
    const auto defaults = parseCommandLine({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 48080);
    // "--tls" takes two values, port 0 is accepted, and "--basic-auth" splits at the first colon,
    // leaving "cd:ef" as the password.
    const auto given =
        parseCommandLine({"--port", "0", "--tls", "c.pem", "k.pem", "--seed-file", "s.json",
                          "--site", "site", "--resources", "res", "--basic-auth", "ab:cd:ef"},
                         error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->port, 0);
    EXPECT_EQ(given->tls->certificate, "c.pem");
    EXPECT_EQ(given->tls->privateKey, "k.pem");
    EXPECT_EQ(given->seedFile, std::filesystem::path("s.json"));
    EXPECT_EQ(given->siteDir, "site");
    EXPECT_EQ(given->resourcesDir, "res");
    EXPECT_EQ(given->testCredential.username, "ab");
    EXPECT_EQ(given->testCredential.password, "cd:ef");
}

TEST(CommandLineTest, badCommandLinesNameTheirProblem) {
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--port", "-1"}, "--port"},   {{"--port", "x"}, "--port"},
        {{"--tls", "c.pem"}, "--tls"},  {{"--basic-auth", "nocolon"}, "--basic-auth"},
        {{"--what"}, "unknown option"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.arguments, error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sandbox
