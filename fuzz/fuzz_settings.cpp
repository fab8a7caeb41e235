// Feeds arbitrary bytes to the settings store as its file. Loading never fails: a file that is
// not a JSON object starts the store empty and is moved aside; every typed read of every key
// answers; what was loaded, plus one change, survives a write and a fresh load unchanged.
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/UserDefaults.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_settings";

void readEveryWay(const platform::UserDefaults& defaults, const std::string& key) {
    (void)defaults.boolValue(key);
    (void)defaults.integer(key);
    (void)defaults.doubleValue(key);
    (void)defaults.string(key);
    (void)defaults.date(key);
    (void)defaults.stringList(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto directory = fuzz::environment().dataDirectory() / "fuzz_settings";
    std::filesystem::create_directories(directory);
    fuzz::clear(directory);
    const auto file = directory / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));

    nlohmann::json expected;
    {
        platform::UserDefaults defaults(file);
        expected = defaults.dictionaryRepresentation();
        fuzz::require(expected.is_object(), target, "the store holds an object");
        for (const auto& [key, value] : expected.items()) readEveryWay(defaults, key);
        defaults.setString("fuzzed", "yes");
        expected["fuzzed"] = "yes";
        fuzz::require(defaults.synchronize(), target, "the store writes its file");
    }
    platform::UserDefaults reloaded(file);
    fuzz::require(reloaded.dictionaryRepresentation() == expected, target, "what was loaded is kept");
    return 0;
}
