/*
 * Checks how command line arguments become the options of the simulator. The parser gives back
 * either options or an error text, so the tests look at which of the two is there before reading
 * further. The resources directory is a separate argument and not an option on the command line.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, readsEveryOption) {
    // Covers the forms an option can take: flags, options that use up the next argument, a
    // repeated option, and one bare argument for the script.
    const auto parsed = sim::parseCommandLine({"--sandbox", "--brand", "sister", "--device", "tablet", "--model", "iPad6,7",
                                               "--state-dir", "/tmp/s", "--check", "--verbose", "--define", "fault=500",
                                               "--define", "body=a=b", "--define", "fault=drop", "script.sim"},
                                              "/resources");
    // Prints the parser's own message if it refused, and stops before the options are read.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const sim::SimOptions& options = *parsed.options;
    EXPECT_TRUE(options.sandbox);
    EXPECT_EQ(options.brand, sim::Brand::sister);
    EXPECT_EQ(options.device, sim::DeviceKind::tablet);
    EXPECT_EQ(options.model, "iPad6,7");
    EXPECT_EQ(options.stateDir, std::filesystem::path("/tmp/s"));
    EXPECT_TRUE(options.check);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.script, std::filesystem::path("script.sim"));
    EXPECT_EQ(options.resourcesDir, std::filesystem::path("/resources"));
    // The value is what follows the first "="; a later definition of a name wins.
    EXPECT_EQ(options.definitions, (std::map<std::string, std::string>{{"body", "a=b"}, {"fault", "drop"}}));
}

TEST(CommandLine, defaultsAreThePhoneOfTheMainBrandReadingStandardInput) {
    const auto parsed = sim::parseCommandLine({}, "/resources");
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->sandbox);
    EXPECT_EQ(parsed.options->brand, sim::Brand::main);
    EXPECT_EQ(parsed.options->device, sim::DeviceKind::phone);
    // Without a script argument the field stays absent and no default name is filled in.
    EXPECT_FALSE(parsed.options->script);
    EXPECT_FALSE(parsed.options->stateDir);
}

TEST(CommandLine, refusesWhatItCannotUse) {
    // Errors are compared in full, so each text has to name the option or value at fault. "=500"
    // has an equals sign but no name before it and is refused just like "fault", which has none.
    const struct {
        Arguments arguments;
        const char* error;
    } cases[] = {
        {{"--brand", "third"}, "--brand: unknown value \"third\""},
        {{"--device"}, "--device needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--define", "fault"}, "--define: \"fault\" is not NAME=VALUE"},
        {{"--define", "=500"}, "--define: \"=500\" is not NAME=VALUE"},
        {{"a.sim", "b.sim"}, "only one script may be given"},
        {{"--sandbox", "--settings", "s.json"}, "--sandbox and --settings exclude each other"},
    };
    for (const auto& c : cases) {
        const auto parsed = sim::parseCommandLine(c.arguments, "/resources");
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
    // Asking for help is reported through a field of its own.
    EXPECT_TRUE(sim::parseCommandLine({"--help"}, "/resources").help);
}

}  // namespace
