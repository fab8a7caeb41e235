/*
 * Compares the settings a running sandbox hands out with the resource files and with the port it
 * actually listens on. Expected addresses are built from the base address, because the port
 * differs from run to run.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "SandboxTest.h"
#include "BuildPaths.h"

namespace sandbox_test {
namespace {

using SettingsTest = SandboxTest;

// A file that can't be opened gives empty text, which makes the checks on its content fail.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(SettingsTest, settingsAgreeWithTheClientsDefaultBuildSettings) {
    const std::string plist = fileText(std::string(TRAKKO_RESOURCES_DIR) + "/Info.plist");
    static const std::regex kEntry(
        R"(<key>([^<]+)</key>\s*<string>(http://127\.0\.0\.1:48080[^<]*)</string>)");
    int addresses = 0;
    for (std::sregex_iterator it(plist.begin(), plist.end(), kEntry), end; it != end; ++it) {
        const std::string key = (*it)[1];
        const std::string path =
            (*it)[2].str().substr(std::string("http://127.0.0.1:48080").size());
        EXPECT_EQ(carrier.settings().value(key, ""), carrier.baseURL() + path) << key;
        ++addresses;
    }
    // Guards against a pattern that matches nothing, since the loop would then pass without a
    // comparison.
    EXPECT_GE(addresses, 7);
    EXPECT_EQ(carrier.settings()["ravnorIdCookieDomain"], "127.0.0.1");
}

TEST_F(SettingsTest, settingsCarryTheClientCredentialsOfTheCredentialsFile) {
    const auto file =
        nlohmann::json::parse(fileText(std::string(TRAKKO_RESOURCES_DIR) + "/oauth-clients.json"));
    EXPECT_EQ(carrier.settings()["clients"], file);
}

TEST_F(SettingsTest, addressesUseTheLoopbackAddressAndTheActualPort) {
    EXPECT_EQ(carrier.baseURL(), "http://127.0.0.1:" + std::to_string(carrier.port()));
    EXPECT_GT(carrier.port(), 0);
    // Only the payment terminal's stand-in is reached as "localhost", a host of its own.
    auto carrierSettings = carrier.settings();
    EXPECT_EQ(carrierSettings["paymentURL"],
              "http://localhost:" + std::to_string(carrier.port()) + "/sporing/sende/betaling.html");
    EXPECT_EQ(carrierSettings["paymentTerminalHosts"], "localhost");
    // Erases from a copy, so the search below covers the remaining settings and the sandbox keeps
    // its own.
    carrierSettings.erase("paymentURL");
    carrierSettings.erase("paymentTerminalHosts");
    EXPECT_EQ(carrierSettings.dump().find("localhost"), std::string::npos);
}

TEST(SettingsPortTest, twoSandboxesRunSideBySideOnTheirOwnPorts) {
    sandbox::CarrierSandbox first;
    sandbox::CarrierSandbox second;
    EXPECT_NE(first.port(), second.port());
    sandbox::SandboxOptions taken;
    taken.port = first.port();
    // A port in use must stop the start. The braces keep this from being read as a declaration of
    // a variable named taken.
    EXPECT_THROW(sandbox::CarrierSandbox{taken}, std::runtime_error);
}

}  // namespace
}  // namespace sandbox_test
