/*
 * Loads and saves a JSON object through an AtomicFile, turning failures into a logged message and
 * a usable result. load() checks in turn that the file can be read, parses, holds an object and
 * passes the validator; a failure at one of these steps goes to setAside().
 */
#include "platform/JsonObjectFile.h"

#include "platform/JsonReader.h"
namespace platform {

JsonObjectFile::JsonObjectFile(std::filesystem::path path, mode_t mode, Logger logger)
    : file_(std::move(path), mode), logger_(std::move(logger)) {}

nlohmann::json JsonObjectFile::load(const Validator& valid) const {
    file_.removeStaleTemporaries();
    AtomicFile::Contents contents = file_.read();
    if (contents.state == AtomicFile::Contents::State::missing) return nlohmann::json::object();
    if (contents.state == AtomicFile::Contents::State::unreadable) return setAside(contents.error);
    // Text that does not parse becomes null, so it fails the object test below just as a valid
    // non-object such as [1] does.
    nlohmann::json object = JsonReader::value(contents.bytes).value_or(nullptr);
    if (!object.is_object()) return setAside(path().string() + " does not hold a JSON object");
    if (valid && !valid(object)) return setAside(path().string() + " holds unexpected values");
    return object;
}

bool JsonObjectFile::save(const nlohmann::json& object) const {
    // Indents by one tab per level and leaves non-ASCII text unescaped. The replace handler
    // matters because dump would otherwise throw on invalid UTF-8.
    std::string text = object.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    if (auto error = file_.write(text)) {
        report("could not save: " + *error);
        return false;
    }
    return true;
}

nlohmann::json JsonObjectFile::setAside(const std::string& reason) const {
    auto moved = file_.moveAside();
    report(reason + (moved ? "; moved aside to " + moved->string()
                           : "; could not be moved aside") +
           "; starting empty");
    return nlohmann::json::object();
}

void JsonObjectFile::report(const std::string& message) const {
    if (logger_) logger_(message);
}

}  // namespace platform
